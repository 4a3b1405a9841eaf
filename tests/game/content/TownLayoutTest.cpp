// The town's designer file: good values are taken, values outside their range are clamped, and
// any value that cannot be used keeps the whole built-in town; each with a developer-log line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "content/DataDir.h"
#include "content/TownLayout.h"
#include "game/items/SelectRarity.h"
#include "engine/Log.h"

namespace lapak {
namespace {

struct TownFile : ::testing::Test {
    // One file per test: CTest runs the cases of this fixture side by side.
    std::string path = ::testing::TempDir() + "town_layout_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    // The developer log is shared by the whole process, so it is emptied here; otherwise lines
    // from an earlier test would be counted by warnings().
    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
    }
    void TearDown() override { std::remove(path.c_str()); }
    TownLayout load(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(path) << text;
        return loadTownLayout(path);
    }
    int warnings() const {
        int n = 0;
        // Calling rfind with position 0 can match only at the start of the line, so this counts
        // lines beginning with "warn" since the last clear and passes over lines that merely
        // contain the word.
        for (const auto& l : eng::devlog().lines()) n += l.rfind("warn", 0) == 0 ? 1 : 0;
        return n;
    }
};

// Writes five warehouse entries of which only the third is the caller's; the others give nothing
// but their level. Whatever the loader reports therefore comes from that one entry. Passing
// {"level": 2}, for example, yields levels 1, 2, 2, 4, 5.
std::string fiveWarehouses(const std::string& third) {
    std::string s = "{\"warehouses\": [";
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) s += ",";
        s += i == 3 ? third : "{\"level\": " + std::to_string(i) + "}";
    }
    return s + "]}";
}

TEST_F(TownFile, ShippedFileLoadsCleanWithLevelsOneToFive) {
    const TownLayout t = loadTownLayout(dataDir() + "/town.json");
    EXPECT_EQ(warnings(), 0);
    // Fatal on a wrong count, because the loops below index five entries.
    ASSERT_EQ(t.warehouses.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const auto& w = t.warehouses[static_cast<std::size_t>(i)];
        EXPECT_EQ(w.level, i + 1);
        EXPECT_LT(w.jamBuka, w.jamTutup);
        EXPECT_LE(w.chanceJumlahItem[0], w.chanceJumlahItem[1]);
    }
    EXPECT_GE(t.entryPoints.size(), 2u);

    // The built-in town is this file: without it the game plays the same town, and quietly.
    const TownLayout b = builtInTownLayout();
    // The log has not been cleared since the file was loaded, so this zero covers both towns.
    EXPECT_EQ(warnings(), 0);
    // The comparison is exact, so a change to one of these values in town.json must be made in the
    // built-in town as well, and the other way round.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(b.warehouses[i].position, t.warehouses[i].position);
        EXPECT_EQ(b.warehouses[i].hargaMulai, t.warehouses[i].hargaMulai);
        EXPECT_EQ(b.warehouses[i].chanceRarity, t.warehouses[i].chanceRarity);
        EXPECT_EQ(b.warehouses[i].itemTutor, t.warehouses[i].itemTutor);
    }
    EXPECT_EQ(b.spawnPoints, t.spawnPoints);
    EXPECT_EQ(b.entryPoints, t.entryPoints);
    EXPECT_EQ(b.secondsPerDay, t.secondsPerDay);
    EXPECT_EQ(b.navCellSize, t.navCellSize);
}

TEST_F(TownFile, GoodValuesAreTaken) {
    // Equal ends are a valid item range, so [2, 2] is accepted and means exactly two. Opening
    // hours are stricter: 6 and 7 pass here, while 12 and 12 are refused in the next test.
    const TownLayout t = load(fiveWarehouses(
        "{\"level\": 3, \"position\": [1, 0, 2], \"jamBuka\": 6, \"jamTutup\": 7, \"hargaMulai\": 42.5,"
        " \"chanceJumlahItem\": [2, 2], \"chanceRarity\": [1, 0, 0, 0, 0]}"));
    EXPECT_EQ(warnings(), 0);
    const auto& w = t.warehouses[2];
    EXPECT_EQ(w.position, glm::vec3(1, 0, 2));
    EXPECT_EQ(w.jamBuka, 6);
    EXPECT_EQ(w.jamTutup, 7);
    EXPECT_FLOAT_EQ(w.hargaMulai, 42.5f);
    EXPECT_EQ(w.chanceJumlahItem[0], 2);
    EXPECT_EQ(w.chanceJumlahItem[1], 2);
    EXPECT_FLOAT_EQ(w.chanceRarity[0], 1.0f);
    // What the file leaves out keeps its built-in value.
    EXPECT_EQ(t.warehouses[0].position, builtInTownLayout().warehouses[0].position);
}

