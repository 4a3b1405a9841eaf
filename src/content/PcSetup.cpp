// The shop computer's desktop ("/Canvas/PanelPc"): the applied wallpaper behind a grid of app
// icons, a taskbar with the clock and the power key, and one window per app; the computer and
// its apps on "Sistem" with every reference wired.
#include <string>

#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/PcPictures.h"
#include "content/PcSetup.h"
#include "content/SkillSetup.h"
#include "content/TownBuilders.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"
#include "engine/ui/Widgets.h"
#include "game/apps/BankApp.h"
#include "game/apps/NamaToko.h"
#include "game/apps/Pc.h"
#include "game/core/UangConverter.h"
#include "game/day/JendelaBerita.h"
#include "game/player/RaycastMaster.h"

namespace lapak {

namespace {

using namespace panelkit;
using namespace theme;
using hudkit::node;
using hudkit::rectOf;
using glm::vec4;

const vec4 kBezel{0.07f, 0.07f, 0.08f, 1.0f};
const vec4 kBar{0.05f, 0.05f, 0.06f, 0.86f};
// Takes the theme's colour but sets its own opacity, so a change of theme carries over to the
// windows.
const vec4 kWindow{kPanel.r, kPanel.g, kPanel.b, 0.97f};
const vec4 kCreamSoft{kCream.r, kCream.g, kCream.b, 0.72f};
// pcIcon picks from these by slot number modulo 7, so keep that number equal to the count here.
const vec4 kIconTiles[] = {{0.20f, 0.50f, 0.85f, 1}, {0.15f, 0.60f, 0.40f, 1}, {0.85f, 0.45f, 0.20f, 1},
                           {0.55f, 0.30f, 0.80f, 1}, {0.15f, 0.60f, 0.65f, 1}, {0.90f, 0.70f, 0.10f, 1},
                           {0.85f, 0.25f, 0.35f, 1}};

}  // namespace

// Builds a hidden window with a title bar and a close key, and enters it in the Pc's list. Needs
// the screen, pc, audio and windowCentreX that buildPcDesktop fills in. The caller puts the app's
// content into the returned window and opens it by the returned index.
PcApp pcWindow(eng::Scene& scene, PcDesktop& d, const std::string& name, const std::string& title, glm::vec2 size) {
    // The shift to the right clears the icons: on the 916 wide screen a 560 wide window centred
    // 120 off the middle starts at 298, and the second icon column ends at 244.
    auto& win = box(scene, name, *d.screen, kCentre, {d.windowCentreX, -20.0f}, size, kWindow, kRadius, kCentre);
    win.raycastTarget = true;
    auto& bar = box(scene, "Judul", win.object(), kTopLeft, {0.0f, 0.0f}, {size.x, 52.0f}, kAmber, kRadius, kTopLeft);
    // The title ends 70 short of the bar's right end, which leaves room for the close key.
    label(scene, "Text", bar.object(), kTopLeft, {20.0f, 0.0f}, {size.x - 90.0f, 52.0f}, title, 26.0f, kInk, true,
          kTopLeft, eng::TextAlign::Left);
    const Key tutup = key(scene, "ButtonTutup", bar.object(), {1.0f, 0.5f}, {-8.0f, 0.0f}, {40.0f, 40.0f}, kLoss,
                          "\xC3\x97", 28.0f, d.audio);
    Pc* pc = d.pc;
    tutup.button->onClick.add(*pc, [pc] { pc->TutupApp(); });
    win.object().setActive(false);
    PcApp app;
    app.window = &win.object();
    // The size before the push is the position the window is about to get: 0 for the first, 1 for
    // the next. BukaApp is called with this number, so reordering the list would make icons open
    // the wrong window.
    app.index = static_cast<int>(pc->listApp.size());
    pc->listApp.push_back(app.window);
    return app;
}

// Adds an icon in the next free slot and returns its button, to which the caller adds the action.
// The slot follows the order of calls, so moving a call moves its icon and changes its tile
// colour.
eng::Button& pcIcon(eng::Scene& scene, PcDesktop& d, const std::string& name, const char* sprite, const std::string& caption) {
    const int k = d.icons++;
    const glm::vec2 cell{116.0f, 120.0f};
    // Fills columns from the top, four icons each: k = 5 is column 1, row 1, at (140, 144). The
    // fourth row ends at 496, above the taskbar, which starts at 588.
    const glm::vec2 at{24.0f + cell.x * static_cast<float>(k / 4), 24.0f + cell.y * static_cast<float>(k % 4)};
    auto& o = node(scene, name, *d.screen);
    rectOf(o).place(kTopLeft, at, {cell.x - 12.0f, cell.y - 8.0f}, kTopLeft);
    // The faint backing covers the whole slot, so the caption is part of the target as well as the
    // tile.
    auto& hit = hudkit::image(o, vec4(0.0f, 0.0f, 0.0f, 0.22f), 12.0f);
    hit.raycastTarget = true;
    auto& tile = box(scene, "Ubin", o, kTop, {0.0f, 8.0f}, {68.0f, 68.0f}, kIconTiles[k % 7], 16.0f, kTop);
    auto& pic = node(scene, "Gambar", tile.object());
    rectOf(pic).stretch(10.0f);
    hudkit::image(pic, vec4(1.0f), 0.0f, sprite);
    label(scene, "Text", o, kBottom, {0.0f, -4.0f}, {cell.x - 12.0f, 26.0f}, caption, 15.0f, kCream, true, kBottom);
    auto& b = o.add<eng::Button>();
    // The handler outlives this call and the caller's PcDesktop, so it holds its own reference
    // instead of d, and tests it at each click.
    eng::Ref<AudioManager> sound = d.audio;
    b.onClick.add([sound] {
        if (sound) sound->PlayFx("button");
    });
    return b;
}

// Builds the empty desktop and the Pc component, and returns the pointers the app builders share.
// It uses w.sistem and w.hud.canvas unchecked; buildPc tests both first.
PcDesktop buildPcDesktop(eng::Scene& scene, TownWiring& w) {
    PcDesktop d;
    // Registers the makers before the images below ask for pictures by name.
    pcpictures::addPictures();
    auto& panel = node(scene, "PanelPc", *w.hud.canvas);
    rectOf(panel).stretch();
    // Takes the fade's place among the canvas's children, which moves the fade one later, so it
    // still draws over the computer.
    if (w.fade) panel.setSiblingIndex(w.fade->siblingIndex());
    panel.add<eng::Image>().color = vec4(0.0f, 0.0f, 0.0f, 0.7f);
    // Lets the dark backdrop catch the pointer across the whole canvas, so clicks beside the
    // monitor do not pass to what lies under it.
    panel.get<eng::Image>()->raycastTarget = true;

    // The monitor: a bezel round the screen, the wallpaper filling the screen.
    auto& bezel = box(scene, "Monitor", panel, kCentre, {0.0f, 0.0f}, {940.0f, 660.0f}, kBezel, 22.0f, kCentre);
    auto& screen = node(scene, "Layar", bezel.object());
    // An inset of 12 on each side of 940 x 660 leaves 916 x 636. The taskbar's width of 916 is
    // written out, so change it along with these.
    rectOf(screen).stretch(12.0f);
    d.wallpaper = &hudkit::image(screen, vec4(1.0f), 10.0f, pcpictures::wallpaperName(0));
    d.screen = &screen;

    // The taskbar: the system's name, the clock and the power key that leaves the computer.
    auto& bar = box(scene, "Taskbar", screen, kBottom, {0.0f, 0.0f}, {916.0f, 48.0f}, kBar, 10.0f, kBottom);
    label(scene, "TextOs", bar.object(), kLeft, {18.0f, 0.0f}, {300.0f, 40.0f}, "LapakOS", 22.0f, kAmber, true, kLeft,
          eng::TextAlign::Left);
    // The time is a starting text; the label goes to the Pc below as textJam.
    auto& jam = label(scene, "TextJam", bar.object(), kRight, {-150.0f, 0.0f}, {110.0f, 40.0f}, "07:00", 24.0f, kCream,
                      true, kRight, eng::TextAlign::Right);
    const Key off = key(scene, "ButtonMatikan", bar.object(), kRight, {-8.0f, 0.0f}, {130.0f, 36.0f}, kLoss, "Matikan",
                        20.0f, w.audioManager);
    eng::Ref<PlatformManager> panels = w.platformManager;
    // Leaving goes through the platform manager rather than the Pc. The reference is copied into
    // the handler and tested at the click, so without a manager the key does nothing.
    off.button->onClick.add([panels] {
        if (panels) panels->TutupUi();
    });

    auto& pc = w.sistem->add<Pc>();
    pc.gameVariable = w.gameVariable;
    pc.platformManager = w.platformManager;
    pc.panelPc = &panel;
    pc.textJam = &jam;
    pc.textJamWaktu = w.hud.textWaktu;
    // pcWindow reads pc and audio from here, so they must be set before the first app is added.
    d.pc = &pc;
    d.audio = w.audioManager;
    d.windowCentreX = 120.0f;
    // Hidden once everything is in place; the computer starts closed.
    panel.setActive(false);
    return d;
}

// Adds the apps in the order their icons appear, then hands the results to w. Without the system
// object or the canvas it returns before making anything, and w keeps its earlier values.
void buildPc(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem || !w.hud.canvas) return;
    PcDesktop d = buildPcDesktop(scene, w);
    Pc& pc = *d.pc;

