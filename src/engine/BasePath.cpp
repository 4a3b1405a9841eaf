/*
 * Asks the operating system for the program's own folder and the player's data folder, and answers
 * with an empty string when it gives no usable path.
 */
#include "engine/BasePath.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

std::string executableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return {};
    return exe.parent_path().string();
}

std::string playerDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An unset, empty or relative value falls through to HOME.
    if (xdg && *xdg == '/') return std::string(xdg) + "/lapak";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.local/share/lapak";
    return {};
}

}  // namespace eng
