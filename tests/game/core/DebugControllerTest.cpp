// The developer keys: only with --debug-keys, each through the same calls as play.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "game/core/DebugController.h"
#include "game/core/TownFixture.h"
#include "game/player/Inventory.h"
#include "game/progress/LevelPemain.h"
#include "game/save/SaveSistem.h"

namespace lapak::test {
namespace {

namespace fs = std::filesystem;

// A running town with the developer keys on and a save folder of its own. The process id in the
// folder name keeps test processes running side by side out of each other's saves.
struct DebugTown {
    std::string dir = (fs::temp_directory_path() / ("lapak_debugkeys_" + std::to_string(getpid()))).string();
    std::unique_ptr<Town> t;
    DebugTown() {
        // A run that was killed may have left a save under the same id, so the folder is emptied
        // before the town is built.
        fs::remove_all(dir);
        SceneOptions o;
        o.debugKeys = true;
        o.saveDir = dir;
        fs::create_directories(dir);
        t = std::make_unique<Town>(true, o);
        t->seconds(1.0);
    }
    ~DebugTown() {
        // Members outlive the destructor body, so the town is ended by hand while its folder still
        // exists.
        t.reset();
        fs::remove_all(dir);
    }
    void press(const char* key) {
        // The key is only queued as input; the step lets the town act on it before the caller
        // checks.
        t->s.input().pressKey(key);
        t->s.step();
    }
};

TEST(DebugKeys, AreNotInTheGameWithoutTheFlag) {
    Town t;
    EXPECT_EQ(t.s.findObjectOfType<DebugController>(true), nullptr);
}

TEST(DebugKeys, EachKeyGoesThroughThePlayPath) {
    DebugTown d;
    Town& t = *d.t;
    d.press("F1");
    ASSERT_EQ(t.entries().size(), 1u);
    EXPECT_TRUE(t.entries()[0] == "tes" || t.entries()[0] == "tes2") << t.entries()[0];

    // Starting from 500, the bounds below accept a gain from 1000 up to just under 100000.
    t.gv->uangPemain = 500.0f;
    d.press("F2");
    EXPECT_GE(t.gv->uangPemain, 1500.0f);
    EXPECT_LT(t.gv->uangPemain, 100500.0f);
    // F3 with less in the wallet than the draw: nothing, not even the sound.
    t.gv->uangPemain = 999.0f;
    // Sounds from the earlier keys would otherwise count against F3.
    t.s.audio().clearEvents();
    d.press("F3");
    EXPECT_EQ(t.gv->uangPemain, 999.0f);
    EXPECT_TRUE(t.oneShots().empty());

    const float exp = t.gv->progressLevel;
    d.press("F4");
    EXPECT_GE(t.gv->progressLevel, exp + 10.0f);

    const float makan = t.gv->progressMakanan, minum = t.gv->progressMinuman;
    d.press("F5");
    EXPECT_LT(t.gv->progressMakanan, makan);
    EXPECT_LT(t.gv->progressMinuman, minum);
    EXPECT_GE(t.gv->progressMakanan, makan - 9.0f);

    d.press("F6");
    EXPECT_TRUE(t.one<Inventory>().bukaInventory);

    const int saves = t.one<SaveSistem>().savesWritten();
    d.press("F7");
    EXPECT_EQ(t.one<SaveSistem>().savesWritten(), saves + 1);
    EXPECT_TRUE(fs::exists(d.dir + "/lapak.sav"));
}

}  // namespace
}  // namespace lapak::test