    // The news: its own window, opened in place of the desktop.
    eng::Ref<JendelaBerita> berita = w.sistem->get<JendelaBerita>();
    pcIcon(scene, d, "IkonBerita", pcpictures::kIcons[0], "Berita").onClick.add(pc, [berita] {
        if (berita) berita->Buka();
    });

    // The bank: the balance the buyers' transfers fill.
    const PcApp bankWin = pcWindow(scene, d, "AppBank", "BANK ABC", {560.0f, 300.0f});
    label(scene, "TextLabel", *bankWin.window, kTopLeft, {28.0f, 76.0f}, {500.0f, 28.0f}, "Saldo rekening kamu", 20.0f,
          kCreamSoft, false, kTopLeft, eng::TextAlign::Left);
    auto& saldo = label(scene, "TextSaldo", *bankWin.window, kTopLeft, {28.0f, 110.0f}, {500.0f, 64.0f}, "0 Rz", 52.0f,
                        kGain, true, kTopLeft, eng::TextAlign::Left);
    label(scene, "TextCatatan", *bankWin.window, kTopLeft, {28.0f, 190.0f}, {504.0f, 56.0f},
          "Pembayaran transfer dari pembeli masuk ke sini.\nTarik tunai di Bank ABC.", 18.0f, kCreamSoft, false,
          kTopLeft, eng::TextAlign::TopLeft);
    auto& bank = w.sistem->add<BankApp>();
    // Read at this moment, so the converter's Instance must be set before the computer is built.
    bank.uangConverter = UangConverter::Instance;
    bank.gameVariable = w.gameVariable;
    bank.textSaldo = &saldo;
    BankApp* bankApp = &bank;
    // Refresh comes before opening so that the window appears with the current balance. The index
    // is copied because bankWin ends with this function; pc refers to the component, which does
    // not.
    pcIcon(scene, d, "IkonBank", pcpictures::kIcons[1], "Bank").onClick.add(pc, [&pc, bankApp, i = bankWin.index] {
        bankApp->Refresh();
        pc.BukaApp(i);
    });

