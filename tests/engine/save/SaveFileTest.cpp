// The file on disk: its header, and a folder that never loses a good save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/save/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using namespace eng::save;

// A file that cannot be opened reads as an empty string, so comparing the result with known bytes
// also proves that the file exists.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the bytes can be read back on the next line.
void spit(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Gives each test an empty folder of its own under the system's temporary directory. The process
// id and the test's name are both in the folder's name, so tests run side by side in several
// processes do not touch each other's files.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        eng::devlog().setEcho(false);
        dir_ = fs::temp_directory_path() / ("lapak_savefile_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and a later process may get the same id, so
        // leftovers are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string dir() const { return dir_.string(); }
    // Accepts any payload that starts with '{'.
    static bool jsonish(const std::string& p, std::string& why) {
        // Stands in for the game's parser: a payload can pass its checksum and still be refused
        // here, which is how the tests reach the damage that decode cannot see.
        if (!p.empty() && p[0] == '{') return true;
        why = "unparsable";
        return false;
    }
    fs::path dir_;
};

TEST(SaveHeader, RoundTripsAndNamesEveryKindOfDamage) {
    const std::string good = encode("{\"a\":1}");
    ASSERT_EQ(good.size(), kHeaderSize + 7);
    std::string payload;
    EXPECT_EQ(decode(good, payload), Decoded::Ok);
    EXPECT_EQ(payload, "{\"a\":1}");

    // The length stays right and only one bit differs, so nothing but the checksum can notice it.
    std::string flipped = good;
    flipped.back() ^= 0x01;
    std::string badSum = good;
    badSum[24] ^= 0x40;
    std::string longer = good;
    // Expected as Truncated although the checksum would not match either: the length is held
    // against the file's size first.
    longer[16] = 100;  // says 100 bytes, holds 7
    std::string version = good;
    // Expected as BadChecksum, not TooNew, so a version number is believed only once the checksum
    // has passed. Otherwise one flipped bit could make a damaged save look like a newer game's,
    // which the store leaves in place instead of loading the backup.
    version[12] ^= 0x04;  // a bit of the oldest reader's version
    struct Case {
        const char* what;
        std::string file;
        Decoded expected;
    } cases[] = {
        {"empty", "", Decoded::BadMagic},
        {"other file", "{\"objects\":[]}", Decoded::BadMagic},
        {"header cut", good.substr(0, 20), Decoded::Truncated},
        {"payload cut", good.substr(0, good.size() - 2), Decoded::Truncated},
        {"bytes after it", good + "x", Decoded::TooLong},
        {"one bit of the payload", flipped, Decoded::BadChecksum},
        {"the checksum itself", badSum, Decoded::BadChecksum},
        {"length past the file", longer, Decoded::Truncated},
        {"a version damaged, not newer", version, Decoded::BadChecksum},
        {"oldest reader is newer", encode("{}", kFormatVersion + 1, kFormatVersion + 1), Decoded::TooNew},
        // A newer game that says this one may still read it: read.
        {"newer but readable", encode("{}", kFormatVersion + 1, kFormatVersion), Decoded::Ok},
    };
    for (const auto& c : cases) {
        // Set again on each pass, since the readable case overwrites it. A refused file must leave
        // the caller's string as it was.
        payload = "unchanged";
        EXPECT_EQ(decode(c.file, payload), c.expected) << c.what;
        if (c.expected != Decoded::Ok) {
            EXPECT_EQ(payload, "unchanged") << c.what;
        }
    }
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);  // the standard check value
}

