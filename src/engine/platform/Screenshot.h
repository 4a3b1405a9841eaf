// Pictures of the window as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes RGBA pixels (rows from the top) as an opaque PNG. False with the reason.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);
// Reads the window's back buffer (call after drawing, before the swap) into RGBA rows from the top.
std::vector<std::uint8_t> readBackBuffer(int width, int height);
// A file name for a screenshot taken in play: "lapak-YYYYMMDD-HHMMSS.png" (with "-N" when taken).
std::string screenshotName(const std::string& folder);

}  // namespace eng