    // The rename: the current name, the field, the price and the key.
    const PcApp namaWin = pcWindow(scene, d, "AppNamaToko", "NAMA TOKO", {560.0f, 360.0f});
    label(scene, "TextLabel", *namaWin.window, kTopLeft, {28.0f, 72.0f}, {500.0f, 26.0f}, "Nama toko sekarang", 20.0f,
          kCreamSoft, false, kTopLeft, eng::TextAlign::Left);
    auto& sekarang = label(scene, "TextNamaToko", *namaWin.window, kTopLeft, {28.0f, 100.0f}, {504.0f, 48.0f}, "",
                           36.0f, kAmber, true, kTopLeft, eng::TextAlign::Left);
    auto& back = box(scene, "InputNama", *namaWin.window, kTopLeft, {28.0f, 168.0f}, {504.0f, 56.0f},
                     vec4(0.96f, 0.93f, 0.86f, 1.0f), 10.0f, kTopLeft);
    auto& field = node(scene, "InputField", back.object());
    rectOf(field).stretch(8.0f);
    auto& input = field.add<eng::TextInput>();
    input.placeholder = "nama baru (huruf saja, maks 12)";
    field.add<eng::PointerEvents>();
    // The price is taken from NamaToko's own constant, so the label cannot drift from it, but the
    // text is made once, at build time.
    label(scene, "TextHarga", *namaWin.window, kTopLeft, {28.0f, 236.0f}, {300.0f, 30.0f},
          "biaya " + UangConverter::ConvertUang(NamaToko::kHarga), 20.0f, kCreamSoft, false, kTopLeft,
          eng::TextAlign::Left);
    // No action is added here; the button is handed to NamaToko below, together with the field and
    // the label.
    const Key gunakan = key(scene, "ButtonGunakan", *namaWin.window, {1.0f, 1.0f}, {-28.0f, -24.0f}, {200.0f, 56.0f},
                            kAmber, "GUNAKAN", 24.0f, w.audioManager);
    auto& nama = w.sistem->add<NamaToko>();
    nama.namaToko = &sekarang;
    nama.inputFieldNamaToko = &input;
    nama.buttonGunakan = gunakan.button;
    nama.gameVariable = w.gameVariable;
    nama.uang = w.uang;
    nama.pemberitahuanSistem = w.pemberitahuanSistem;
    nama.audioManager = w.audioManager;
    pcIcon(scene, d, "IkonNama", pcpictures::kIcons[2], "Nama Toko").onClick.add(pc, [&pc, i = namaWin.index] {
        pc.BukaApp(i);
    });

