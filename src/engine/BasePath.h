// The folder of the running executable: where a game looks for what it ships beside itself.
#pragma once

#include <string>

namespace eng {

// Absolute, without a trailing slash; empty when the system cannot tell. Read from
// /proc/self/exe, as SDL_GetBasePath does on Linux, so it works headless before any SDL call.
std::string executableDir();

// The player's own data folder, as SDL_GetPrefPath gives it on Linux: $XDG_DATA_HOME/lapak, else
// ~/.local/share/lapak. Not created here; empty when neither variable is set.
std::string playerDataDir();

}  // namespace eng
