// The developer log: problems in designer data and engine warnings go here, never to the player.
#pragma once

#include <string>
#include <vector>

namespace eng {

class DevLog {
public:
    void info(const std::string& line);
    void warn(const std::string& line);
    void error(const std::string& line);

    // Everything logged since the last clear, prefixed by its level ("warn: ...").
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& part) const;
    void clear() { lines_.clear(); }
    // Echo to standard error (on by default; tests and quiet runs turn it off).
    void setEcho(bool on) { echo_ = on; }
    void setQuietInfo(bool on) { quietInfo_ = on; }

private:
    void add(const char* level, const std::string& line);
    std::vector<std::string> lines_;
    bool echo_ = true;
    bool quietInfo_ = true;
};

// The process's developer log.
DevLog& devlog();

}  // namespace eng
