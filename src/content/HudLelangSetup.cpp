#include "content/TownBuilders.h"
#include "engine/ui/Widgets.h"
#include "game/auction/HudLelang.h"

#include <string>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/apps/InterstitialAdController.h"
#include "game/auction/Gudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/auction/NpcLelang.h"
#include "game/auction/TukangLelang.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;

const glm::vec2 kTopLeft{0.0f, 0.0f}, kTop{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 1.0f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
// The result card is solid: the price and buttons under it must not read through.
const glm::vec4 kCard{kPanel.r, kPanel.g, kPanel.b, 1.0f};
const glm::vec4 kCreamSoft{kCream.r, kCream.g, kCream.b, 0.72f};

// The HUD's play pieces that have no use while the player stands at an auction: the level and
// needs panels and, on phones, the walking stick and the action buttons.
const char* const kUiHide[] = {"/Canvas/Hud/PanelLevel", "/Canvas/Hud/PanelKebutuhan", "/Canvas/TouchControls"};

eng::SceneObject& stretched(eng::Scene& scene, const std::string& name, eng::SceneObject& parent) {
    auto& o = node(scene, name, parent);
    rectOf(o).stretch();
    return o;
}

eng::Image& box(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, glm::vec4 color, float radius, glm::vec2 pivot) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, pivot);
    return hudkit::image(o, color, radius);
}

eng::Text& label(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color, bool bold,
                 glm::vec2 pivot, eng::TextAlign align = eng::TextAlign::Center) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, pivot);
    return hudkit::text(o, text, fontSize, align, color, bold);
}

// A pressable rounded key with its label filling it; clicks sound like the HUD's other buttons.
struct Key {
    eng::Button* button = nullptr;
    eng::Text* text = nullptr;
};
Key key(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
        glm::vec2 size, glm::vec4 color, const std::string& text, float fontSize, AudioManager* audio) {
    auto& img = box(scene, name, parent, anchor, pos, size, color, kRadius, anchor);
    img.raycastTarget = true;
    auto& t = label(scene, "Text", img.object(), kTopLeft, {}, {}, text, fontSize, kInk, true, kTopLeft);
    rectOf(t.object()).stretch(6.0f);
    auto& b = img.object().add<eng::Button>();
    eng::Ref<AudioManager> sound = audio;
    b.onClick.add([sound] {
        if (sound) sound->PlayFx("button");
    });
    return {&b, &t};
}

// The big centred countdown: a dark plate behind the text so it reads over the bright yard.
void countdown(eng::Scene& scene, eng::SceneObject& lelang, MekanikLelang& m) {
    auto& part = stretched(scene, "CountDown", lelang);
    auto& plate = box(scene, "TeksCountDown", part, kCentre, {0.0f, -40.0f}, {840.0f, 180.0f}, kPanel, 28.0f, kCentre);
    auto& text = label(scene, "Text", plate.object(), kTopLeft, {}, {}, "", 72.0f, kAmber, true, kTopLeft);
    rectOf(text.object()).stretch();
    m.panelCountDown = &part;
    m.objTextCountDown = &plate.object();
    m.textCountDown = &text;
}

