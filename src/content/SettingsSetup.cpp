/*
 * Builds the settings panel and the folded top menu as scene objects, and hands their widgets to
 * two components on w.sistem, Settings and MenuButtonAtas. The helpers make one row or page each,
 * placed from the top left of its parent. buildSettings returns the Settings it filled, and
 * buildTopMenu takes its panelUi from it, so the settings must be built first. Apart from the
 * tabs, no click is wired here: the components get pointers to the keys, sliders and toggles.
 */
#include "content/SettingsSetup.h"

#include <string>

#include "content/Hud.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/PostProcess.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/menu/AnimasiButotn.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuButtonAtas.h"
#include "game/save/SaveSistem.h"
#include "game/menu/Settings.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;
using namespace panelkit;

// The tabs and pages are laid out from this size, but the columns of sliderRow are fixed numbers
// that fit a width of 760.
const glm::vec2 kCard{760.0f, 500.0f};
constexpr float kRowX = 48.0f;

// One row of a page: its name on the left, a slider across, the value's label on the right.
eng::Slider& sliderRow(eng::Scene& scene, eng::SceneObject& page, const std::string& name, const std::string& caption,
                       float y, float min, float max, bool whole, eng::Text*& value) {
    // The three columns run 48 to 284, 296 to 578 and 592 to 712, so the value ends 48 units from
    // the card's right edge, the same margin as kRowX on the left.
    label(scene, "Label" + name, page, kTopLeft, {kRowX, y}, {236.0f, 44.0f}, caption, 24.0f, kCream, true, kTopLeft,
          eng::TextAlign::Left);
    auto& bar = node(scene, "Slider" + name, page);
    rectOf(bar).place(kTopLeft, {kRowX + 248.0f, y + 6.0f}, {282.0f, 32.0f}, kTopLeft);
    auto& s = bar.add<eng::Slider>();
    s.setRange(min, max);
    s.wholeNumbers = whole;
    // Overwrites the caller's pointer with this row's value label, which starts empty. The caller
    // has to store it before building the next row with the same variable.
    value = &label(scene, "Text" + name, page, kTopLeft, {kRowX + 544.0f, y}, {120.0f, 44.0f}, "", 26.0f, kAmber, true,
                   kTopLeft, eng::TextAlign::Right);
    return s;
}

// The caption starts 52 units right of the box. With the quality toggles 150 apart, that leaves 98
// units before the next box begins, so keep those captions short.
eng::Toggle& toggleRow(eng::Scene& scene, eng::SceneObject& page, const std::string& name, const std::string& caption,
                       glm::vec2 at) {
    auto& box = node(scene, name, page);
    rectOf(box).place(kTopLeft, at, {40.0f, 40.0f}, kTopLeft);
    auto& t = box.add<eng::Toggle>();
    label(scene, "Label" + name, page, kTopLeft, at + glm::vec2(52.0f, 0.0f), {150.0f, 40.0f}, caption, 24.0f, kCream, false,
          kTopLeft, eng::TextAlign::Left);
    return t;
}

// A page spans the card's full width, so kRowX means the same on it as on the card. It runs from
// 150 to 420 in height, below the tabs, and all the pages share that one rect.
eng::SceneObject& page(eng::Scene& scene, eng::SceneObject& card, const std::string& name) {
    auto& p = node(scene, name, card);
    rectOf(p).place(kTopLeft, {0.0f, 150.0f}, {kCard.x, kCard.y - 230.0f}, kTopLeft);
    return p;
}

}  // namespace

