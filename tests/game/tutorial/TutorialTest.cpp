// The tutorial in the real town: the first call, Kakek's talk, the banner in the clock's place,
// the panel's timing and the order the steps are set up in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../core/TownFixture.h"
#include "engine/anim/Animator.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/render/MeshRenderer.h"
#include "game/auction/MekanikLelang.h"
#include "game/tutorial/DialogHandler.h"
#include "game/tutorial/Tutorial0.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak::test {
namespace {

SceneOptions withTutorial() {
    SceneOptions o;
    o.skipTutorial = false;
    return o;
}

struct Tutor {
    Town t;
    TutorialManager& tm;
    DialogHandler& handler;
    eng::DialoguePanel& kit;  // on the dialogue panel, hidden until a talk
    eng::SceneObject& kakek;

    // `done`: the steps a save had finished, in place before anything starts.
    explicit Tutor(int doneUpTo = -1, bool dialogPertamaKali = false)
        : t(false, withTutorial()),
          tm(t.one<TutorialManager>()),
          handler(t.one<DialogHandler>()),
          kit(*handler.dialogueKit),
          kakek(t.at("/Kota/Toko/Kakek")) {
        for (int i = 0; i <= doneUpTo; ++i) tm.progressTutorial[static_cast<std::size_t>(i)] = true;
        tm.dialogPertamaKali = dialogPertamaKali || doneUpTo >= 0;
        t.s.step();
    }
    bool shown(const char* path) { return t.at(path).activeInHierarchy(); }
    std::string banner() { return tm.textTutorialKecil->text; }
    // Clicks through whatever conversation is open, taking the first choice.
    void talkThrough() {
        for (int i = 0; i < 60 && kit.active(); ++i) {
            kit.Lanjut();
            if (kit.current() && !kit.current()->choices.empty()) kit.Pilih(0);
        }
    }
    bool outlined(eng::SceneObject& o) {
        for (auto* r : o.getAllInChildren<eng::MeshRenderer>(true))
            if (r->outline) return true;
        return false;
    }
    int count(const std::vector<std::string>& v, const std::string& what) {
        return static_cast<int>(std::count(v.begin(), v.end(), what));
    }
};

TEST(Tutorial, ANewGameCallsFirstWithNoOneTurnedThenSetsUpKakek) {
    Tutor u;
    const glm::quat facing = u.kakek.transform.rotation();
    EXPECT_TRUE(u.tm.dialogPertamaKali);
    EXPECT_FALSE(u.kit.active());
    u.t.seconds(1.05);
    ASSERT_TRUE(u.kit.active());
    EXPECT_TRUE(u.shown("/Canvas/Dialog"));
    EXPECT_FALSE(u.shown("/Canvas/Hud"));
    EXPECT_EQ(u.t.gv->namaNpc, "");
    EXPECT_EQ(u.handler.rotasiKePlayer.get(), nullptr);
    const float jam = u.t.gv->jamFloat;

    u.talkThrough();
    EXPECT_FALSE(u.kit.active());
    EXPECT_EQ(u.kakek.transform.rotation(), facing);  // the call turned no one
    EXPECT_EQ(u.tm.langkahAktif(), 0);
    EXPECT_TRUE(u.kakek.activeSelf());
    EXPECT_FLOAT_EQ(u.kakek.get<eng::Animator>()->getFloat("Speed"), Tutorial0::kSpeedMelambai);
    EXPECT_TRUE(u.outlined(u.kakek));
    EXPECT_EQ(u.banner(), "Temui Kakek di depan toko");
    // Within 5 s of the call's end (step 2, done early, asked for the panel during the call).
    u.t.seconds(5.1);
    EXPECT_TRUE(u.shown("/Canvas/PanelTutorial"));
    EXPECT_TRUE(u.tm.belomComplete);
    EXPECT_FLOAT_EQ(u.t.gv->jamFloat, jam);  // the clock waits while a step is open
}

TEST(Tutorial, KakeksTalkEndsStepZeroAndHeFacesAsBeforeThenGoes) {
    Tutor u(-1, true);  // the first call already made: step 0 is set up
    u.t.seconds(5.2);
    u.tm.CloseTutorial();
    const glm::quat facing = u.kakek.transform.rotation();
    u.t.s.audio().clearEvents();

    u.t.one<Tutorial0>().DialogDenganKakek();
    ASSERT_TRUE(u.kit.active());
    EXPECT_EQ(u.t.gv->namaNpc, "Kakek");
    EXPECT_NE(u.kakek.transform.rotation(), facing);  // turned to the player
    EXPECT_FLOAT_EQ(u.kakek.get<eng::Animator>()->getFloat("Speed"), 5.0f);
    EXPECT_FALSE(u.outlined(u.kakek));

    u.talkThrough();
    EXPECT_TRUE(u.tm.stepDone(0));
    EXPECT_EQ(u.kakek.transform.rotation(), facing);
    EXPECT_FLOAT_EQ(u.kakek.get<eng::Animator>()->getFloat("Speed"), 0.0f);
    EXPECT_EQ(u.count(u.t.oneShots(), "tutor"), 1);
    u.t.seconds(0.1);
    EXPECT_EQ(u.count(u.t.entries(), "Tutorial Berhasil"), 1);
    EXPECT_EQ(u.tm.langkahAktif(), 1);
    EXPECT_TRUE(u.outlined(*u.t.s.findByName("Halte Bis")));
    u.t.seconds(2.8);
    EXPECT_TRUE(u.kakek.activeSelf());
    u.t.seconds(0.2);
    EXPECT_FALSE(u.kakek.activeSelf());
}

TEST(Tutorial, ASaveWithStepsZeroToFourDoneSetsUpFiveAndOpensThePanelTwoSecondsIn) {
    Tutor u(4);
    EXPECT_EQ(u.tm.langkahAktif(), 5);
    EXPECT_EQ(u.banner(), u.tm.step(5)->detailTutorial.penjelasanSingkat);
    EXPECT_FALSE(u.kakek.activeSelf());  // his talk is long over
    for (int i = 0; i < TutorialManager::kStepCount; ++i)
        EXPECT_EQ(u.tm.ceklis[static_cast<std::size_t>(i)]->object().activeSelf(), i <= 4) << i;
    u.t.seconds(1.9);
    EXPECT_FALSE(u.shown("/Canvas/PanelTutorial"));
    u.t.seconds(0.2);
    EXPECT_TRUE(u.shown("/Canvas/PanelTutorial"));
}

TEST(Tutorial, AnAuctionWonDuringStepOneTicksFourAndStepOneComesBack) {
    Tutor u(0);
    u.t.seconds(2.1);
    u.tm.CloseTutorial();
    u.t.s.audio().clearEvents();
    u.t.one<MekanikLelang>().tutorial4->Complete();
    EXPECT_TRUE(u.tm.stepDone(4));
    EXPECT_EQ(u.tm.langkahAktif(), 1);
    EXPECT_EQ(u.banner(), u.tm.step(1)->detailTutorial.penjelasanSingkat);
    EXPECT_EQ(u.count(u.t.oneShots(), "tutor"), 1);
    u.t.seconds(1.9);
    EXPECT_EQ(u.count(u.t.entries(), "Tutorial Berhasil"), 1);
    EXPECT_FALSE(u.shown("/Canvas/PanelTutorial"));
    u.t.seconds(0.2);
    EXPECT_TRUE(u.shown("/Canvas/PanelTutorial"));
    EXPECT_TRUE(u.tm.ceklis[4]->object().activeSelf());
    EXPECT_FALSE(u.tm.ceklis[1]->object().activeSelf());

    // Again: a step already done says nothing.
    u.tm.CloseTutorial();
    u.t.seconds(2.5);
    u.t.s.audio().clearEvents();
    u.t.one<MekanikLelang>().tutorial4->Complete();
    u.t.seconds(2.5);
    EXPECT_EQ(u.count(u.t.oneShots(), "tutor"), 0);
    EXPECT_EQ(u.count(u.t.entries(), "Tutorial Berhasil"), 0);
    EXPECT_FALSE(u.shown("/Canvas/PanelTutorial"));
}

TEST(Tutorial, TheBannerOpensTheLowestStepNotDoneWhateverTheListShows) {
    Tutor u(2);
    u.tm.progressTutorial[6] = true;
    u.t.seconds(2.1);
    u.tm.ButtonSelected(9);
    EXPECT_EQ(u.tm.textTutorialBesar->text, u.tm.step(9)->detailTutorial.penjelasanDetail);
    u.tm.CloseTutorial();
    EXPECT_FALSE(u.shown("/Canvas/PanelTutorial"));
    ASSERT_TRUE(u.t.at("/Canvas/Hud/TutorialKecil").get<eng::Button>()->click());
    EXPECT_TRUE(u.shown("/Canvas/PanelTutorial"));
    EXPECT_EQ(u.tm.textTutorialBesar->text, u.tm.step(3)->detailTutorial.penjelasanDetail);
    EXPECT_EQ(u.tm.videoPlayer->clip(), u.tm.step(3)->detailTutorial.videoClip);
}

TEST(Tutorial, WithEveryStepDoneTheClockIsBackAndNothingIsSetUp) {
    Tutor u(15);
    EXPECT_FALSE(u.tm.belomComplete);
    EXPECT_FALSE(u.shown("/Canvas/Hud/TutorialKecil"));
    for (const char* p : {"/Canvas/Hud/PanelWaktu", "/Canvas/Hud/TextWaktu", "/Canvas/Hud/TextHari"}) EXPECT_TRUE(u.shown(p)) << p;
    const float jam = u.t.gv->jamFloat;
    u.t.seconds(6.0);
    EXPECT_FALSE(u.shown("/Canvas/PanelTutorial"));
    EXPECT_FALSE(u.kit.active());
    EXPECT_GT(u.t.gv->jamFloat, jam);
}

TEST(Tutorial, WhileAStepIsOpenTheBannerStandsInForTheClockAndTheClockWaits) {
    Tutor u(3);
    EXPECT_TRUE(u.shown("/Canvas/Hud/TutorialKecil"));
    for (const char* p : {"/Canvas/Hud/PanelWaktu", "/Canvas/Hud/TextWaktu", "/Canvas/Hud/TextHari"}) EXPECT_FALSE(u.shown(p)) << p;
    u.t.seconds(2.1);
    u.tm.CloseTutorial();
    const float jam = u.t.gv->jamFloat;
    u.t.seconds(10.0);
    EXPECT_FLOAT_EQ(u.t.gv->jamFloat, jam);
}

// A step that comes done while the first call is still being read (the shop starts clean)
// leaves the call on screen: its panel waits until the call is over.
TEST(Tutorial, AStepDoneDuringTheFirstCallDoesNotCloseIt) {
    Tutor u;
    u.t.seconds(1.1);
    ASSERT_TRUE(u.kit.active());
    EXPECT_TRUE(u.tm.stepDone(2));  // clean and fresh from the start
    u.t.seconds(8.0);
    EXPECT_TRUE(u.kit.active());
    EXPECT_TRUE(u.shown("/Canvas/Dialog"));
    EXPECT_FALSE(u.shown("/Canvas/PanelTutorial"));
    u.talkThrough();
    EXPECT_FALSE(u.handler.dalamDialog());
    u.t.seconds(5.5);
    EXPECT_TRUE(u.shown("/Canvas/PanelTutorial"));
}

}  // namespace
}  // namespace lapak::test