// The bidding part: the price and leader at the top, under the message strip; the clock and the
// three buttons in one band at the bottom, clear of the stage in the middle of the view.
void bidding(eng::Scene& scene, eng::SceneObject& lelang, MekanikLelang& m, AudioManager* audio) {
    auto& part = stretched(scene, "Mekanik", lelang);
    m.panelMekanik = &part;

    // Narrow, so the rivals' name tags on either side of it stay in view.
    auto& info = box(scene, "InfoHarga", part, kTop, {0.0f, kMargin + 72.0f}, {430.0f, 138.0f}, kPanel, kRadius, kTop);
    eng::SceneObject& i = info.object();
    label(scene, "Judul", i, kTop, {0.0f, 10.0f}, {400.0f, 24.0f}, "HARGA SEKARANG", 18.0f, kCreamSoft, true, kTop);
    m.textHargaSekarang = &label(scene, "TextHargaSekarang", i, kTop, {0.0f, 34.0f}, {400.0f, 56.0f}, "0 Rz", 48.0f,
                                 kAmber, true, kTop);
    box(scene, "Garis", i, kTop, {0.0f, 94.0f}, {360.0f, 2.0f}, kCreamSoft * glm::vec4(1, 1, 1, 0.4f), 1.0f, kTop);
    m.textPemenang = &label(scene, "TextPemenang", i, kTop, {0.0f, 100.0f}, {400.0f, 32.0f}, "Bid tertinggi : ", 24.0f,
                            kCream, false, kTop);

    const glm::vec2 bandSize{1100.0f, 182.0f};
    auto& band = box(scene, "PanelBid", part, kBottom, {0.0f, -kMargin}, bandSize, kPanel, kRadius, kBottom);
    eng::SceneObject& b = band.object();
    box(scene, "Track", b, kTopLeft, {24.0f, 26.0f}, {920.0f, 18.0f}, kShadow, 9.0f, kTopLeft);
    auto& fill = box(scene, "FillWaktu", b, kTopLeft, {24.0f, 26.0f}, {920.0f, 18.0f}, kAmber, 9.0f, kTopLeft);
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.fillAmount = 1.0f;
    auto& slider = fill.object().add<eng::Slider>();
    slider.interactable = false;
    slider.setEnabled(false);
    slider.setRange(0.0f, 10.0f);
    slider.setValueWithoutNotify(10.0f);
    m.sliderWaktu = &slider;
    m.textWaktu = &label(scene, "TextWaktu", b, kTopLeft, {956.0f, 8.0f}, {120.0f, 54.0f}, "10s", 38.0f, kCream, true,
                         kTopLeft, eng::TextAlign::Right);

    const glm::vec2 keySize{330.0f, 100.0f};
    const Key bid10 = key(scene, "ButtonBid10", b, kTopLeft, {24.0f, 64.0f}, keySize, kAmber, "Bid\n0 Rz", 28.0f, audio);
    const Key bid20 = key(scene, "ButtonBid20", b, kTopLeft, {370.0f, 64.0f}, keySize, kAmber, "Bid\n0 Rz", 28.0f, audio);
    const Key menyerah = key(scene, "ButtonMenyerah", b, {1.0f, 0.0f}, {-24.0f, 64.0f}, {300.0f, 100.0f}, kLoss,
                             "Menyerah", 32.0f, audio);
    m.buttonBid10 = bid10.button;
    m.textButtonBid10 = bid10.text;
    m.buttonBid20 = bid20.button;
    m.textButtonBid20 = bid20.text;
    m.buttonMenyerah = menyerah.button;

    auto& mirror = b.add<HudLelang>();
    mirror.slider = &slider;
    mirror.fill = &fill;
    mirror.textWaktu = m.textWaktu.get();
    mirror.colorFill = kAmber;
    mirror.colorHampir = kLoss;
    mirror.colorText = kCream;
}