    // The upgrades: the thirteen skill cards in their three groups.
    buildSkills(scene, w, d);

    // The name on a plate over the shop's sign, read from the street.
    if (w.town.papanToko) {
        auto& root = node(scene, "NamaTokoPapan", *w.hud.canvas);
        // Under every panel, just above the characters' name tags.
        root.setSiblingIndex(1);
        // The root has no size of its own: it is the point that follows the sign, and the plate
        // hangs on it.
        rectOf(root).sizeDelta = {0.0f, 0.0f};
        auto& follow = root.add<eng::WorldLabel>();
        follow.target = w.town.papanToko;
        follow.offset = {0.0f, 1.25f, 0.0f};
        follow.camera = w.town.camera;
        follow.maxDistance = 14.0f;
        follow.hideWhenBlocked = true;  // not through the shop's front wall from inside
        auto& plate = node(scene, "Plat", root);
        // With y growing downward, the pivot (0.5, 1.0) is the plate's bottom middle, so the plate
        // stands above the followed point.
        rectOf(plate).place({0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 34.0f}, {0.5f, 1.0f});
        hudkit::image(plate, vec4(0.12f, 0.08f, 0.05f, 0.85f), 8.0f);
        follow.content = &plate;
        auto& t = node(scene, "Text", plate);
        rectOf(t).stretch(4.0f);
        auto& onPlate = hudkit::text(t, "", 20.0f, eng::TextAlign::Center, kAmber, true);
        onPlate.shrinkToFit = true;  // twelve wide letters and "TOKO " stay on the plate
        // Joins the list of labels NamaToko holds for the name; the text stays empty until
        // something fills it.
        nama.labelNamaToko.push_back(&onPlate);
    }
    w.pc = &pc;
    w.namaToko = &nama;
    // Copied after the icons above were added, so its icon count already includes them. An earlier
    // copy would give a later icon a slot that is taken.
    w.pcDesktop = d;
    // The player's raycaster must exist by now to receive the Pc; if none is found, this step is
    // skipped.
    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) ray->pc = &pc;
}

}  // namespace lapak
