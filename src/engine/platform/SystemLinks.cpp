/*
 * Hands a link to SDL, turning its zero for success into true.
 */
#include "engine/platform/SystemLinks.h"

#include <SDL.h>

namespace eng {

bool openInSystemBrowser(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace eng
