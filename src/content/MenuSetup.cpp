/*
 * Puts the title together over a town that is already built and hands its parts to one MainMenu
 * component on w.sistem. buildMainMenu first passes on what the wiring holds (player, gameplay
 * panels, fade), then makes the viewpoint, the title panel with the name panel inside it, and the
 * splash last. Later siblings on the canvas cover earlier ones, so this order decides what lies on
 * top. Gameplay objects are looked up by their path under the canvas, so the HUD has to exist
 * first.
 */
#include "content/MenuSetup.h"

#include <string>

#include "content/Hud.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/Town.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/menu/MainMenu.h"
#include "game/player/PlayerController.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;
using namespace panelkit;

// Across the street from the shop, the whole front in view, looking a little up at the sign.
const glm::vec3 kMenuSpot{1.5f, 0.2f, 15.8f};
constexpr float kMenuPitch = 7.0f;

// Our studio's mark: an amber tile of four pixels, one missing, and the studio's name.
void studioMark(eng::Scene& scene, eng::SceneObject& parent) {
    auto& tile = box(scene, "Tanda", parent, kCentre, {0.0f, -60.0f}, {150.0f, 150.0f}, kAmber, 28.0f, kCentre);
    // Cell centres lie (44 + 10) / 2 = 27 from the tile's centre on both axes, so a cell spans 5
    // to 49 and neighbours stand 10 apart; the 150 tile leaves 26 around them. The corner {1, 1},
    // lower right as y grows downwards, is the one left out.
    const float cell = 44.0f, gap = 10.0f;
    const glm::vec2 at[] = {{-1, -1}, {1, -1}, {-1, 1}};
    for (const glm::vec2& a : at)
        box(scene, "Piksel", tile.object(), kCentre, a * ((cell + gap) * 0.5f), {cell, cell}, kInk, 6.0f, kCentre);
    label(scene, "NamaStudio", parent, kCentre, {0.0f, 70.0f}, {700.0f, 60.0f}, "KEDAI PIKSEL", 46.0f, kCream, true, kCentre);
    label(scene, "Persembahan", parent, kCentre, {0.0f, 118.0f}, {700.0f, 36.0f}, "mempersembahkan", 24.0f, kAmber, false,
          kCentre);
}

struct NamePanel {
    eng::SceneObject* panel = nullptr;
    eng::TextInput* input = nullptr;
    eng::Image* frame = nullptr;
    eng::Button* simpan = nullptr;
    eng::Button* lewati = nullptr;
};

// Builds the panel hidden and returns pointers to the parts MainMenu drives; the scene keeps the
// objects. The skip key hangs on the panel, not on the card: its centre is 160 (half the card) +
// 16 (gap) + 24 (half the key) = 200 below the middle, so a change of the card's height must be
// carried over there.
NamePanel namePanel(eng::Scene& scene, eng::SceneObject& menu, AudioManager* audio) {
    NamePanel out;
    auto& panel = node(scene, "PanelNama", menu);
    rectOf(panel).stretch();
    panel.add<eng::Image>().color = glm::vec4(0.0f, 0.0f, 0.0f, 0.55f);
    auto& card = box(scene, "Kartu", panel, kCentre, {0.0f, 0.0f}, {560.0f, 320.0f},
                     glm::vec4(kPanel.r, kPanel.g, kPanel.b, 1.0f), kRadius, kCentre);
    label(scene, "Judul", card.object(), kTop, {0.0f, 28.0f}, {500.0f, 48.0f}, "Siapa namamu?", 36.0f, kCream, true, kTop);
    label(scene, "Petunjuk", card.object(), kTop, {0.0f, 80.0f}, {500.0f, 30.0f}, "paling banyak 11 huruf", 22.0f, kAmber,
          false, kTop);
    out.frame = &box(scene, "ImageInput", card.object(), kTop, {0.0f, 128.0f}, {440.0f, 66.0f}, glm::vec4(1.0f), 12.0f, kTop);
    auto& field = node(scene, "InputFieldNama", out.frame->object());
    // Inset by 5 so a rim of the white frame stays visible round the field; MainMenu gets that
    // frame as imageInput.
    rectOf(field).stretch(5.0f);
    out.input = &field.add<eng::TextInput>();
    out.input->placeholder = "nama kamu";
    field.add<eng::PointerEvents>();
    out.simpan = &pressKey(scene, "ButtonSimpan", card.object(), kBottom, {0.0f, -28.0f}, {220.0f, 64.0f}, kAmber, "Simpan",
                           28.0f, audio);
    // A quiet second way on, for players who know the game: the name is kept, the lessons not.
    auto lewati = key(scene, "ButtonLewatiTutorial", panel, kCentre, {0.0f, 160.0f + 16.0f + 24.0f},
                      {260.0f, 48.0f}, glm::vec4(1.0f, 1.0f, 1.0f, 0.12f), "lewati tutorial", 22.0f, audio);
    // key() gives a bold label in kInk, meant for a bright key; this one is only 12 percent white
    // over the dimmed view, so its text turns cream and plain.
    lewati.text->color = kCream;
    lewati.text->bold = false;
    out.lewati = lewati.button;
    panel.setActive(false);
    out.panel = &panel;
    return out;
}

}  // namespace

