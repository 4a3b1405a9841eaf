// A tutorial step's texts and its moving picture (the name of the clip the panel plays).
#pragma once

#include <string>

namespace lapak {

struct DetailTutorial {
    std::string penjelasanSingkat;
    std::string penjelasanDetail;
    std::string videoClip;
};

}  // namespace lapak
