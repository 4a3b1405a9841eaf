#include <gtest/gtest.h>

#include <string>

#include "../core/TownFixture.h"
#include "engine/Tween.h"
#include "game/menu/MainMenu.h"

namespace lapak::test {
namespace {

SceneOptions withIntro(bool android = false) {
    SceneOptions o;
    o.skipIntro = false;
    o.skipTutorial = false;
    o.android = android;
    return o;
}

struct Menu : Town {
    MainMenu& menu;
    explicit Menu(bool android = false, const std::string& nama = "")
        : Town(false, withIntro(android)), menu(*s.findObjectOfType<MainMenu>()) {
        gv->namaPemain = nama;
        s.step();
    }
    bool shown(eng::SceneObject* o) const { return o && o->activeInHierarchy(); }
    eng::Input& input() { return s.input(); }
    // From the first frame to the menu, 7 s in.
    void toMenu() { seconds(7.2); }
};

TEST(MainMenu, TheIntroRunsSplashThenMenuThenFreesThePointer) {
    Menu m;
    EXPECT_TRUE(m.shown(m.menu.panelScreenSaver.get()));
    EXPECT_FALSE(m.shown(m.menu.panelGameplay.get()));
    EXPECT_FALSE(m.gv->canMove);
    EXPECT_TRUE(m.input().cursorLocked);
    m.seconds(2.0);
    EXPECT_NEAR(m.menu.canvasGroupSplash->alpha, 0.5f, 0.03f);  // a linear 4 s fade
    // Start does nothing before the menu shows: its button is not bound yet.
    m.menu.buttonMulai->click();
    m.seconds(4.7);  // 6.7 s
    EXPECT_TRUE(m.shown(m.menu.panelScreenSaver.get()));
    EXPECT_FALSE(m.shown(m.menu.panelMenu.get()));
    m.seconds(0.5);  // 7.2 s
    EXPECT_FALSE(m.shown(m.menu.panelScreenSaver.get()));
    EXPECT_TRUE(m.shown(m.menu.panelMenu.get()));
    EXPECT_EQ(m.menu.tahap(), MainMenu::Tahap::Menu);
    EXPECT_NEAR(glm::distance(m.menu.player->transform.position(), m.menu.posisiMenu->transform.position()), 0.0f, 0.3f);
    EXPECT_TRUE(m.input().cursorLocked);
    m.seconds(1.6);  // 8.8 s
    EXPECT_TRUE(m.input().cursorLocked);
    m.seconds(0.4);  // 9.2 s
    EXPECT_FALSE(m.input().cursorLocked);
    EXPECT_TRUE(m.input().cursorVisible);
    // The title pulses and the prompt blinks.
    EXPECT_GT(m.s.tweens().countFor(m.menu.titleMenu.get()), 0);
    EXPECT_GT(m.s.tweens().countFor(m.menu.canvasGroupTextMulai.get()), 0);
}

TEST(MainMenu, NamesAreCheckedAsTyped) {
    struct Case {
        std::string nama;
        bool ok;
    } cases[] = {
        {"Budi Santos", true},    // 11
        {"Budi Santoso", false},  // 12
        {"", false},
        {"   ", true},                          // blanks as typed
        {"Ani \xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},  // 4 + three pairs = 10
        {"Ani \xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false},  // 12
        {"\xC3\x89lodie Wij", true},  // 11 with an accented letter of two bytes
    };
    for (const auto& c : cases) {
        Menu m;
        m.toMenu();
        m.menu.buttonMulai->click();
        ASSERT_TRUE(m.shown(m.menu.panelNama.get())) << c.nama;
        EXPECT_FALSE(m.menu.buttonMulai->enabled());
        m.menu.inputFieldNama->setText(c.nama);
        m.menu.buttonSimpan->click();
        m.seconds(1.0);
        if (c.ok) {
            EXPECT_EQ(m.gv->namaPemain, c.nama);
            EXPECT_EQ(m.menu.tahap(), MainMenu::Tahap::Mulai) << c.nama;
            EXPECT_FALSE(m.shown(m.menu.panelNama.get()));
            continue;
        }
        EXPECT_EQ(m.gv->namaPemain, "") << c.nama;
        EXPECT_NEAR(m.menu.imageInput->color.g, 0.0f, 0.02f) << c.nama;  // red
        EXPECT_EQ(m.menu.inputFieldNama->text(), c.nama);
        m.seconds(1.05);  // 2 s: cleared and back to white over a second
        EXPECT_EQ(m.menu.inputFieldNama->text(), "");
        EXPECT_TRUE(m.menu.inputFieldNama->focused);
        m.seconds(1.0);
        EXPECT_NEAR(m.menu.imageInput->color.g, 1.0f, 0.02f);
        EXPECT_EQ(m.menu.tahap(), MainMenu::Tahap::Nama);
    }
}

TEST(MainMenu, AReturningPlayerFadesStraightBackToWhereTheSaveLeftThem) {
    Menu m(false, "Sari");
    const glm::vec3 saved = m.menu.player->transform.position();
    m.toMenu();
    m.seconds(2.0);
    m.menu.buttonMulai->click();
    EXPECT_FALSE(m.shown(m.menu.panelNama.get()));
    EXPECT_FALSE(m.menu.characterController->enabled());
    m.seconds(3.05);  // the screen black, the player back, the HUD up
    EXPECT_NEAR(glm::distance(m.menu.player->transform.position(), saved), 0.0f, 0.3f);
    EXPECT_TRUE(m.shown(m.menu.panelGameplay.get()));
    EXPECT_FALSE(m.shown(m.menu.panelMenu.get()));
    EXPECT_EQ(m.s.tweens().countFor(m.menu.titleMenu.get()), 0);
    EXPECT_FALSE(m.gv->canMove);
    m.seconds(3.0);  // 6 s: the tutorial, control and the pointer
    EXPECT_TRUE(m.gv->canMove);
    EXPECT_TRUE(m.input().cursorLocked);
    EXPECT_FALSE(m.input().cursorVisible);
    EXPECT_TRUE(m.one<TutorialManager>().dialogPertamaKali);  // the first conversation is on its way
    EXPECT_FALSE(m.menu.characterController->enabled());
    m.seconds(2.0);  // 8 s: playing
    EXPECT_TRUE(m.menu.characterController->enabled());
    EXPECT_FALSE(m.shown(m.menu.panelTidur.get()));
    EXPECT_EQ(m.menu.tahap(), MainMenu::Tahap::Main);
    // Nothing leads back to the menu.
    m.menu.buttonMulai->click();
    m.menu.CekNama();
    EXPECT_EQ(m.menu.tahap(), MainMenu::Tahap::Main);
}

TEST(MainMenu, OnThePhoneThePointerIsNeverLockedAfterTheStart) {
    Menu m(true, "Sari");
    EXPECT_EQ(m.menu.buttonKeluar.get(), nullptr);  // no quitting key on a phone
    m.toMenu();
    m.seconds(2.0);
    m.menu.buttonMulai->click();
    for (int i = 0; i < 10; ++i) {
        m.seconds(1.0);
        EXPECT_FALSE(m.input().cursorLocked) << i;
    }
    EXPECT_EQ(m.menu.tahap(), MainMenu::Tahap::Main);
}

TEST(MainMenu, TheCashLabelIsNotLeftHalfWayByTheStartStoppingEveryTween) {
    Menu m(false, "Sari");
    m.toMenu();
    m.menu.buttonMulai->click();
    // Two changes close together: the second pop-up's label tween (2.6 s to 3.6 s) starts from
    // the first one's half-way text and is stopped at 3 s with every other tween.
    m.seconds(1.2);
    m.one<Uang>().TambahUang(14.7f);
    m.seconds(0.4);
    m.one<Uang>().TambahUang(1000.0f);
    m.seconds(2.5);
    EXPECT_EQ(m.text("/Canvas/Hud/TextUang"), UangConverter::ConvertUang(m.gv->uangPemain));
}

TEST(MainMenu, SkipIntroPlaysAtOnce) {
    Town t;  // the tests' scene skips the intro
    auto& menu = t.one<MainMenu>();
    EXPECT_EQ(menu.tahap(), MainMenu::Tahap::Main);
    EXPECT_FALSE(menu.panelScreenSaver->activeSelf());
    EXPECT_TRUE(menu.panelGameplay->activeSelf());
    EXPECT_TRUE(t.gv->canMove);
    EXPECT_FALSE(t.one<TutorialManager>().berjalan());  // the tutorial not started
    EXPECT_FALSE(t.one<TutorialManager>().belomComplete);
}

}  // namespace
}  // namespace lapak::test
