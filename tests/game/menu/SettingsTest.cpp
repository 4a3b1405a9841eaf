/*
 * Drives the settings panel through its sliders, toggles and tabs and reads the outcome back from
 * the saved game values, the labels and the objects they switch. A change in a widget has to reach
 * the saved value at once, and a saved value has to reach the widget at the start, clamped to what
 * the slider can show. The last test follows the Escape key from the title menu into play, where
 * it is allowed to open the panel.
 */
#include <gtest/gtest.h>

#include <string>

#include "../core/TownFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Settings.h"

namespace lapak::test {
namespace {

TEST(Settings, LabelsArePercentOfTheMaximumWithTwoDigitsAndSecondsForTheSave) {
    struct Case {
        float value, max;
        const char* text;
    } cases[] = {{0.5f, 1.0f, "50%"}, {0.05f, 1.0f, "05%"}, {0.0f, 1.0f, "00%"}, {1.0f, 1.0f, "100%"},
                 {1.5f, 3.0f, "50%"}, {0.004f, 1.0f, "00%"}, {0.996f, 1.0f, "100%"}, {1.0f, 0.0f, "00%"}};
    // The share is rounded to a whole percent and padded to two digits: 0.004 gives 0.4 and so
    // "00%", 0.996 gives 99.6 and so "100%". A maximum of 0 reads "00%" instead of dividing by it.
    for (const auto& c : cases) EXPECT_EQ(Settings::persen(c.value, c.max), c.text) << c.value << "/" << c.max;

    Town t;
    auto& set = t.one<Settings>();
    set.sliderSave->setValue(120.0f);
    EXPECT_EQ(set.textSave->text, "120 detik");
    EXPECT_FLOAT_EQ(t.gv->waktuSave, 120.0f);
    set.sliderFx->setValue(0.05f);
    EXPECT_EQ(set.textFx->text, "05%");
}

TEST(Settings, SavedValuesOutsideTheSlidersAreClampedAndWrittenBack) {
    // Not started yet, so the values below are in place before the first step, as a loaded save's
    // would be.
    Town t(false);
    t.gv->sensitivitas = 9.0f;  // a save from a build with a longer slider
    t.gv->musik = 4.0f;
    t.gv->renderScale = 0.1f;
    t.gv->grafik = 2;
    t.gv->postProcess = false;
    t.s.step();
    auto& set = t.one<Settings>();
    // The clamped value goes back into the saved data as well; otherwise slider and game would
    // disagree until the slider is next moved.
    EXPECT_FLOAT_EQ(t.gv->sensitivitas, set.sliderSensitivitas->maxValue());
    EXPECT_FLOAT_EQ(t.gv->musik, 1.0f);
    EXPECT_FLOAT_EQ(t.gv->renderScale, set.sliderRender->minValue());
    EXPECT_TRUE(set.toggleHigh->isOn());
    EXPECT_FALSE(set.toggleMed->isOn());
    EXPECT_EQ(t.gv->grafik, 2);
    EXPECT_FALSE(set.postProcess->activeSelf());
    EXPECT_EQ(set.textSensitivitas->text, "100%");
}

TEST(Settings, EveryChangeIsAppliedAtOnce) {
    Town t;
    auto& set = t.one<Settings>();
    set.toggleLow->setIsOn(true);
    EXPECT_EQ(t.gv->grafik, 0);
    // Switching one quality on has to switch the others off, since the saved value is a single
    // number.
    EXPECT_FALSE(set.toggleMed->isOn());  // one group
    set.togglePostProccess->setIsOn(false);
    EXPECT_FALSE(t.gv->postProcess);
    EXPECT_FALSE(set.postProcess->activeSelf());
    set.togglePostProccess->setIsOn(true);
    EXPECT_TRUE(set.postProcess->activeSelf());
    set.sliderMusik->setValue(0.25f);
    EXPECT_FLOAT_EQ(t.one<AudioManager>().musicBg->volume(), 0.25f);
    set.sliderSensitivitas->setValue(2.0f);
    EXPECT_FLOAT_EQ(t.gv->sensitivitas, 2.0f);
    set.sliderRender->setValue(0.75f);
    EXPECT_FLOAT_EQ(t.gv->renderScale, 0.75f);
    EXPECT_EQ(set.textRenderScale->text, "75%");
}

TEST(Settings, TabsShowOnePageAndEscapeOpensThePanelOnlyInPlay) {
    SceneOptions intro;
    // With the intro running the town begins on its way to the title menu, which the Escape check
    // needs.
    intro.skipIntro = false;
    Town t(true, intro);
    auto& set = t.one<Settings>();
    for (int page = 0; page < 4; ++page) {
        set.GantiNav(page);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(set.content[static_cast<std::size_t>(i)]->activeSelf(), i == page);
            EXPECT_EQ(set.listImageButtonNav[static_cast<std::size_t>(i)]->color, i == page ? set.colorSelected : set.colorNormal);
        }
    }
    set.GantiNav(9);  // no such page: every page hidden, nothing else
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(set.content[static_cast<std::size_t>(i)]->activeSelf());

    // One full press, held for a frame and released for a frame, so that the next call counts as a
    // new press and not as a key still held.
    auto escape = [&t] {
        t.s.input().setKey("Escape", true);
        t.s.step();
        t.s.input().setKey("Escape", false);
        t.s.step();
    };
    // Not on the title menu: closing would let the player loose behind it.
    t.seconds(8.0);
    escape();
    EXPECT_FALSE(set.panelUi->activeSelf());

    t.gv->namaPemain = "Sari";
    t.one<MainMenu>().buttonMulai->click();
    // With a name already set the start skips the name panel and takes about 8 s to reach play;
    // before that Escape would be refused.
    t.seconds(8.5);
    escape();
    EXPECT_TRUE(set.panelUi->activeSelf());
    // The panel is registered as the open interface, not just made visible.
    EXPECT_EQ(t.one<PlatformManager>().ui.get(), set.panelUi.get());
    set.buttonTutup->click();
    EXPECT_FALSE(set.panelUi->activeSelf());
}

}  // namespace
}  // namespace lapak::test
