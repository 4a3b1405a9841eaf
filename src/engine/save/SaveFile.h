// The save file on disk: a fixed header (magic word, format version, oldest reader version,
// payload length, checksum) before the payload, and a folder that never loses a good save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng::save {

// The format this build writes, and the oldest format it still reads.
inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::uint32_t kOldestReadable = 1;
inline constexpr std::size_t kHeaderSize = 28;
// A payload longer than this is no save of ours (a header that says otherwise is damage).
inline constexpr std::uint64_t kMaxPayload = 64ull * 1024 * 1024;

// CRC-32; `crc` carries on from the bytes before, so a sum can cover several pieces.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0);

// Header and payload, ready to write. The checksum covers the versions and the length as well
// as the payload, so a damaged header reads as damage, never as a newer game's save; the
// header's layout is the same in every version.
std::string encode(std::string_view payload, std::uint32_t version = kFormatVersion,
                   std::uint32_t oldestReader = kOldestReadable);

enum class Decoded { Ok, BadMagic, Truncated, TooLong, BadChecksum, TooNew };
const char* decodedText(Decoded d);
// The payload of a whole file; `payload` is only written on Ok.
Decoded decode(std::string_view file, std::string& payload);

// What a start found in the save folder.
enum class LoadOutcome {
    NewGame,       // no save yet
    Loaded,        // the current save
    LoadedBackup,  // the current save was damaged (kept aside) or missing; the one before it loaded
    BothDamaged,   // both kept aside; a new game
    TooNew,        // written by a newer game: left as it is, and this run does not save over it
};

// One save folder: `lapak.sav`, its backup `lapak.sav.bak`, the temporary `lapak.sav.tmp`
// and damaged files kept as `lapak.sav.rusak-N`.
class SaveStore {
public:
    explicit SaveStore(std::string dir);
    virtual ~SaveStore() = default;
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const std::string& dir() const { return dir_; }
    std::string currentPath() const { return dir_ + "/lapak.sav"; }
    std::string backupPath() const { return dir_ + "/lapak.sav.bak"; }

    // Checks a payload that passed its checksum (parses it, matches it to the scene); false
    // with a reason marks the file as damaged.
    using Validate = std::function<bool(const std::string& payload, std::string& why)>;
    struct Loaded {
        LoadOutcome outcome = LoadOutcome::NewGame;
        std::string payload;  // of the file that loaded
        std::string detail;   // what was wrong, for the developer log
    };
    // Never writes over a save: a damaged file is renamed aside before anything else happens.
    Loaded load(const Validate& validate);

    // Writes `payload` as the current save: temporary file, flushed, the old current kept as
    // the backup, renamed over, folder flushed. On any failure the old save stays as it was.
    bool save(std::string_view payload, std::string& why);
    // Saving is refused after a newer game's save was found, or a damaged one could not be
    // moved aside.
    bool writable() const { return writable_; }

protected:
    // The one place bytes reach the disk (a test makes it fail like a full disk).
    virtual bool writeAll(int fd, std::string_view bytes, std::string& why);

private:
    bool keepAside(const std::string& path, std::string& why);
    bool keepBackup(std::string& why);
    std::string dir_;
    bool writable_ = true;
};

// Creates the folder (and its parents) when missing; false with one line when it cannot
// be used.
bool prepareDir(const std::string& dir, std::string& why);

}  // namespace eng::save
