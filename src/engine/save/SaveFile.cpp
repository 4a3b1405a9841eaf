/*
 * Keeps a save file and its backup in one folder. encode puts a header with the length and a
 * checksum before the payload; decode undoes that or says what is wrong. SaveStore::save writes a
 * temporary file, turns the current save into the backup and renames the new file into place. load
 * tries the current file, then the backup, and moves damaged ones aside. When it meets a file from
 * a newer game, or cannot move a damaged one, it clears writable_ and save refuses from then on.
 */
#include "engine/save/SaveFile.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace eng::save {

namespace {

constexpr char kMagic[8] = {'L', 'A', 'P', 'A', 'K', 'S', 'A', 'V'};

// Entry i is byte i after eight single-bit steps, so crc32 handles a whole byte with one lookup.
// Entry 128 shifts down seven times to 1, and the eighth step leaves 0xEDB88320.
std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
void put64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}
// Lowest byte first, as put32 and put64 write it. The caller must have checked that at + bytes
// fits in s. Without the unsigned char step, a byte of 0x80 held as a negative char would set the
// bits above it too.
std::uint64_t get(std::string_view s, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

std::string errnoText() { return std::strerror(errno); }

enum class Read { Ok, Missing, Failed };
Read readWhole(const std::string& path, std::string& out, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Read::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open: " + errnoText();
        return Read::Failed;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "cannot read: " + errnoText();
        return Read::Failed;
    }
    return Read::Ok;
}