TEST_F(SaveFolder, KeepsThePreviousSaveAsTheBackupAndLeavesNoTemporaryFile) {
    SaveStore store(dir());
    std::string why;
    EXPECT_EQ(store.load(jsonish).outcome, LoadOutcome::NewGame);
    ASSERT_TRUE(store.save("{\"n\":1}", why)) << why;
    // The first save had no earlier file to keep, so a backup appears only with the second, which
    // turns n = 1 into the backup.
    EXPECT_FALSE(fs::exists(store.backupPath()));
    ASSERT_TRUE(store.save("{\"n\":2}", why)) << why;
    std::string p;
    EXPECT_EQ(decode(slurp(store.currentPath()), p), Decoded::Ok);
    EXPECT_EQ(p, "{\"n\":2}");
    EXPECT_EQ(decode(slurp(store.backupPath()), p), Decoded::Ok);
    EXPECT_EQ(p, "{\"n\":1}");
    EXPECT_FALSE(fs::exists(store.currentPath() + ".tmp"));

    // A second store on the same folder has nothing in memory from the first, so what it loads
    // came from the disk.
    SaveStore again(dir());
    const auto loaded = again.load(jsonish);
    EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(loaded.payload, "{\"n\":2}");
}

TEST_F(SaveFolder, ADamagedSaveIsKeptAsideNeverOverwrittenAndTheBackupLoads) {
    SaveStore store(dir());
    std::string why;
    // Two saves are needed: they leave n = 2 as the current file and n = 1 as the backup that each
    // damaged case falls back to.
    ASSERT_TRUE(store.save("{\"n\":1}", why));
    ASSERT_TRUE(store.save("{\"n\":2}", why));
    const std::string current = store.currentPath();
    // Every way a file goes bad: cut short, flipped, foreign, and a checksum that passes over
    // a payload that does not parse.
    const std::string cases[] = {slurp(current).substr(0, 31), std::string(slurp(current)).replace(31, 1, "X"),
                                 "hello", encode("not json")};
    int kept = 0;
    for (const std::string& bad : cases) {
        spit(current, bad);
        // A new store on each pass, so the number after ".rusak-" has to come from the files
        // already in the folder and not from a count kept in the object. The four cases end as
        // .rusak-1 to .rusak-4.
        SaveStore s(dir());
        const auto loaded = s.load(jsonish);
        EXPECT_EQ(loaded.outcome, LoadOutcome::LoadedBackup);
        EXPECT_EQ(loaded.payload, "{\"n\":1}");
        EXPECT_FALSE(loaded.detail.empty());
        ++kept;
        // Each damaged file under a name of its own: the earlier ones are not overwritten.
        EXPECT_EQ(slurp(current + ".rusak-" + std::to_string(kept)), bad);
        // The damaged file is moved, not copied. That leaves no current file for a later save to
        // turn into the backup.
        EXPECT_FALSE(fs::exists(current));
    }
    // The next save writes a new current file and leaves the good backup in place.
    SaveStore s(dir());
    // The current file is gone after the last pass, so this load takes the backup again and the
    // save has nothing to move over it: n = 1 survives beside the new n = 3.
    s.load(jsonish);
    ASSERT_TRUE(s.save("{\"n\":3}", why));
    std::string p;
    EXPECT_EQ(decode(slurp(s.backupPath()), p), Decoded::Ok);
    EXPECT_EQ(p, "{\"n\":1}");
}

TEST_F(SaveFolder, BothDamagedStartsANewGameAndKeepsBoth) {
    SaveStore store(dir());
    spit(store.currentPath(), "broken");
    // This one has a good header and checksum and is refused by jsonish alone. The two files are
    // set aside in order, the current as number 1 and the backup as number 2.
    spit(store.backupPath(), encode("also broken"));
    const auto loaded = store.load(jsonish);
    EXPECT_EQ(loaded.outcome, LoadOutcome::BothDamaged);
    EXPECT_TRUE(loaded.payload.empty());
    EXPECT_EQ(slurp(store.currentPath() + ".rusak-1"), "broken");
    EXPECT_EQ(slurp(store.currentPath() + ".rusak-2"), encode("also broken"));
    // Saving may go on, because both damaged files are already out of its way under other names.
    EXPECT_TRUE(store.writable());
}