TEST_F(TownFile, AnyBadValueKeepsTheWholeBuiltInTown) {
    const TownLayout builtIn = builtInTownLayout();
    // Each text has a single fault, either in the JSON itself, in the set of levels, or in the
    // type, length or order of a value. A lone spawn point and an empty entry point list are
    // refused too, so those lists have a minimum size.
    const std::string cases[] = {
        "",                                                     // empty
        "{\"warehouses\": [",                                   // truncated
        "[1, 2, 3]",                                            // not an object
        "{\"warehouses\": [{\"level\": 1}]}",                   // not five
        fiveWarehouses("{\"level\": 2}"),                       // level 2 twice, 3 missing
        fiveWarehouses("{\"level\": 6}"),                       // out of range
        fiveWarehouses("{\"level\": 3, \"jamBuka\": 12, \"jamTutup\": 12}"),
        fiveWarehouses("{\"level\": 3, \"position\": [1, 2]}"),
        fiveWarehouses("{\"level\": 3, \"hargaMulai\": \"mahal\"}"),
        fiveWarehouses("{\"level\": 3, \"chanceJumlahItem\": [5, 2]}"),
        fiveWarehouses("{\"level\": 3, \"chanceRarity\": [1, 2, 3]}"),
        fiveWarehouses("{\"level\": 3, \"hargaMulai\": 1e400}"),          // does not fit
        fiveWarehouses("{\"level\": 3, \"chanceJumlahItem\": [1, 1e20]}"),
        "{\"spawnPoints\": [[0, 0, 0]]}",
        "{\"entryPoints\": []}",
        "{\"entryPoints\": [[0, 0, \"x\"]]}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Cleared for each case, so the count below belongs to this text alone.
        eng::devlog().clear();
        const TownLayout t = load(text);
        // Exactly one line for each refused file: the loader must neither stay silent nor add
        // further warnings.
        EXPECT_EQ(warnings(), 1);
        ASSERT_EQ(t.warehouses.size(), 5u);
        // All five warehouses are compared, not just the third, since one bad entry must also
        // discard the good ones around it.
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(t.warehouses[i].level, builtIn.warehouses[i].level);
            EXPECT_EQ(t.warehouses[i].position, builtIn.warehouses[i].position);
            EXPECT_EQ(t.warehouses[i].jamTutup, builtIn.warehouses[i].jamTutup);
        }
        EXPECT_EQ(t.entryPoints, builtIn.entryPoints);
        EXPECT_EQ(t.spawnPoints, builtIn.spawnPoints);
    }
}

