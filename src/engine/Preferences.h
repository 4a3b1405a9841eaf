// The platform's small key/value store of player preferences (whole numbers and texts), kept in
// its own file beside the save and outside it: a new game starts a new save, not new
// preferences. Every change is written at once, through a temporary file renamed over the old
// one, so a crash leaves either the old or the new file, never half of one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class Preferences {
public:
    // In memory only: nothing is read or written (tests, and a run without a data folder).
    Preferences() = default;
    // Reads `file` now. A missing file is an empty store; an unreadable or damaged one is a
    // developer-log warning, kept aside as `file + ".bad"` and the store starts empty.
    explicit Preferences(std::string file);

    int getInt(const std::string& key, int fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // Store and write the file; false (with a developer-log line) when the file could not be
    // written: the value is then kept for this run only.
    bool setInt(const std::string& key, int value);
    bool setString(const std::string& key, const std::string& value);

    const std::string& file() const { return file_; }

    // Keys longer than this, texts longer than kMaxText and more than kMaxKeys keys are refused.
    static constexpr std::size_t kMaxKey = 64;
    static constexpr std::size_t kMaxText = 1024;
    static constexpr std::size_t kMaxKeys = 256;

private:
    using Value = std::variant<int, std::string>;
    bool store(const std::string& key, Value v);
    bool write() const;
    std::string file_;
    std::map<std::string, Value> values_;
};

// Writes `bytes` to `path` safely: a temporary file in the same folder, flushed to disk, renamed
// over the old one, the folder flushed. False with a reason in `why` when any step failed; the
// old file is then untouched.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& why);

}  // namespace eng