TEST_F(SaveFolder, ANewerGamesSaveIsLeftAloneAndNotSavedOver) {
    SaveStore store(dir());
    // The last argument decides: it names the oldest version able to read the file, here two above
    // this one. A higher writing version alone would still load, as the header test shows.
    const std::string newer = encode("{\"future\":true}", kFormatVersion + 5, kFormatVersion + 2);
    spit(store.currentPath(), newer);
    EXPECT_EQ(store.load(jsonish).outcome, LoadOutcome::TooNew);
    EXPECT_FALSE(store.writable());
    std::string why;
    EXPECT_FALSE(store.save("{\"n\":1}", why));
    EXPECT_EQ(slurp(store.currentPath()), newer);
    EXPECT_FALSE(fs::exists(store.backupPath()));
}

TEST_F(SaveFolder, AMissingCurrentFileLoadsTheBackup) {
    SaveStore store(dir());
    spit(store.backupPath(), encode("{\"n\":1}"));
    const auto loaded = store.load(jsonish);
    EXPECT_EQ(loaded.outcome, LoadOutcome::LoadedBackup);
    EXPECT_EQ(loaded.payload, "{\"n\":1}");
}

// A disk that fills up part way through the write.
class FullDisk final : public SaveStore {
public:
    using SaveStore::SaveStore;
    // Really writes the first half through the base class and then reports failure whatever came
    // of it, so save() has a partial file to clear away. The reason is set after the base call so
    // that this message is the one left.
    bool writeAll(int fd, std::string_view bytes, std::string& why) override {
        SaveStore::writeAll(fd, bytes.substr(0, bytes.size() / 2), why);
        why = "cannot write: No space left on device";
        return false;
    }
};

TEST_F(SaveFolder, AFailingWriteKeepsTheOldSaveAndItsBackupUntouched) {
    {
        SaveStore store(dir());
        std::string why;
        ASSERT_TRUE(store.save("{\"n\":1}", why));
        ASSERT_TRUE(store.save("{\"n\":2}", why));
    }
    FullDisk store(dir());
    // Both files are read before the failing save. Were the current file moved to the backup
    // before the new bytes were complete, the backup would change from n = 1 to n = 2 and the
    // comparison below would catch it.
    const std::string current = slurp(store.currentPath()), backup = slurp(store.backupPath());
    std::string why;
    EXPECT_FALSE(store.save("{\"n\":3}", why));
    EXPECT_NE(why.find("No space left"), std::string::npos) << why;
    EXPECT_EQ(slurp(store.currentPath()), current);
    EXPECT_EQ(slurp(store.backupPath()), backup);
    EXPECT_FALSE(fs::exists(store.currentPath() + ".tmp"));
    // A folder that is gone fails the same way, and says where.
    SaveStore gone((dir_ / "not-here").string());
    EXPECT_FALSE(gone.save("{}", why));
    EXPECT_NE(why.find("not-here"), std::string::npos) << why;
}

TEST_F(SaveFolder, AReadOnlyFolderKeepsTheOldSave) {
    // Permission bits do not hold root back, so the save would succeed and the test would mean
    // nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    SaveStore store(dir());
    std::string why;
    ASSERT_TRUE(store.save("{\"n\":1}", why));
    const std::string current = slurp(store.currentPath());
    // Read and search without write: existing files can still be opened, but no file can be
    // created or renamed in the folder.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(store.save("{\"n\":2}", why));
    // Write permission must be back before TearDown can delete the folder. The check above is an
    // EXPECT for that reason: an ASSERT would return early and leave the folder locked.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(slurp(store.currentPath()), current);
    EXPECT_FALSE(fs::exists(store.currentPath() + ".tmp"));
}

TEST_F(SaveFolder, AFolderIsMadeWhenMissingAndRefusedWhenItIsAFile) {
    std::string why;
    // Neither level exists yet, so prepareDir has to make both.
    const std::string nested = (dir_ / "a" / "b").string();
    EXPECT_TRUE(prepareDir(nested, why)) << why;
    EXPECT_TRUE(fs::is_directory(nested));
    spit(dir_ / "plain", "x");
    EXPECT_FALSE(prepareDir((dir_ / "plain").string(), why));
    EXPECT_NE(why.find("is a file"), std::string::npos) << why;
    // Here the file stands where a parent folder is needed, so the path cannot be created at all.
    EXPECT_FALSE(prepareDir((dir_ / "plain" / "sub").string(), why));
}

}  // namespace