// w.hud.canvas and w.sistem are dereferenced without a check and must be set. The fade, the touch
// controls and the hands are optional and skipped when absent.
MainMenu& buildMainMenu(eng::Scene& scene, TownWiring& w, const MenuOptions& options) {
    eng::SceneObject& canvas = *w.hud.canvas;
    auto& menu = w.sistem->add<MainMenu>();
    menu.gameVariable = w.gameVariable;
    menu.tutorialManager = w.tutorialManager;
    menu.skipIntro = options.skipIntro;
    menu.skipTutorial = options.skipTutorial;
    menu.tutorialSelesai = options.tutorialSelesai;
    menu.player = w.town.player;
    menu.characterController = w.town.characterController;
    // The wiring holds the controller under a more general type; if it is no PlayerController,
    // playerView keeps its default.
    if (auto* pc = dynamic_cast<PlayerController*>(w.town.playerController)) menu.playerView = pc;
    menu.panelGameplay = canvas.find("Hud");
    menu.textNamaToko = canvas.find("Hud/PanelToko/TextNamaToko");
    if (eng::SceneObject* touch = canvas.find("TouchControls")) menu.panelGameplayLain.push_back(touch);
    // The first-person hands would reach into the title's view.
    if (eng::SceneObject* eye = w.town.playerCamera)
        for (const char* hand : {"Tangan", "TanganKiri"})
            if (eng::SceneObject* o = eye->find(hand)) menu.panelGameplayLain.push_back(o);
    if (w.fade) {
        menu.panelTidur = w.fade;
        menu.canvasGroupTidur = w.fade->get<eng::CanvasGroup>();
    }

    // The viewpoint, beside the town's other marks.
    eng::SceneObject* townRoot = w.town.posisiPertama ? w.town.posisiPertama->parent() : w.town.root;
    // kMenuSpot is local to the parent chosen above: the one posisiPertama hangs under, or the
    // town's root without it. Moving that parent moves the viewpoint too.
    auto& spot = scene.create("Posisi Menu", townRoot);
    spot.transform.localPosition = kMenuSpot;
    spot.transform.setLocalEulerAngles({kMenuPitch, 4.0f, 0.0f});
    menu.posisiMenu = &spot;

    // The title menu, under the fade screen.
    auto& panel = node(scene, "Menu", canvas);
    rectOf(panel).stretch();
    // Taking the fade's own index puts the menu just before it, so the fade still covers the menu.
    // Without this the new panel would stay last and lie on top.
    if (w.fade) panel.setSiblingIndex(w.fade->siblingIndex());
    auto& title = node(scene, "TitleMenu", panel);
    // The pivot is the centre, so 150 is where the middle sits: the 200 tall block runs from 50 to
    // 250 below the top edge.
    rectOf(title).place(kTop, {0.0f, 150.0f}, {760.0f, 200.0f}, kCentre);
    // Made before the amber text, so it is drawn behind it, 6 right and 8 down.
    auto& shadow = label(scene, "Bayangan", title, kTopLeft, {6.0f, 8.0f}, {760.0f, 170.0f}, "LAPAK", 150.0f, kInk, true, kTopLeft);
    shadow.color.a = 0.8f;
    label(scene, "Judul", title, kTopLeft, {0.0f, 0.0f}, {760.0f, 170.0f}, "LAPAK", 150.0f, kAmber, true, kTopLeft);
    label(scene, "Slogan", title, kTopLeft, {0.0f, 170.0f}, {760.0f, 36.0f}, "toko barang bekas di ujung jalan", 26.0f, kCream,
          false, kTopLeft);
    menu.titleMenu = &title;

    const bool desktop = !options.android;
    menu.buttonMulai = &pressKey(scene, "ButtonMulai", panel, kBottom, {0.0f, -112.0f}, {300.0f, 78.0f}, kAmber, "MULAI",
                                 36.0f, w.audioManager);
    auto& prompt = label(scene, "TextMulai", panel, kBottom, {0.0f, -52.0f}, {600.0f, 40.0f}, "tekan untuk mulai", 28.0f,
                         kCream, true, kBottom);
    menu.canvasGroupTextMulai = &prompt.object().add<eng::CanvasGroup>();
    // The group lets the prompt fade on its own; it must not take the pointer, as it is only
    // words.
    menu.canvasGroupTextMulai->blocksRaycasts = false;
    // On Android there is no quit key and buttonKeluar keeps its default, so code using it has to
    // allow for that.
    if (desktop) {
        auto keluar = key(scene, "ButtonKeluar", panel, {1.0f, 1.0f}, {-kMargin, -kMargin}, {170.0f, 58.0f},
                          glm::vec4(kCream.r, kCream.g, kCream.b, 0.9f), "Keluar", 26.0f, w.audioManager);
        menu.buttonKeluar = keluar.button;
    }
    // Built after the title's keys and under the same panel, so it covers them when shown. It is
    // hidden on its own as well, so showing the menu does not bring it up.
    const NamePanel nama = namePanel(scene, panel, w.audioManager);
    menu.panelNama = nama.panel;
    menu.inputFieldNama = nama.input;
    menu.imageInput = nama.frame;
    menu.buttonSimpan = nama.simpan;
    menu.buttonLewatiTutorial = nama.lewati;
    panel.setActive(false);
    menu.panelMenu = &panel;

    // The splash covers everything, the fade screen too.
    auto& splash = node(scene, "ScreenSaver", canvas);
    rectOf(splash).stretch();
    splash.add<eng::Image>().color = kSplashBack;
    auto& mark = node(scene, "Splash", splash);
    rectOf(mark).stretch();
    // The group sits on the mark, not on the splash itself: changing its alpha fades the studio's
    // name while the solid backdrop goes on hiding the town.
    menu.canvasGroupSplash = &mark.add<eng::CanvasGroup>();
    menu.canvasGroupSplash->alpha = 0.0f;
    studioMark(scene, mark);
    // With skipIntro the splash is still built, only inactive, so panelScreenSaver points at a
    // real object either way.
    splash.setActive(!options.skipIntro);
    menu.panelScreenSaver = &splash;
    return menu;
}

}  // namespace lapak
