// The auction screen on the HUD and the mechanic's wiring in the real town: every reference
// set, the screen between the HUD and the fade, and its pieces inside the canvas and clear of
// each other on a phone and on a desktop.
#include <gtest/gtest.h>

#include <string>

#include "content/TownBuilders.h"
#include "engine/ui/Widgets.h"
#include "game/auction/HudLelang.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/apps/InterstitialAdController.h"
#include "game/auction/MekanikFixture.h"
#include "game/player/PlayerController.h"

namespace lapak {
namespace {

TEST(MekanikHud, MechanicWiredOnSistem) {
    test::Town t;
    MekanikLelang& m = t.one<MekanikLelang>();
    EXPECT_EQ(MekanikLelang::instance, &m);
    EXPECT_EQ(m.object().name, "Sistem");
    EXPECT_EQ(m.gameVariable.get(), t.gv);
    EXPECT_EQ(m.platformManager.get(), &t.one<PlatformManager>());
    EXPECT_EQ(m.audioManager.get(), &t.one<AudioManager>());
    EXPECT_EQ(m.interstitialAdController.get(), &t.one<InterstitialAdController>());
    EXPECT_EQ(m.playerController.get(), &t.one<PlayerController>());
    EXPECT_EQ(m.player.get(), &m.playerController->object());
    EXPECT_EQ(m.uiTidur.get(), &t.at("/Canvas/Fade"));
    EXPECT_EQ(m.canvasGroupTidur.get(), t.at("/Canvas/Fade").get<eng::CanvasGroup>());
    EXPECT_EQ(m.panelLelang.get(), &t.at("/Canvas/Lelang"));
    for (const eng::Ref<eng::SceneObject>* part : {&m.panelCountDown, &m.panelMekanik, &m.panelMenang, &m.panelKalah,
                                                   &m.objTextCountDown}) {
        ASSERT_TRUE(*part);
        EXPECT_EQ((*part)->path().rfind("/Canvas/Lelang/", 0), 0u) << (*part)->path();
    }
    for (const eng::RefBase* r : std::initializer_list<const eng::RefBase*>{
             &m.buttonBid10, &m.buttonBid20, &m.buttonMenyerah, &m.sliderWaktu, &m.textCountDown, &m.textButtonBid10,
             &m.textButtonBid20, &m.textWaktu, &m.textPemenang, &m.textHargaSekarang, &m.textExp})
        EXPECT_NE(r->target(), nullptr);
    EXPECT_FALSE(m.panelLelang->activeSelf());
    EXPECT_FALSE(m.panelMenang->activeSelf());
    EXPECT_FALSE(m.panelKalah->activeSelf());
    // Over the HUD and the level-up panel, under the fade that opens and closes the auction.
    EXPECT_LT(m.panelLelang->siblingIndex(), t.at("/Canvas/Fade").siblingIndex());
    EXPECT_GT(m.panelLelang->siblingIndex(), t.at("/Canvas/Hud").siblingIndex());
    // The play pieces put away during the auction.
    std::vector<std::string> hidden;
    for (std::size_t i = 0; i < m.listUiHide.size(); ++i) hidden.push_back(m.listUiHide[i]->path());
    EXPECT_EQ(hidden, (std::vector<std::string>{"/Canvas/Hud/PanelLevel", "/Canvas/Hud/PanelKebutuhan", "/Canvas/Hud/Hotbar",
                                                "/Player/Kepala/Kamera/Tangan", "/Canvas/Hud/PanelToko",
                                                "/Player/Kepala/Kamera/Tangan/TanganKiri"}));
}

TEST(MekanikHud, PhoneSchemeHidesTheTouchControlsToo) {
    SceneOptions phone;
    phone.android = true;
    test::Town t(true, phone);
    const MekanikLelang& m = t.one<MekanikLelang>();
    ASSERT_EQ(m.listUiHide.size(), 7u);
    EXPECT_EQ(m.listUiHide[2], &t.at("/Canvas/TouchControls"));
}

TEST(MekanikHud, ButtonsPlayTheHudClick) {
    test::Lelang t;
    Gudang& g = t.ready(1);
    t.toBidding(g);
    t.s.audio().clearEvents();
    ASSERT_TRUE(t.m->buttonBid10->click());
    EXPECT_EQ(t.cues({"button"}), std::vector<std::string>{"button"});
}

TEST(MekanikHud, LaidOutInsideThePhoneAndTheDesktopScreen) {
    // The canvas keeps 720 units of height and fits the width: 800x480 gives 1200 units.
    for (const float width : {1200.0f, 1280.0f}) {
        SCOPED_TRACE(width);
        test::Town t;
        t.at("/Canvas").get<eng::Canvas>()->size.x = width;
        const eng::UiRect screen{0.0f, 0.0f, width, 720.0f};
        auto inside = [&](const std::string& path) {
            const eng::UiRect r = t.at(path).get<eng::RectTransform>()->worldRect();
            EXPECT_TRUE(r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.w && r.y + r.h <= screen.h)
                << path << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            return r;
        };
        const std::string bid = "/Canvas/Lelang/Mekanik/PanelBid/";
        for (const char* part : {"ButtonBid10", "ButtonBid20", "ButtonMenyerah", "TextWaktu", "Track"})
            inside(bid + part);
        const eng::UiRect b10 = inside(bid + "ButtonBid10"), b20 = inside(bid + "ButtonBid20");
        const eng::UiRect give = inside(bid + "ButtonMenyerah");
        EXPECT_LE(b10.x + b10.w, b20.x);
        EXPECT_LE(b20.x + b20.w + 40.0f, give.x);  // giving up is never a slip of the thumb from a bid
        const eng::UiRect info = inside("/Canvas/Lelang/Mekanik/InfoHarga");
        const eng::UiRect strip = t.at("/Canvas/Hud/panelPemberitahuan").get<eng::RectTransform>()->worldRect();
        EXPECT_GE(info.y, strip.y + strip.h);  // "uang kamu kurang" stays readable
        EXPECT_LE(info.y + info.h, 720.0f * 0.4f);  // the stage in the middle stays in view
        const eng::UiRect band = inside("/Canvas/Lelang/Mekanik/PanelBid");
        EXPECT_GE(band.y, 720.0f * 0.65f);
        for (const char* result : {"Menang", "Kalah"}) {
            const std::string card = std::string("/Canvas/Lelang/") + result + "/Kartu/";
            inside(card + "ButtonTutup");
            inside(card + "TextJudul");
        }
        inside("/Canvas/Lelang/CountDown/TeksCountDown");
    }
}

}  // namespace
}  // namespace lapak