TEST_F(TownFile, HostileValuesAreClampedWithALineEach) {
    // An out-of-range number does not refuse the file, unlike the faults in the test above: it is
    // moved to the nearest limit and the rest of the entry still counts.
    const TownLayout t = load(fiveWarehouses(
        "{\"level\": 3, \"chanceJumlahItem\": [2000000, 2000001], \"jamTutup\": 25, \"jamBuka\": 8.5,"
        " \"hargaMulai\": -1, \"chanceRarity\": [1e9, 0, 0, 0, -5], \"position\": [1e6, 0, 0], \"lantai\": 2,"
        " \"why\": \"a note\"}"));
    const WarehouseLayout& w = t.warehouses[2];
    // Both ends lie above the maximum of 40, so both become 40, and the resulting equal pair is
    // still a valid range.
    EXPECT_EQ(w.chanceJumlahItem, (std::array<int, 2>{kMaxLotItems, kMaxLotItems}));
    EXPECT_EQ(w.jamTutup, 24);
    // A fraction given for a whole number is rounded, here 8.5 up to 9, and logged.
    EXPECT_EQ(w.jamBuka, 9);
    EXPECT_EQ(w.hargaMulai, 0.0f);
    EXPECT_EQ(w.chanceRarity[0], 1000.0f);
    EXPECT_EQ(w.chanceRarity[4], 0.0f);
    EXPECT_EQ(w.position.x, 1000.0f);
    for (const char* part : {"warehouse 3 \"chanceJumlahItem\" 1 2000000 is above its maximum 40",
                             "warehouse 3 \"chanceJumlahItem\" 2 2000001 is above its maximum 40",
                             "warehouse 3 \"jamTutup\" 25 is above its maximum 24",
                             "warehouse 3 \"jamBuka\" is a fraction (8.5) for a whole number; 9 is used",
                             "warehouse 3 \"hargaMulai\" -1 is below its minimum 0",
                             "warehouse 3 \"chanceRarity\" 5 -5 is below its minimum 0",
                             "warehouse 3: unknown key \"lantai\"; ignored"})
        EXPECT_TRUE(eng::devlog().contains(part)) << part;
    // Two lines for chanceJumlahItem, two for chanceRarity, and one each for jamTutup, jamBuka,
    // hargaMulai, position and lantai make nine. The list above leaves out the texts for position
    // and for the first chanceRarity value. The "why" key adds no line, so it is accepted as a
    // note.
    EXPECT_EQ(warnings(), 9);
    // The other warehouses keep their built-in values.
    EXPECT_EQ(t.warehouses[0].chanceJumlahItem, builtInTownLayout().warehouses[0].chanceJumlahItem);

    eng::devlog().clear();
    // A misspelt top-level key is logged and skipped, while "about" passes silently, which leaves
    // one warning. The returned layout is not needed here.
    load("{\"warehouse\": [], \"about\": \"a note\"}");
    EXPECT_TRUE(eng::devlog().contains("unknown key \"warehouse\"; ignored"));
    EXPECT_EQ(warnings(), 1);
}

TEST_F(TownFile, DayLengthAndNavmeshCellsAreHeldToTheirRanges) {
    // Each case pairs a file with the three values expected after loading and the number of log
    // lines it should cause.
    struct Case {
        const char* json;
        float secondsPerDay, cellSize, cellHeight;
        int warnings;
    };
    const TownLayout d = builtInTownLayout();
    for (const Case& c : {
             // An empty object is a valid file: every value stays built-in and nothing is logged.
             // In the second case all three numbers are out of range, so 1 becomes 60, 0 becomes
             // 0.1 and 9 becomes 0.5, with three lines. In the third, 1e9 is cut to 86400 and the
             // unknown "tempo" is reported, making two; cellSize 0.5 is in range, and the absent
             // cellHeight keeps its default.
             Case{"{}", d.secondsPerDay, d.navCellSize, d.navCellHeight, 0},
             Case{"{\"clock\": {\"secondsPerDay\": 1}, \"navmesh\": {\"cellSize\": 0, \"cellHeight\": 9}}", 60.0f,
                  0.1f, 0.5f, 3},
             Case{"{\"clock\": {\"secondsPerDay\": 1e9, \"tempo\": 2}, \"navmesh\": {\"cellSize\": 0.5}}", 86400.0f,
                  0.5f, d.navCellHeight, 2},
             // Not a number: the whole built-in town stays.
             Case{"{\"clock\": {\"secondsPerDay\": \"long\"}}", d.secondsPerDay, d.navCellSize, d.navCellHeight, 1},
         }) {
        SCOPED_TRACE(c.json);
        eng::devlog().clear();
        const TownLayout t = load(c.json);
        EXPECT_FLOAT_EQ(t.secondsPerDay, c.secondsPerDay);
        EXPECT_FLOAT_EQ(t.navCellSize, c.cellSize);
        EXPECT_FLOAT_EQ(t.navCellHeight, c.cellHeight);
        EXPECT_EQ(warnings(), c.warnings);
    }
}

TEST_F(TownFile, MissingFileIsOneLineAndTheBuiltInTown) {
    // Uses a name the fixture never writes, so there is no file at this path to open.
    const TownLayout t = loadTownLayout(::testing::TempDir() + "no_such_town.json");
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(t.warehouses.size(), 5u);
}

}  // namespace
}  // namespace lapak