// Needs w.sistem and w.hud.canvas to be set, since both are dereferenced unchecked. The Settings
// it returns is a component of w.sistem.
Settings& buildSettings(eng::Scene& scene, TownWiring& w, MainMenu* menu, bool android) {
    auto& set = w.sistem->add<Settings>();
    set.gameVariable = w.gameVariable;
    set.audioManager = w.audioManager;
    set.platformManager = w.platformManager;
    set.mainMenu = menu;

    // The screen effect's volume: the renderer grades the picture while it is active.
    auto& volume = scene.create("PostProcess", w.sistem);
    volume.add<eng::PostProcessVolume>();
    // Settings gets the object that carries the volume, not the component.
    set.postProcess = &volume;

    const Card c = card(scene, "PanelPengaturan", *w.hud.canvas, w.fade, kCard);
    set.panelUi = c.panel;
    eng::SceneObject& k = *c.card;
    label(scene, "Judul", k, kTop, {0.0f, 22.0f}, {600.0f, 50.0f}, "PENGATURAN", 36.0f, kAmber, true, kTop);

    const char* tabs[] = {"Kontrol", "Suara", "Grafis", "Game"};
    // x0 centres the four tabs: (760 - 640 - 36) / 2 = 42, so they start at 42, 214, 386 and 558,
    // and the last ends at 718, again 42 from the edge.
    const float tabW = 160.0f, gap = 12.0f, x0 = (kCard.x - 4 * tabW - 3 * gap) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        eng::Button& tab = pressKey(scene, std::string("Tab") + tabs[i], k, kTopLeft, {x0 + i * (tabW + gap), 84.0f},
                                    {tabW, 50.0f}, kCream, tabs[i], 24.0f, w.audioManager);
        set.listImageButtonNav.push_back(tab.object().get<eng::Image>());
        Settings* s = &set;
        // The tab's number is captured by value, because the loop variable is gone by the time of
        // a click. GantiNav gets the same number as the tab's place in listImageButtonNav.
        tab.onClick.add(set, [s, i] { s->GantiNav(i); });
    }

    // Reused by every slider row below, so each row's label is copied into its own field straight
    // after the call.
    eng::Text* t = nullptr;
    auto& kontrol = page(scene, k, "PageKontrol");
    // The range starts at 0.1, so the slider can't bring the sensitivity down to zero.
    set.sliderSensitivitas = &sliderRow(scene, kontrol, "Sensitivitas", "Sensitivitas", 40.0f, 0.1f, 3.0f, false, t);
    set.textSensitivitas = t;

    auto& suara = page(scene, k, "PageSuara");
    set.sliderMusik = &sliderRow(scene, suara, "Musik", "Musik", 40.0f, 0.0f, 1.0f, false, t);
    set.textMusik = t;
    set.sliderFx = &sliderRow(scene, suara, "Fx", "Efek suara", 110.0f, 0.0f, 1.0f, false, t);
    set.textFx = t;

    auto& grafis = page(scene, k, "PageGrafis");
    label(scene, "LabelKualitas", grafis, kTopLeft, {kRowX, 20.0f}, {220.0f, 40.0f}, "Kualitas", 26.0f, kCream, true, kTopLeft,
          eng::TextAlign::Left);
    // The group sits on the page and joins only the three quality toggles. The screen effect's
    // toggle is left out of it, so it switches independently of the quality.
    auto& group = grafis.add<eng::ToggleGroup>();
    set.toggleGroup = &group;
    set.toggleLow = &toggleRow(scene, grafis, "ToggleLow", "Rendah", {kRowX + 230.0f, 20.0f});
    set.toggleMed = &toggleRow(scene, grafis, "ToggleMed", "Sedang", {kRowX + 380.0f, 20.0f});
    set.toggleHigh = &toggleRow(scene, grafis, "ToggleHigh", "Tinggi", {kRowX + 530.0f, 20.0f});
    for (eng::Toggle* tg : {set.toggleLow.get(), set.toggleMed.get(), set.toggleHigh.get()}) tg->group = &group;
    set.sliderRender = &sliderRow(scene, grafis, "RenderScale", "Skala render", 90.0f, 0.5f, 1.0f, false, t);
    set.textRenderScale = t;
    label(scene, "LabelPostProcess", grafis, kTopLeft, {kRowX, 160.0f}, {220.0f, 40.0f}, "Efek layar", 26.0f, kCream, true,
          kTopLeft, eng::TextAlign::Left);
    set.togglePostProccess = &toggleRow(scene, grafis, "TogglePostProcess", "Warna dan vinyet", {kRowX + 230.0f, 160.0f});

    auto& game = page(scene, k, "PageGame");
    // The only slider held to whole numbers; its lower end of 30 keeps zero out of reach.
    set.sliderSave = &sliderRow(scene, game, "Save", "Simpan otomatis", 40.0f, 30.0f, 600.0f, true, t);
    set.textSave = t;
    // On Android the quit key isn't made and buttonKeluar is not assigned, so code that uses it
    // must allow for that.
    if (!android) {
        auto keluar = key(scene, "ButtonKeluarGame", game, kTopLeft, {kRowX, 140.0f}, {260.0f, 56.0f}, kLoss, "Keluar Game",
                          24.0f, w.audioManager);
        set.buttonKeluar = keluar.button;
    }
    // Same order as the tabs array, so that tab i and content[i] belong together: 2 is Grafis in
    // both. Add or move a page in both places.
    for (eng::SceneObject* p : {&kontrol, &suara, &grafis, &game}) set.content.push_back(p);

    // A child of the card, not of a page, so it stays whichever page is shown.
    set.buttonTutup = &pressKey(scene, "ButtonTutup", k, kBottom, {0.0f, -24.0f}, {220.0f, 60.0f}, kAmber, "Tutup", 28.0f,
                                w.audioManager);
    return set;
}

}  // namespace lapak

