// Names compared the way players and designers write them: letter case ignored (ASCII).
#pragma once

#include <string_view>

namespace eng {

bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace eng
