// Where the game finds its data: the flag, the environment, beside the executable, the prefix.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/DataDir.h"
#include "engine/BasePath.h"

namespace lapak::test {
namespace {

namespace fs = std::filesystem;

// Folders laid out as the build tree (bin/data), an install prefix (share/lapak/data), both,
// and neither; `afile` is a file where a folder is expected.
struct Layouts : ::testing::Test {
    // CTest runs each test in its own process, side by side.
    fs::path root = fs::path(::testing::TempDir()) / ("lapak_datadir_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::remove_all(root);
        for (const char* d : {"tree/bin/data", "prefix/bin", "prefix/share/lapak/data", "both/bin/data",
                              "both/share/lapak/data", "none/bin"})
            fs::create_directories(root / d);
        std::ofstream(root / "afile") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string at(const char* rel) const { return rel[0] ? (root / rel).lexically_normal().string() : ""; }
};

TEST_F(Layouts, FlagThenEnvironmentThenBesideThenPrefix) {
    struct Case {
        const char* flag;
        const char* env;
        const char* exe;
        const char* want;   // "" when an error is expected
        const char* error;  // a part of the error line
    } cases[] = {
        {"tree/bin/data", "", "none/bin", "tree/bin/data", ""},
        {"tree/bin/data", "prefix/share/lapak/data", "both/bin", "tree/bin/data", ""},
        {"", "prefix/share/lapak/data", "tree/bin", "prefix/share/lapak/data", ""},
        {"", "", "tree/bin", "tree/bin/data", ""},
        {"", "", "prefix/bin", "prefix/share/lapak/data", ""},
        {"", "", "both/bin", "both/bin/data", ""},
        // A folder that was named but is not there is not looked for elsewhere.
        {"gone", "", "tree/bin", "", "--data-dir"},
        {"afile", "", "tree/bin", "", "--data-dir"},
        {"", "gone", "tree/bin", "", "$LAPAK_DATA_DIR"},
        {"", "", "none/bin", "", "share/lapak/data"},
    };
    for (const Case& c : cases) {
        const DataDirChoice got = chooseDataDir(at(c.flag), at(c.env), at(c.exe));
        const std::string where = std::string(c.flag) + " | " + c.env + " | " + c.exe;
        EXPECT_EQ(got.dir, at(c.want)) << where;
        if (c.error[0]) {
            EXPECT_NE(got.error.find(c.error), std::string::npos) << where << ": " << got.error;
            EXPECT_EQ(got.error.find('\n'), std::string::npos) << got.error;
        } else {
            EXPECT_EQ(got.error, "") << where;
        }
    }
}

TEST_F(Layouts, MissingFolderNamesBothPlacesLookedIn) {
    const DataDirChoice got = chooseDataDir("", "", at("none/bin"));
    EXPECT_NE(got.error.find(at("none/bin/data")), std::string::npos) << got.error;
    EXPECT_NE(got.error.find(at("none/share/lapak/data")), std::string::npos) << got.error;
}

TEST(DataDir, TestsFindTheDataBesideTheirOwnProgram) {
    ::unsetenv("LAPAK_DATA_DIR");
    EXPECT_TRUE(fs::exists(dataDir() + "/items.json")) << dataDir();
    EXPECT_EQ(fs::path(dataDir()).parent_path(), fs::path(eng::executableDir()));
    ::setenv("LAPAK_DATA_DIR", ::testing::TempDir().c_str(), 1);
    EXPECT_EQ(dataDir(), ::testing::TempDir());
    ::unsetenv("LAPAK_DATA_DIR");
}

}  // namespace
}  // namespace lapak::test
