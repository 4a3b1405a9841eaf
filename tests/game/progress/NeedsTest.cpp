/*
 * Checks how the food and drink levels move, when running out of food makes the player faint, and
 * how sliders and pictures follow the record. Most tests use a small hand-wired scene: they write
 * levels into the GameVariable, call a method of MakanDanMinum, then read back the record, the
 * clinic's flag or the widgets. The last test takes the whole town instead, to see the same parts
 * wired by the real setup.
 */
#include <gtest/gtest.h>

#include "../core/TownFixture.h"
#include "content/HudNeedsSetup.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/Puskesmas.h"

namespace lapak::test {
namespace {

// Ordered from full to empty, because the tests pick the expected picture by index: 0 from 75
// percent up, 3 below 25.
const std::vector<std::string> kPictures = {"penuh", "baik", "rendah", "kritis"};

// The levels and gauges alone: the record, two sliders, two images and a bare clinic.
struct Needs : ::testing::Test {
    eng::Scene s;
    GameVariable* gv = nullptr;
    MakanDanMinum* needs = nullptr;
    Puskesmas* clinic = nullptr;

    void SetUp() override {
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        clinic = &sistem.add<Puskesmas>();
        needs = &sistem.add<MakanDanMinum>();
        needs->gameVariable = gv;
        needs->puskesmas = clinic;
        needs->sliderMakanan = &s.create("SliderMakanan").add<eng::Slider>();
        needs->sliderMinuman = &s.create("SliderMinuman").add<eng::Slider>();
        needs->imageMakanan = &s.create("ImageMakanan").add<eng::Image>();
        needs->imageMinuman = &s.create("ImageMinuman").add<eng::Image>();
        needs->colorImage = kPictures;
        // All pointers are set before the first step, so the components find their gauges and
        // pictures as soon as they run.
        s.flushCreated();
        s.step();
    }
};

TEST_F(Needs, LoweringFoodFaintsOnlyWhenNothingIsLeftAbove0) {
    struct Case {
        float start, drop, after;
        bool faints;
    } cases[] = {
        {5, 5, 0, true},       // 0 is not above 0
        {5, 4.5f, 0.5f, false},
        {5, 40, 0, true},      // never below 0
        {0.5f, 0.25f, 0.25f, false},
    };
    for (const Case& c : cases) {
        // The first case leaves the flag true, which would fail the second, where 0.5 is left and
        // no faint is expected.
        clinic->pingsan = false;  // each case on its own
        gv->progressMakanan = c.start;
        needs->UpdateMakanan(c.drop, false);
        EXPECT_FLOAT_EQ(gv->progressMakanan, c.after) << c.start << " - " << c.drop;
        EXPECT_EQ(clinic->pingsan, c.faints) << c.start << " - " << c.drop;
        EXPECT_EQ(needs->imageMakanan->sprite, kPictures[3]);
    }
}

// Unlike food, drink at 0 does not start a faint: 3 - 10 is held at 0 and the clinic's flag stays
// false.
TEST_F(Needs, DrinkStopsAt0AndNothingElseHappens) {
    gv->progressMinuman = 3;
    needs->UpdateMinuman(10, false);
    EXPECT_EQ(gv->progressMinuman, 0);
    EXPECT_FALSE(clinic->pingsan);
    EXPECT_EQ(needs->imageMinuman->sprite, kPictures[3]);
}

TEST_F(Needs, RaisingIsCappedAtTheGauge) {
    gv->progressMakanan = 80;
    gv->progressMinuman = 95;
    needs->BeliMakan(50);
    needs->BeliMinum(7.5f);
    EXPECT_EQ(gv->progressMakanan, 100);
    EXPECT_EQ(gv->progressMinuman, 100);

    // A raised cap from the hunger skill takes effect once the gauges are redrawn.
    gv->maxMakan = 120;
    needs->SetData();
    // Food is at 100 from the purchase above, so 150 is cut to the new cap of 120.
    needs->UpdateMakanan(50, true);
    EXPECT_EQ(gv->progressMakanan, 120);
}

TEST_F(Needs, PictureBandsIncludeTheirLowerBound) {
    struct Case {
        float percent;
        std::size_t picture;
    } cases[] = {{100, 0}, {75, 0}, {74.99f, 1}, {50, 1}, {49.9f, 2}, {25, 2}, {24.9f, 3}, {0, 3}};
    for (const Case& c : cases) EXPECT_EQ(needs->ChangeSprite(c.percent), kPictures[c.picture]) << c.percent;
}

TEST_F(Needs, GaugesShowTheRecordAgainstItsCaps) {
    gv->maxMakan = 120;
    gv->progressMakanan = 60;
    gv->progressMinuman = 30;
    needs->SetData();
    EXPECT_EQ(needs->sliderMakanan->maxValue(), 120);
    EXPECT_EQ(needs->sliderMakanan->value(), 60);
    // 60 of 120 is 50 percent, just inside the second band. Drink keeps its cap of 100, so 30 is
    // 30 percent and falls in the third.
    EXPECT_FLOAT_EQ(needs->persenMakanan, 50);
    EXPECT_FLOAT_EQ(needs->persenMinuman, 30);
    EXPECT_EQ(needs->imageMakanan->sprite, kPictures[1]);
    EXPECT_EQ(needs->imageMinuman->sprite, kPictures[2]);
}

// The real town: the gauges sit in the HUD and start from the restored record.
TEST(NeedsStart, DrawsTheRestoredLevels) {
    Town t(false);
    // Written before the first step, so the sliders must pick these levels up from the record by
    // themselves.
    t.gv->progressMakanan = 10;
    t.gv->progressMinuman = 80;
    t.s.step();
    auto& needs = t.one<MakanDanMinum>();
    EXPECT_EQ(needs.sliderMakanan->value(), 10);
    EXPECT_EQ(needs.sliderMakanan->object().parent()->name, "PanelKebutuhan");
    EXPECT_EQ(needs.imageMakanan->sprite, needsPictureNames()[3]);
    EXPECT_EQ(needs.imageMinuman->sprite, needsPictureNames()[0]);
    t.s.step();
    EXPECT_FLOAT_EQ(t.at("/Canvas/Hud/PanelKebutuhan/SliderMakanan/Fill").get<eng::Image>()->fillAmount, 0.1f);
    EXPECT_EQ(needs.puskesmas->spawnPuskesmas.get(), t.s.findPath("/Kota/Puskesmas/Spawn Puskesmas"));
}

}  // namespace
}  // namespace lapak::test
