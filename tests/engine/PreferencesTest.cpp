// The preferences file: what is set is there on the next start, a damaged file is kept aside and
// never overwritten in place, a folder that cannot be written keeps the value for the run only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed with its contents when the object goes out of scope.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "lapak-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why it needs the writable buffer of
        // tmpl.
        path = ::mkdtemp(tmpl.data());
        devlog().setEcho(false);
        // The log is shared between tests, so it is emptied here; otherwise contains() could match
        // a message from an earlier one.
        devlog().clear();
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have taken away write permission, and files cannot be removed from such a
        // folder. Both calls use the error_code form so that the destructor does not throw on a
        // file system error.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const char* name) const { return (path / name).string(); }
};

std::string slurp(const std::string& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of this statement, so the bytes are in the file before
// a caller opens it.
void spit(const std::string& f, const std::string& bytes) { std::ofstream(f, std::ios::binary) << bytes; }

TEST(Preferences, ASetValueIsThereOnTheNextStartAndNoTemporaryFileStays) {
    TempDir d;
    const std::string f = d.file("preferences.json");
    {
        // This store is gone before the second one opens the file, so what again returns can only
        // have come from disk.
        Preferences p(f);
        EXPECT_EQ(p.getInt("feedback"), 0);
        EXPECT_EQ(p.getInt("feedback", 7), 7);
        EXPECT_TRUE(p.setInt("feedback", 1));
        EXPECT_TRUE(p.setString("nama", "Budi"));
    }
    Preferences again(f);
    EXPECT_EQ(again.getInt("feedback"), 1);
    EXPECT_EQ(again.getString("nama"), "Budi");
    EXPECT_EQ(again.getInt("nama", -1), -1);  // a text is no whole number
    EXPECT_FALSE(fs::exists(f + ".tmp"));
}

TEST(Preferences, InMemoryStoreWritesNothing) {
    Preferences p;
    EXPECT_TRUE(p.setInt("feedback", 1));
    EXPECT_EQ(p.getInt("feedback"), 1);
    EXPECT_TRUE(p.file().empty());
}

TEST(Preferences, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    // In order: an object cut short, an empty file, valid JSON that is no object, bytes that are
    // no JSON, and a whole object with more text behind it.
    const char* damaged[] = {"{\"feedback\": 1", "", "[1, 2]", "\x01\x02garbage", "{\"feedback\": \"x\"}{"};
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        TempDir d;
        const std::string f = d.file("preferences.json");
        spit(f, bytes);
        Preferences p(f);
        EXPECT_EQ(p.getInt("feedback"), 0);
        EXPECT_TRUE(fs::exists(f + ".bad"));
        EXPECT_EQ(slurp(f + ".bad"), bytes);
        EXPECT_TRUE(devlog().contains("damaged"));
        EXPECT_TRUE(p.setInt("feedback", 1));
        // A new store reads the value back, so the earlier damage does not stop later saves.
        EXPECT_EQ(Preferences(f).getInt("feedback"), 1);
    }
}

TEST(Preferences, ValuesOfTheWrongKindOrSizeAreSkippedOneByOne) {
    TempDir d;
    const std::string f = d.file("preferences.json");
    // Just the first entry is expected to load as a number: 1e30 is too large for an int, 0.5 is
    // not whole and a list is neither number nor text. The good entry survives its bad neighbours.
    spit(f, "{\"feedback\": 1, \"big\": 1e30, \"frac\": 0.5, \"list\": [1], \"" + std::string(100, 'k') + "\": 3}");
    Preferences p(f);
    EXPECT_EQ(p.getInt("feedback"), 1);
    EXPECT_FALSE(p.has("big"));
    EXPECT_FALSE(p.has("frac"));
    EXPECT_FALSE(p.has("list"));
    EXPECT_FALSE(p.setInt(std::string(100, 'k'), 1));
    EXPECT_FALSE(p.setInt("", 1));
    EXPECT_FALSE(p.setString("t", std::string(Preferences::kMaxText + 1, 'x')));
}

TEST(Preferences, AFolderThatCannotBeWrittenKeepsTheOldFileAndTheValueForTheRun) {
    // Root is not held back by the permissions set below, so the write would succeed and the test
    // would fail.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    TempDir d;
    const std::string f = d.file("preferences.json");
    spit(f, "{\"feedback\": 0}");
    // Without write permission on the folder no new file can be created in it, while the existing
    // one can still be read.
    fs::permissions(d.path, fs::perms::owner_read | fs::perms::owner_exec);
    Preferences p(f);
    // False means not saved, not refused: the value is still set in memory, as the next check
    // shows.
    EXPECT_FALSE(p.setInt("feedback", 1));
    EXPECT_EQ(p.getInt("feedback"), 1);
    EXPECT_EQ(slurp(f), "{\"feedback\": 0}");
    EXPECT_TRUE(devlog().contains("for this run only"));
}

TEST(Links, OnlyWebLinksAreOpenedAndEveryOpenIsRecorded) {
    Links l;
    std::vector<std::string> handed;
    // Failing for one address separates the two ways open() returns false: a link refused before
    // the opener is called, and one the opener could not open.
    l.setOpener([&](const std::string& url) {
        handed.push_back(url);
        return url != "https://down.example/";
    });
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://lapak.example/nilai", true}, {"http://lapak.example/", true}, {"https://down.example/", false},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"https://", false},
        {"https://a.example/x y", false},      {"https://a.example/\n", false}, {"", false},
        {"; rm -rf ~", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(l.open(c.url), c.opens);
    }
    // The failed address is in the list because it was handed over; the seven refused texts
    // reached neither list.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://lapak.example/nilai", "http://lapak.example/", "https://down.example/"}));
    EXPECT_EQ(l.opened(), handed);
}

TEST(WriteFileAtomically, ReplacesTheWholeFileOrNothing) {
    TempDir d;
    const std::string f = d.file("x.json");
    std::string why;
    ASSERT_TRUE(writeFileAtomically(f, "one", why)) << why;
    ASSERT_TRUE(writeFileAtomically(f, "two", why)) << why;
    EXPECT_EQ(slurp(f), "two");
    // Missing parent folders are not created; the call fails and gives the reason in why.
    EXPECT_FALSE(writeFileAtomically(d.file("no/such/folder/x.json"), "three", why));
    EXPECT_NE(why.find("cannot create"), std::string::npos);
}

}  // namespace
}  // namespace eng
