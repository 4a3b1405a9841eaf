// Opens a web link in the system browser through SDL (SDL_OpenURL: no shell is involved).
#pragma once

#include <string>

namespace eng {

bool openInSystemBrowser(const std::string& url);

}  // namespace eng
