/*
 * Checks how designer data written as JSON reaches a GameVariable, and what the loader leaves
 * behind when the file or a value is bad. Most tests write a small file to the temporary folder,
 * load it into a fresh record, then compare both the fields and the developer log, since a refused
 * value shows up only in those two places. The log is shared between tests, so the fixture
 * silences its echo and empties it before each one. The last test goes the whole way, from the
 * data folder to the money text on screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "DeclaredRanges.h"
#include "TownFixture.h"
#include "content/DataDir.h"
#include "content/DesignerData.h"

namespace lapak::test {
namespace {

// The stream is a temporary that closes at the end of its own statement, so the text is on disk
// before the path is handed to the loader.
std::string writeFixture(const std::string& name, const std::string& body) {
    const std::string path = ::testing::TempDir() + "/" + name;
    std::ofstream(path) << body;
    return path;
}

struct Data : ::testing::Test {
    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
    }
    // rfind with position 0 matches only at the start of a line, so a line with "warn" further in
    // does not count.
    int warnings() {
        int n = 0;
        for (auto& l : eng::devlog().lines()) n += l.rfind("warn", 0) == 0;
        return n;
    }
};

TEST_F(Data, ShippedFileAppliesEveryValueCleanly) {
    GameVariable gv;
    const int applied = loadGameVariableData(gv, dataDir() + "/gamevariable.json");
    EXPECT_EQ(warnings(), 0) << (eng::devlog().lines().empty() ? "" : eng::devlog().lines().front());
    // A floor, not an exact count, so fields can be added to the shipped file without touching
    // this test.
    EXPECT_GT(applied, 50);
    EXPECT_EQ(gv.uangPemain, 500);
    EXPECT_EQ(gv.jam, 7);
    EXPECT_EQ(gv.batasJamKerja, 19);
    EXPECT_EQ(gv.tool, (std::vector<bool>{true, false, false, false}));
}

TEST_F(Data, BadFilesLeaveTheBuiltInDefaults) {
    struct Case {
        const char* name;
        const char* body;  // nullptr: no file at all
    } cases[] = {
        {"hilang.json", nullptr},
        {"terpotong.json", R"({"groups": [{"why": "x", "fields": {"uangPemain": 9)"},
        {"rusak.json", "\x01\x02 not json"},
        {"tanpa-groups.json", R"({"uangPemain": 9})"},
    };
    for (const Case& c : cases) {
        eng::devlog().clear();
        const std::string path =
            c.body ? writeFixture(c.name, c.body) : ::testing::TempDir() + "/" + std::string(c.name);
        // A new record per case. Two of the bodies carry uangPemain 9, so a loader that applied
        // part of a broken file would show 9 here and not 500.
        GameVariable gv;
        EXPECT_EQ(loadGameVariableData(gv, path), 0) << c.name;
        EXPECT_EQ(gv.uangPemain, 500) << c.name;
        EXPECT_TRUE(eng::devlog().contains(c.name)) << c.name;
    }
}

TEST_F(Data, BadGroupOrValueIsSkippedAndTheRestApplied) {
    const std::string path = writeFixture("campur.json", R"({"groups": [
        {"why": "no fields here"},
        {"why": "one good, one of the wrong type, one unknown",
         "fields": {"uangPemain": 750.0, "hari": "dua", "uangPemainn": 1.0}}]})");
    GameVariable gv;
    // Only uangPemain counts: 750.0 is whole, so it fits the int field. The text "dua" leaves hari
    // at 1, and the misspelt name matches no field.
    EXPECT_EQ(loadGameVariableData(gv, path), 1);
    EXPECT_EQ(gv.uangPemain, 750);
    EXPECT_EQ(gv.hari, 1);
    EXPECT_GE(warnings(), 3);
    EXPECT_TRUE(eng::devlog().contains("group 1"));
    EXPECT_TRUE(eng::devlog().contains("uangPemainn"));
}

TEST_F(Data, HostileFileIsClampedOrRefusedValueByValue) {
    GameVariable gv;
    EXPECT_EQ(numbersWithoutRange(gv), std::vector<std::string>{});
    const std::string path = writeFixture("musuh.json", R"({"grup": [], "groups": [{"why": "hostile", "field": 1, "fields": {
        "uangPemain": 1e300, "levelPemain": 99, "hari": 2.5, "timeSpawnSampah": 0, "musik": -3,
        "jumlahSpawnBarang": 2000000, "maxNpcPembeli": 1e12, "canMove": false, "handItem": "Sistem",
        "wallpaper": [true, true, true, true, true, true, true, true, true, true, true, true, true, true,
                      true, true, true, true, true, true, true, true, true, true, true, true, true, true],
        "jam": 30, "kursi": 1}}]})");
    // A number its field's type cannot hold is refused and the old value stays (1e300 leaves 500),
    // while one that fits but lies out of range moves to the nearest bound (99 becomes 5, -3
    // becomes 0).
    loadGameVariableData(gv, path);
    // The ok flags are worked out as this table is built, so it has to come after the load.
    struct Expect {
        const char* logged;
        bool ok;
    } expects[] = {
        {"'uangPemain' expects a number, got a number that does not fit; it keeps its value", gv.uangPemain == 500},
        {"'levelPemain' 99 is above its maximum 5; 5 is used", gv.levelPemain == 5},
        {"'hari' is a fraction (2.5) for a whole number; 3 is used", gv.hari == 3},
        {"'timeSpawnSampah' 0 is below its minimum 1; 1 is used", gv.timeSpawnSampah == 1},
        {"'musik' -3 is below its minimum 0", gv.musik == 0},
        {"'jumlahSpawnBarang' 2000000 is above its maximum 10", gv.jumlahSpawnBarang == 10},
        {"'maxNpcPembeli' expects a whole number, got a number that does not fit", gv.maxNpcPembeli == 4},
        {"'canMove' is runtime state, not designer data", gv.canMove},
        {"'handItem' is runtime state", !gv.handItem},
        {"'jam' 30 is above its maximum 23", gv.jam == 23},
        {"unknown field 'kursi' (GameVariable); ignored", true},
        {"musuh.json: unknown key \"grup\"; ignored", true},
        {"musuh.json group 1: unknown key \"field\"; ignored", true},
    };
    for (const auto& e : expects) {
        EXPECT_TRUE(eng::devlog().contains(e.logged)) << e.logged;
        EXPECT_TRUE(e.ok) << e.logged;
    }
    // A list of flags has no range; only its length is bounded (by kMaxDataList).
    EXPECT_EQ(gv.wallpaper.size(), 28u);
    // One warning for each row of the table, which also shows that the 28 flags were taken without
    // one.
    EXPECT_EQ(warnings(), 13);
}

TEST_F(Data, SceneStartsFromTheDataFolder) {
    const std::string dir = ::testing::TempDir();
    writeFixture("gamevariable.json", R"({"groups": [{"why": "test", "fields": {"uangPemain": 1234.0}}]})");
    ::setenv("LAPAK_DATA_DIR", dir.c_str(), 1);
    {
        // The town reads the folder while it is being built, so it must be created after the
        // variable is set; the inner scope ends it before the variable is removed.
        Town t;
        t.seconds(1.1);
        EXPECT_EQ(t.text("/Canvas/Hud/TextUang"), "1,234 Rz");
    }
    ::unsetenv("LAPAK_DATA_DIR");
}

}  // namespace
}  // namespace lapak::test
