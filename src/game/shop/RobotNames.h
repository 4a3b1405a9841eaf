// The cleaning robot's object name, which the trash on the floor reacts to.
#pragma once

namespace lapak {

inline constexpr const char* kNamaRobotClener = "Robot Clener";

}  // namespace lapak
