/*
 * Puts the level in front of each line, echoes it to standard error unless muted, and keeps it in
 * a bounded list.
 */
#include "engine/Log.h"

#include <cstdio>

namespace eng {

namespace {
constexpr std::size_t kMaxLines = 4096;  // a runaway warning must not eat memory
}

DevLog& devlog() {
    static DevLog log;
    return log;
}

void DevLog::info(const std::string& line) { add("info", line); }
void DevLog::warn(const std::string& line) { add("warn", line); }
void DevLog::error(const std::string& line) { add("error", line); }

bool DevLog::contains(const std::string& part) const {
    for (const auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void DevLog::add(const char* level, const std::string& line) {
    std::string entry = std::string(level) + ": " + line;
    if (echo_ && !(quietInfo_ && level[0] == 'i')) std::fprintf(stderr, "[dev] %s\n", entry.c_str());
    // Drops the oldest 2048 lines in one go, so the shift of the rest comes once per 2048 further
    // lines; contains() no longer finds what was dropped.
    if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
    lines_.push_back(std::move(entry));
}

}  // namespace eng
