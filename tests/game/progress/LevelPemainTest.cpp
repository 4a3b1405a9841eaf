/*
 * Drives the player's level inside a whole town: a test sets level and experience in the game
 * state or adds a gain, then compares the HUD texts, the sound cues and the open panel. SetLevel
 * redraws from the stored values. Below the maximum, UpdateProgress adds the gain, draws the total
 * and then tests the threshold, raising at most one level per call. The level is the index of its
 * next threshold in listBatasLevel, so level 1 ends at entry 1. The last tests call the two text
 * formatters directly, since they round differently.
 */
#include <gtest/gtest.h>

#include "game/core/TownFixture.h"
#include "game/progress/LevelPemain.h"

namespace lapak::test {
namespace {

struct Shown {
    std::string level, persen, progress;
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this operator through the type's namespace and uses it to print both sides of a
// failed comparison as readable text.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << '[' << s.level << " | " << s.persen << " | " << s.progress << ']';
}

struct Level : ::testing::Test {
    Town t;
    // Must stay declared after t: members are initialised in order, and this one refers to a
    // component inside the town.
    LevelPemain& lv = t.one<LevelPemain>();
    void SetUp() override { t.s.audio().clearEvents(); }

    Shown shown() { return {lv.textLevel->text, lv.textPersen->text, lv.textProgress->text}; }
    // A saved game at `level` with `total` experience, the display rebuilt from it.
    void restore(int level, float total) {
        t.gv->levelPemain = level;
        t.gv->progressLevel = total;
        lv.SetLevel();
    }
    // Null while no panel is open, which is how the tests tell that one has closed.
    eng::SceneObject* openPanel() { return t.one<PlatformManager>().ui.get(); }
};

// SetLevel writes "0%" for a total of exactly zero, while UpdateProgress goes through the
// two-digit form even when the gain is zero.
TEST_F(Level, NewGameShowsOneDigitZeroAndAGainOfNothingShowsTwo) {
    EXPECT_EQ(shown(), (Shown{"LEVEL 1", "0%", "0/100"}));
    lv.UpdateProgress(0);
    EXPECT_EQ(shown(), (Shown{"LEVEL 1", "00%", "0/100"}));
    EXPECT_EQ(t.gv->levelPemain, 1);
    EXPECT_TRUE(t.oneShots().empty());
    // Only a total of exactly nothing is drawn with one digit.
    restore(1, 0.2f);
    EXPECT_EQ(shown(), (Shown{"LEVEL 1", "00%", "0/100"}));
}

TEST_F(Level, ReachingTheThresholdRaisesTheLevelWithCueAndPanel) {
    lv.listBatasLevel = {0, 100, 250, 700, 1500};
    restore(1, 90);
    EXPECT_EQ(shown(), (Shown{"LEVEL 1", "90%", "90/100"}));

    lv.UpdateProgress(20);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, 110);
    EXPECT_EQ(t.gv->levelPemain, 2);
    EXPECT_EQ(t.oneShots(), std::vector<std::string>{"levelup"});
    EXPECT_EQ(lv.textLevelup->text, "2");
    ASSERT_EQ(openPanel(), lv.panelNaikLevel.get());
    EXPECT_TRUE(lv.panelNaikLevel->activeSelf());
    // 90 + 20 = 110 passes 100, so the display moves on to entry 2 of the list: 110 / 250 = 44%.
    // Experience is a running total and does not restart at a new level.
    EXPECT_EQ(shown(), (Shown{"LEVEL 2", "44%", "110/250"}));
    EXPECT_FLOAT_EQ(lv.sliderLevel->maxValue(), 250);
    EXPECT_FLOAT_EQ(lv.sliderLevel->value(), 110);
}

TEST_F(Level, OkOnTheLevelUpPanelClosesIt) {
    restore(1, 99);
    // 99 + 1 lands exactly on 100, and reaching the threshold is enough.
    lv.UpdateProgress(1);
    ASSERT_EQ(openPanel(), lv.panelNaikLevel.get());
    t.seconds(0.6);
    // Drops the level-up cue, so that the click's own sound is the only one left to compare.
    t.s.audio().clearEvents();
    ASSERT_TRUE(t.at("/Canvas/PanelNaikLevel/Kartu/ButtonOk").get<eng::Button>()->click());
    EXPECT_EQ(openPanel(), nullptr);
    EXPECT_FALSE(lv.panelNaikLevel->activeSelf());
    EXPECT_TRUE(t.gv->waktu);
    EXPECT_EQ(t.oneShots(), std::vector<std::string>{"button"});
}

TEST_F(Level, LevelUpPanelSitsUnderTheFadeScreen) {
    // Order among the Canvas's children decides which covers which, so the panel has to come
    // before the fade.
    EXPECT_LT(t.at("/Canvas/PanelNaikLevel").siblingIndex(), t.at("/Canvas/Fade").siblingIndex());
}

TEST_F(Level, CrownDoublesTheGain) {
    t.gv->crown = true;
    lv.UpdateProgress(20);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, 40);
    EXPECT_EQ(shown(), (Shown{"LEVEL 1", "40%", "40/100"}));
}

