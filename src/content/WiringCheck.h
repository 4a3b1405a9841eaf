// The start-up check that content wired every reference a component marks as required.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

// One line per required reference left empty: "Gudang.mekanikLelang on /Gudang 1".
std::vector<std::string> unwiredReferences(const eng::Scene& scene);
// Writes those lines to the developer log as warnings; returns how many there were.
int reportUnwiredReferences(const eng::Scene& scene);

}  // namespace lapak
