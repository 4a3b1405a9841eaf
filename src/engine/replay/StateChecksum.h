// The game state as a recording checks it: every saved field of every saved object (money,
// clock, needs, items and where they are...), each object's place, and every walking
// character's position to the centimetre, each as a named part with its own hash.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Scene;
}

namespace eng::replay {

using Parts = std::vector<std::pair<std::string, std::uint64_t>>;  // in scene order

Parts stateParts(Scene& scene);
std::uint64_t totalOf(const Parts& parts);

}  // namespace eng::replay
