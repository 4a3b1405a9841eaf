/*
 * Turns the window's drawn frame into a PNG on disk: the pixels are read back from GL and put top
 * row first, a dated free name is picked, and the picture is encoded beside its target and renamed
 * into place. The read needs a current GL context; naming and writing do not.
 */
#include "engine/platform/Screenshot.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <epoxy/gl.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

// The byte count is worked out in size_t, so a large picture doesn't overflow int: 1920 by 1080
// needs 8294400 bytes. A longer buffer passes too.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    // Blending can leave alpha below 255 in a frame, which a PNG viewer would show as see-through.
    std::vector<std::uint8_t> opaque = rgba;
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    const std::filesystem::path p(path);
    std::error_code ec;
    // An error here isn't reported by itself; without the folder the write below fails instead.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Write beside the target and rename, so a reader never sees half a file.
    const std::string tmp = path + ".part";
    if (!stbi_write_png(tmp.c_str(), width, height, 4, opaque.data(), width * 4)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> readBackBuffer(int width, int height) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run from the bottom.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(rows.size());
    // With a height of 3, row 0 comes from source row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<std::size_t>(y) * stride], &rows[static_cast<std::size_t>(height - 1 - y) * stride], stride);
    return flipped;
}

std::string screenshotName(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    const std::filesystem::path dir(folder.empty() ? "." : folder);
    std::filesystem::path p = dir / (std::string("lapak-") + stamp + ".png");
    // A second picture within the same second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(p); ++n) p = dir / (std::string("lapak-") + stamp + "-" + std::to_string(n) + ".png");
    return p.string();
}

}  // namespace eng