// A rename changes the folder and not the file's content, so the folder needs its own flush;
// without it a power cut could undo the rename.
bool syncDir(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// The inversions at start and end cancel when a result is passed back in as crc, so crc32(b,
// crc32(a)) is the checksum of a followed by b. encode and decode use this to cover header fields
// and payload without joining them.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) {
    static const auto table = crcTable();
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    for (char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Bytes 0-7 hold the magic word, 8-11 the version, 12-15 the oldest reader, 16-23 the length and
// 24-27 the checksum. decode reads by these offsets, so kHeaderSize must be 28. The checksum
// covers bytes 8-23 and the payload, and is worked out before it is appended itself.
std::string encode(std::string_view payload, std::uint32_t version, std::uint32_t oldestReader) {
    std::string out;
    out.reserve(kHeaderSize + payload.size());
    out.append(kMagic, sizeof kMagic);
    put32(out, version);
    put32(out, oldestReader);
    put64(out, payload.size());
    put32(out, crc32(payload, crc32(std::string_view(out).substr(sizeof kMagic))));
    out.append(payload);
    return out;
}

const char* decodedText(Decoded d) {
    switch (d) {
        case Decoded::Ok: return "ok";
        case Decoded::BadMagic: return "not a save file (bad magic word)";
        case Decoded::Truncated: return "truncated";
        case Decoded::TooLong: return "longer than its header says";
        case Decoded::BadChecksum: return "checksum does not match";
        case Decoded::TooNew: return "written by a newer game";
    }
    return "?";
}

Decoded decode(std::string_view file, std::string& payload) {
    if (file.size() < sizeof kMagic || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return Decoded::BadMagic;
    if (file.size() < kHeaderSize) return Decoded::Truncated;
    const std::uint64_t length = get(file, 16, 8);
    const auto sum = static_cast<std::uint32_t>(get(file, 24, 4));
    if (length > kMaxPayload) return Decoded::BadChecksum;
    const std::size_t have = file.size() - kHeaderSize;
    if (have < length) return Decoded::Truncated;
    if (have > length) return Decoded::TooLong;
    const std::string_view body = file.substr(kHeaderSize);
    if (crc32(body, crc32(file.substr(sizeof kMagic, kHeaderSize - sizeof kMagic - 4))) != sum) return Decoded::BadChecksum;
    // Only a header that is whole says truly which game wrote it.
    const auto oldestReader = static_cast<std::uint32_t>(get(file, 12, 4));
    // Compares the oldest reader and not the version: a file of version 5 with oldest reader 3
    // opens in a game whose kFormatVersion is 3. payload changes only when the result is Ok.
    if (oldestReader > kFormatVersion) return Decoded::TooNew;
    payload.assign(body);
    return Decoded::Ok;
}

SaveStore::SaveStore(std::string dir) : dir_(std::move(dir)) {}

// Names are built from the current path even for a backup, so both share one series: with .rusak-1
// taken, the next is .rusak-2. On false, load switches saving off.
bool SaveStore::keepAside(const std::string& path, std::string& why) {
    // The first free name: a damaged file is never overwritten, not even by an older damaged one.
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = currentPath() + ".rusak-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            syncDir(dir_);
            devlog().warn("save: damaged file kept as " + aside);
            return true;
        }
        why = "cannot move the damaged file aside: " + errnoText();
        return false;
    }
    why = "a thousand damaged files are kept already";
    return false;
}

SaveStore::Loaded SaveStore::load(const Validate& validate) {
    Loaded result;
    // Reads one file through the header check and the caller's; damage is described in `why`.
    auto attempt = [&](const std::string& path, Read& read, Decoded& decoded, std::string& why) {
        std::string bytes;
        read = readWhole(path, bytes, why);
        if (read != Read::Ok) return false;
        decoded = decode(bytes, result.payload);
        if (decoded != Decoded::Ok) {
            why = decodedText(decoded);
            return false;
        }
        return validate(result.payload, why);
    };
    Read read = Read::Missing;
    Decoded decoded = Decoded::Ok;
    std::string why;
    if (attempt(currentPath(), read, decoded, why)) {
        result.outcome = LoadOutcome::Loaded;
        return result;
    }
    // A newer game's file stays in place and the backup is not tried: playing on from an older
    // state and saving would replace the newer file.
    if (read == Read::Ok && decoded == Decoded::TooNew) {
        writable_ = false;
        result.outcome = LoadOutcome::TooNew;
        result.detail = currentPath() + ": " + why + "; left as it is, this run does not save";
        result.payload.clear();
        return result;
    }
    const bool currentMissing = read == Read::Missing;
    if (!currentMissing) {
        result.detail = currentPath() + ": " + why;
        std::string asideWhy;
        // Moved away before the backup is tried, because keepBackup puts whatever has the current
        // name over the backup: a damaged file left there would replace the good one at the next
        // save. If the move fails, saving is switched off for the same reason.
        if (!keepAside(currentPath(), asideWhy)) {
            writable_ = false;
            result.detail += "; " + asideWhy + "; this run does not save";
        }
    }
    Read readBak = Read::Missing;
    std::string whyBak;
    if (attempt(backupPath(), readBak, decoded, whyBak)) {
        result.outcome = LoadOutcome::LoadedBackup;
        if (currentMissing) result.detail = currentPath() + ": missing";
        return result;
    }
    result.payload.clear();
    if (readBak == Read::Missing) {
        // Only two missing files make a new game; a damaged save without a backup counts as
        // BothDamaged.
        result.outcome = currentMissing ? LoadOutcome::NewGame : LoadOutcome::BothDamaged;
        return result;
    }
    // If the backup could not be read, decoded still holds the first attempt's value. A newer
    // current file has already returned above, so TooNew here can only come from the backup.
    if (decoded == Decoded::TooNew) {
        writable_ = false;
        result.outcome = LoadOutcome::TooNew;
        result.detail += (result.detail.empty() ? "" : "; ") + backupPath() + ": " + whyBak + "; this run does not save";
        return result;
    }
    result.detail += (result.detail.empty() ? "" : "; ") + backupPath() + ": " + whyBak;
    std::string asideWhy;
    if (!keepAside(backupPath(), asideWhy)) {
        writable_ = false;
        result.detail += "; " + asideWhy;
    }
    result.outcome = LoadOutcome::BothDamaged;
    return result;
}

// write may take fewer bytes than asked, so the loop goes on from done. A call broken off by a
// signal is repeated; a result of 0 counts as failure, since repeating it could go on forever.
bool SaveStore::writeAll(int fd, std::string_view bytes, std::string& why) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = "cannot write: " + errnoText();
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The current file becomes the backup while it stays the current one (a hard link), so at
// every moment a complete save sits under the current name.
bool SaveStore::keepBackup(std::string& why) {
    // link cannot replace an existing name, so the link is made under a temporary one and renamed
    // over the backup in one step. Until save renames a new file over the current name, both names
    // share one file, so writing into the current file in place would change the backup too.
    const std::string cur = currentPath(), bak = backupPath(), bakTmp = bak + ".tmp";
    std::error_code ec;
    if (!std::filesystem::exists(cur, ec)) return true;
    ::unlink(bakTmp.c_str());
    if (::link(cur.c_str(), bakTmp.c_str()) != 0) {
        // No hard links on this file system: a copy does the same.
        std::filesystem::copy_file(cur, bakTmp, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            why = "cannot keep the backup: " + ec.message();
            return false;
        }
    }
    if (::rename(bakTmp.c_str(), bak.c_str()) != 0) {
        why = "cannot keep the backup: " + errnoText();
        ::unlink(bakTmp.c_str());
        return false;
    }
    return true;
}

// The order matters: the data is flushed before it gets the current name, since the rename could
// otherwise reach the disk first, and the backup is made only once the new file is whole. A
// failure after the temporary file is open removes it and leaves the current name as it was.
bool SaveStore::save(std::string_view payload, std::string& why) {
    if (!writable_) {
        why = "saving is off for this run";
        return false;
    }
    const std::string tmp = currentPath() + ".tmp";
    const std::string bytes = encode(payload);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + errnoText();
        return false;
    }
    bool ok = writeAll(fd, bytes, why);
    if (ok && ::fsync(fd) != 0) {
        why = "cannot flush: " + errnoText();
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        why = "cannot close: " + errnoText();
        ok = false;
    }
    if (ok) ok = keepBackup(why);
    if (ok && ::rename(tmp.c_str(), currentPath().c_str()) != 0) {
        why = "cannot rename over the save: " + errnoText();
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncDir(dir_);
    return true;
}

bool prepareDir(const std::string& dir, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (dir.empty()) {
        why = "the save folder is empty";
        return false;
    }
    // status follows links, so a link to a folder passes. If the state cannot be determined,
    // exists gives false and it is left to create_directories to report the error.
    const auto st = fs::status(dir, ec);
    if (fs::exists(st)) {
        if (!fs::is_directory(st)) {
            why = "the save folder " + dir + " is a file";
            return false;
        }
        return true;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        why = "cannot create the save folder " + dir + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace eng::save
