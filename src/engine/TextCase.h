// Names compared the way players and designers write them: letter case ignored (ASCII).
#pragma once

#include <string>
#include <string_view>

namespace eng {

bool equalsIgnoreCase(std::string_view a, std::string_view b);
// The name in upper case, as case-blind keys are kept.
std::string upperCase(std::string_view s);

}  // namespace eng
