/*
 * Keeps small settings, whole numbers and short texts, in a map backed by a JSON file. The
 * constructor fills the map once; after that the getters read memory alone. Each accepted change
 * goes through store(), which updates the map and rewrites the whole file. The file is replaced
 * through a temporary one, so a failed write leaves the previous contents in place.
 */
#include "engine/Preferences.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace eng {

namespace {

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take only part of the bytes, so the loop goes on from what is done; a signal
        // before any byte went out just means another try.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool validKey(const std::string& key) { return !key.empty() && key.size() <= Preferences::kMaxKey; }

}  // namespace

// On failure `why` holds the reason and the target keeps its old contents.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& why) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Beside the target, hence on the same file system, which rename() needs to swap the file in
    // one step.
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + errnoText();
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close(), which may overwrite errno.
    const std::string writeError = written ? std::string() : errnoText();
    ::close(fd);
    if (!written) {
        ::unlink(tmp.c_str());
        why = "cannot write " + tmp + ": " + writeError;
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        why = "cannot replace " + path + ": " + errnoText();
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself lasts only once the folder is on disk.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

Preferences::Preferences(std::string file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
    // so takes the damaged path below.
    nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (!in.good() && !in.eof()) doc = nlohmann::json::value_t::discarded;
    if (!doc.is_object()) {
        // Kept for whoever wants to look; the next change writes a fresh file.
        const std::string aside = file_ + ".bad";
        std::filesystem::rename(file_, aside, ec);
        devlog().warn("preferences " + file_ + ": damaged, kept as " + aside + "; starting with none");
        return;
    }
    for (const auto& [key, v] : doc.items()) {
        if (values_.size() >= kMaxKeys) break;
        if (!validKey(key)) continue;
        // 2147483648 is one past the int range and 3.0 is parsed as a floating-point number, so
        // both end in the warning.
        if (v.is_number_integer() && v >= INT32_MIN && v <= INT32_MAX) values_[key] = v.get<int>();
        else if (v.is_string() && v.get_ref<const std::string&>().size() <= kMaxText) values_[key] = v.get<std::string>();
        else devlog().warn("preferences " + file_ + ": \"" + key + "\" is neither a whole number nor a short text; skipped");
    }
}

int Preferences::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key that holds a text gives the fallback too; nothing is converted.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool Preferences::setInt(const std::string& key, int value) { return store(key, value); }

bool Preferences::setString(const std::string& key, const std::string& value) {
    if (value.size() > kMaxText) {
        devlog().warn("preferences: the text for \"" + key + "\" is too long; not stored");
        return false;
    }
    return store(key, value);
}

bool Preferences::store(const std::string& key, Value v) {
    // A full map refuses new keys only; one already there can still change.
    if (!validKey(key) || (values_.size() >= kMaxKeys && !has(key))) {
        devlog().warn("preferences: key \"" + key.substr(0, kMaxKey) + "\" refused");
        return false;
    }
    // Memory changes before the write, so after a false from write() the getters still give the
    // new value, and a later successful write saves it as well.
    values_[key] = std::move(v);
    return write();
}

bool Preferences::write() const {
    // Without a file the settings live in memory only, and that counts as success.
    if (file_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : values_) std::visit([&, k = key](const auto& x) { doc[k] = x; }, v);
    std::string why;
    if (writeFileAtomically(file_, doc.dump(2) + "\n", why)) return true;
    devlog().warn("preferences: " + why + "; the change holds for this run only");
    return false;
}

}  // namespace eng
