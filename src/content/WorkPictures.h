// The pictures of the left hand's work, painted in code: the stain looks of the cleaning
// panel, the five parts of the repair panel and the icons of the sponge and the screwdriver.
#pragma once

#include <string>
#include <vector>

namespace lapak {

// The stain looks ("noda lumpur", "noda debu", ...).
const std::vector<std::string>& stainPictureNames();
// The parts in the order the repair panel lays them out: screw, spring, chip, battery, wire.
const std::vector<std::string>& partPictureNames();
inline constexpr const char* kIconSpons = "spons";
inline constexpr const char* kIconObeng = "obeng";

// Adds them all to the picture library (once per process).
void addWorkPictures();

}  // namespace lapak