namespace lapak {

// Builds nothing when the canvas or its "Hud" object is missing.
void buildTopMenu(eng::Scene& scene, TownWiring& w, Settings& settings) {
    eng::SceneObject* hud = w.hud.canvas ? w.hud.canvas->find("Hud") : nullptr;
    if (!hud) return;
    auto& root = node(scene, "MenuAtas", *hud);
    rectOf(root).place(kTopLeft, {kMargin + 252.0f, kMargin}, {250.0f, 260.0f}, kTopLeft);
    auto& menu = w.sistem->add<MenuButtonAtas>();
    menu.platformManager = w.platformManager;
    menu.panelPengaturan = settings.panelUi.get();
    // Looked up once, here; a SaveSistem added to w.sistem later would not reach the menu.
    menu.saveSistem = w.sistem->get<SaveSistem>();

    // Folded: a round key with three bars.
    auto& show = box(scene, "ObjShow", root, kTopLeft, {0.0f, 0.0f}, {64.0f, 64.0f}, kPanel, kRadius, kTopLeft);
    // The box itself takes the press. The bars drawn over it are taken out of the raycast, so that
    // they don't catch the press in its place.
    show.raycastTarget = true;
    for (int i = 0; i < 3; ++i)
        box(scene, "Garis", show.object(), kTop, {0.0f, 18.0f + i * 12.0f}, {30.0f, 5.0f}, kCream, 2.5f, kTop).raycastTarget = false;
    menu.buttonShow = &show.object().add<eng::Button>();
    show.object().add<AnimasiButotn>().audioManager = w.audioManager;
    menu.objShow = &show.object();

    // Unfolded: a card that unrolls downwards with its three keys and a key to fold it.
    auto& isi = box(scene, "ObjIsi", root, kTopLeft, {0.0f, 0.0f}, {250.0f, 260.0f}, glm::vec4(kPanel.r, kPanel.g, kPanel.b, 0.94f),
                    kRadius, kTopLeft);
    isi.fillMethod = eng::FillMethod::Vertical;
    isi.raycastTarget = true;
    menu.imageIsi = &isi;
    menu.objIsi = &isi.object();
    eng::SceneObject& card = isi.object();
    // The three wide keys below stand 62 apart, 52 high with a gap of 10, and the last ends at 242
    // of the card's 260.
    menu.buttonClose = &pressKey(scene, "ButtonClose", card, kTopLeft, {8.0f, 8.0f}, {48.0f, 48.0f}, kCream, "x", 26.0f,
                                 w.audioManager);
    menu.buttonPengaturan = &pressKey(scene, "ButtonPengaturan", card, kTopLeft, {12.0f, 66.0f}, {226.0f, 52.0f}, kAmber,
                                      "Pengaturan", 24.0f, w.audioManager);
    menu.buttonSave = &pressKey(scene, "ButtonSave", card, kTopLeft, {12.0f, 128.0f}, {226.0f, 52.0f}, kAmber, "Simpan",
                                24.0f, w.audioManager);
    menu.buttonReportBug = &pressKey(scene, "ButtonReportBug", card, kTopLeft, {12.0f, 190.0f}, {226.0f, 52.0f}, kCream,
                                     "Lapor masalah", 24.0f, w.audioManager);
    // The menu starts folded, with only the round key showing in the corner both share.
    card.setActive(false);
}

}  // namespace lapak
