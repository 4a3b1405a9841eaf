// A sound held in memory: mono float samples, found by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace eng
