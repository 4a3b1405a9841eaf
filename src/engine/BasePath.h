// The folder of the running executable: where a game looks for what it ships beside itself.
#pragma once

#include <string>

namespace eng {

// Absolute, without a trailing slash; empty when the system cannot tell. Read from
// /proc/self/exe, as SDL_GetBasePath does on Linux, so it works headless before any SDL call.
std::string executableDir();

}  // namespace eng