TEST_F(Level, PassingTwoThresholdsRaisesOneLevelAndTheNextGainTheOther) {
    lv.UpdateProgress(400);
    EXPECT_EQ(t.gv->levelPemain, 2);
    // The total is 400, but the drawn figures stop at the threshold of 300 until the next gain
    // raises the level again.
    EXPECT_EQ(shown(), (Shown{"LEVEL 2", "100%", "300/300"}));
    lv.UpdateProgress(0.5f);
    EXPECT_EQ(t.gv->levelPemain, 3);
    // 400.5 / 700 is 57.2%, and the half in 400.5 rounds to the even 400.
    EXPECT_EQ(shown(), (Shown{"LEVEL 3", "57%", "400/700"}));
    EXPECT_EQ(t.oneShots(), (std::vector<std::string>{"levelup", "levelup"}));
}

TEST_F(Level, LastThresholdGivesMaxLevelAndKeepsTheFullTotal) {
    restore(4, 1490);
    lv.UpdateProgress(10);
    EXPECT_EQ(t.gv->levelPemain, 5);
    EXPECT_EQ(lv.textLevelup->text, "5");
    // The total drawn just before the level-up stays: only the level and percentage change.
    EXPECT_EQ(shown(), (Shown{"max level", "", "1500/1500"}));
}

TEST_F(Level, AtMaxLevelExperienceIsNoLongerCounted) {
    restore(5, 1600);
    EXPECT_EQ(shown().level, "max level");
    t.s.audio().clearEvents();
    lv.UpdateProgress(50);
    EXPECT_FLOAT_EQ(t.gv->progressLevel, 1600);
    EXPECT_EQ(t.gv->levelPemain, 5);
    EXPECT_EQ(shown(), (Shown{"max level", "", ""}));
    EXPECT_TRUE(t.oneShots().empty());
    EXPECT_EQ(openPanel(), nullptr);
}

TEST(LevelStart, DisplayIsRebuiltFromTheRestoredLevelAndTotal) {
    // The town is left unstarted, so the first step below already sees the restored values: 450 /
    // 700 = 64.3%, shown as 64%.
    Town t(false);
    t.gv->levelPemain = 3;
    t.gv->progressLevel = 450;
    t.s.step();
    auto& lv = t.one<LevelPemain>();
    EXPECT_EQ(lv.textLevel->text, "LEVEL 3");
    EXPECT_EQ(lv.textPersen->text, "64%");
    EXPECT_EQ(lv.textProgress->text, "450/700");
    t.s.step();
    EXPECT_NEAR(t.at("/Canvas/Hud/PanelLevel/Fill").get<eng::Image>()->fillAmount, 450.0f / 700.0f, 1e-5f);
}

TEST_F(Level, MissingThresholdIsADeveloperLogLineNotACrash) {
    // Level 2 would need entry 2, which this list lacks. That is logged and the redraw given up;
    // running off the list does not count as the maximum level.
    lv.listBatasLevel = {0, 100};
    restore(2, 150);
    EXPECT_EQ(shown().level, "LEVEL 1");  // the old display stays
    ASSERT_FALSE(eng::devlog().lines().empty());
    EXPECT_NE(eng::devlog().lines().back().find("listBatasLevel"), std::string::npos);
}

// Values below ten get a leading zero, and 2.5 of 250 is exactly 1%, so "01%". A maximum of zero
// reads as full.
TEST(LevelText, PercentageHasTwoDigitsAndRoundsHalvesAwayFromZero) {
    const struct {
        float v, m;
        const char* want;
    } cases[] = {{5.4f, 100, "05%"}, {50, 100, "50%"}, {100, 100, "100%"}, {0, 100, "00%"},
                 {0.5f, 100, "01%"}, {99.5f, 100, "100%"}, {2.5f, 250, "01%"}, {0, 0, "100%"}};
    for (const auto& c : cases) EXPECT_EQ(LevelPemain::persen(c.v, c.m), c.want) << c.v << "/" << c.m;
}

// Unlike the percentage, 0.5 becomes 0 and 2.5 becomes 2, while 1.5 becomes 2. The threshold is
// rounded the same way: 250.5 shows as 250.
TEST(LevelText, TotalsRoundHalvesToEven) {
    EXPECT_EQ(LevelPemain::progress(0.5f, 100), "0/100");
    EXPECT_EQ(LevelPemain::progress(1.5f, 100), "2/100");
    EXPECT_EQ(LevelPemain::progress(2.5f, 250.5f), "2/250");
    EXPECT_EQ(LevelPemain::progress(10.6f, 100), "11/100");
}

}  // namespace
}  // namespace lapak::test