// A result panel: the screen dimmed (it also covers the bid buttons, which stay live), a card
// with a round badge that fills in, the title, one line under it and the close key.
struct Result {
    eng::SceneObject* panel = nullptr;
    eng::Text* line = nullptr;
};
Result result(eng::Scene& scene, eng::SceneObject& lelang, const std::string& name, glm::vec4 accent,
              const std::string& mark, const std::string& title, const std::string& sub, MekanikLelang& m,
              AudioManager* audio) {
    auto& panel = stretched(scene, name, lelang);
    auto& dim = panel.add<eng::Image>();
    dim.color = kDim;  // catches the pointer: nothing under it can be pressed

    auto& card = box(scene, "Kartu", panel, kCentre, {0.0f, 0.0f}, {470.0f, 420.0f}, kCard, kRadius, kCentre);
    eng::SceneObject& c = card.object();
    box(scene, "Lencana", c, kTop, {0.0f, 26.0f}, {140.0f, 140.0f}, kShadow, 70.0f, kTop);
    auto& fill = box(scene, "Fill", c, kTop, {0.0f, 26.0f}, {140.0f, 140.0f}, accent, 70.0f, kTop);
    fill.fillMethod = eng::FillMethod::Radial360;
    rectOf(label(scene, "Tanda", fill.object(), kTopLeft, {}, {}, mark, 84.0f, kInk, true, kTopLeft).object()).stretch();
    label(scene, "TextJudul", c, kTop, {0.0f, 178.0f}, {430.0f, 52.0f}, title, 44.0f, accent, true, kTop);
    label(scene, "TextKeterangan", c, kTop, {0.0f, 232.0f}, {430.0f, 30.0f}, sub, 22.0f, kCreamSoft, false, kTop);
    eng::Text& line = label(scene, "TextExp", c, kTop, {0.0f, 266.0f}, {430.0f, 40.0f}, "", 32.0f, kGain, true, kTop);

    const Key tutup = key(scene, "ButtonTutup", c, kBottom, {0.0f, -22.0f}, {220.0f, 64.0f}, kAmber, "Lanjut", 28.0f,
                          audio);
    eng::Ref<MekanikLelang> mekanik = &m;
    tutup.button->onClick.add([mekanik] {
        if (mekanik) mekanik->TutupLelang();
    });
    panel.setActive(false);
    return {&panel, &line};
}

}  // namespace

void buildHudLelang(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem || !w.hud.canvas) return;
    auto& m = w.sistem->add<MekanikLelang>();
    m.tutorial4 = w.tutorialManager ? w.tutorialManager->step(4) : nullptr;
    AudioManager* audio = w.audioManager;

    // Over the HUD, under the fade screen that closes the auction.
    auto& lelang = stretched(scene, "Lelang", *w.hud.canvas);
    if (w.fade) lelang.setSiblingIndex(w.fade->siblingIndex());
    countdown(scene, lelang, m);
    bidding(scene, lelang, m, audio);
    const Result menang = result(scene, lelang, "Menang", kAmber, "\xE2\x9C\x93", "MENANG!", "Gudang ini jadi milikmu",
                                 m, audio);
    const Result kalah = result(scene, lelang, "Kalah", kLoss, "\xC3\x97", "KALAH", "Gudang jatuh ke penawar lain", m,
                                audio);
    lelang.setActive(false);

    m.panelLelang = &lelang;
    m.panelMenang = menang.panel;
    m.panelKalah = kalah.panel;
    m.textExp = menang.line;
    m.interstitialAdController = w.interstitialAdController;
    m.gameVariable = w.gameVariable;
    m.platformManager = w.platformManager;
    m.audioManager = w.audioManager;
    m.pemberitahuanSistem = w.pemberitahuanSistem;
    m.uang = w.uang;
    m.levelPemain = w.levelPemain;
    m.makanDanMinum = w.makanDanMinum;
    w.mekanikLelang = &m;
    // The warehouses and their rivals, built before the mechanic, call it.
    for (TownWarehouse& wh : w.town.warehouses) {
        if (Gudang* g = wh.gudang ? wh.gudang->get<Gudang>() : nullptr) g->mekanikLelang = &m;
        for (eng::SceneObject* npc : wh.npcLelang) {
            if (NpcLelang* rival = npc ? npc->get<NpcLelang>() : nullptr) {
                rival->mekanikLelang = &m;
                rival->gameVariable = w.gameVariable;
            }
        }
    }
    m.player = w.town.player;
    m.playerController = dynamic_cast<PlayerController*>(w.town.playerController);
    m.uiTidur = w.fade;
    m.canvasGroupTidur = w.fade ? w.fade->get<eng::CanvasGroup>() : nullptr;
    for (const char* path : kUiHide)
        if (eng::SceneObject* o = scene.findPath(path)) m.listUiHide.push_back(o);
}

}  // namespace lapak
