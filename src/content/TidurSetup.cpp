// The bed's daily report and rating prompt on the HUD canvas, and Tidur on "Sistem" with every
// reference wired; the fade screen is the overlay the waking sequence darkens.
#include <algorithm>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "content/DataDir.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/TownBuilders.h"
#include "content/TownWiring.h"
#include "engine/FieldsJson.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Textures.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/auction/Gudang.h"
#include "game/day/BeritaApp.h"
#include "game/day/Tidur.h"
#include "game/player/RaycastMaster.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using namespace panelkit;
using namespace theme;

// The theme's cream at 72% opacity, for secondary text, the divider and the "Nanti" button.
const glm::vec4 kCreamSoft{kCream.r, kCream.g, kCream.b, 0.72f};
constexpr const char* kSpriteBulan = "BulanSabit";

// A white crescent moon (the image's colour tints it): a disc with an offset disc taken out.
eng::TextureImage crescent() {
    // Works in pixels: disc and bite are signed distances, negative inside each circle. The larger
    // of disc and -bite is negative only inside the disc and outside the bite. At (10, 32) they
    // give -6 and about -12.9, so d is -6 and the pixel is opaque; at (44, 24) -bite is 22 and it
    // is clear.
    return eng::paintTexture(64, 64, [](float u, float v) {
        const glm::vec2 p(u * 64.0f, v * 64.0f);
        const float disc = glm::length(p - glm::vec2(30.0f, 32.0f)) - 26.0f;
        const float bite = glm::length(p - glm::vec2(44.0f, 24.0f)) - 22.0f;
        const float d = std::max(disc, -bite);
        // Alpha is one half right on the outline and runs from full to none over one pixel, which
        // smooths the edge.
        return glm::vec4(1.0f, 1.0f, 1.0f, std::clamp(0.5f - d, 0.0f, 1.0f));
    }, false);
}

// One line of the report: its name on the left, the amount on the right.
eng::Text& row(eng::Scene& scene, const std::string& name, eng::SceneObject& card, float y, const std::string& title,
               float size, glm::vec4 color, bool bold) {
    // Both labels share `y`, which grows downwards from the card's top. `color` goes to the amount
    // alone and `bold` to the title alone.
    label(scene, "Label" + name, card, kTopLeft, {44.0f, y}, {220.0f, size + 12.0f}, title, size, kCream, bold, kTopLeft,
          eng::TextAlign::Left);
    // The amount starts empty; the returned reference is how Tidur gets hold of it.
    return label(scene, "Text" + name, card, {1.0f, 0.0f}, {-44.0f, y}, {260.0f, size + 12.0f}, "", size, color, true,
                 {1.0f, 0.0f}, eng::TextAlign::Right);
}

// Builds the contents inside the card but gives Tidur the enclosing panel. The crescent must
// already be registered under its sprite name when this runs.
void buildReport(eng::Scene& scene, TownWiring& w, Tidur& t) {
    const Card c = card(scene, "PanelHarian", *w.hud.canvas, w.fade, {540.0f, 480.0f});
    eng::SceneObject& k = *c.card;
    badgePicture(scene, k, kSpriteBulan, kAmber, 24.0f, 96.0f);
    label(scene, "TextJudul", k, kTop, {0.0f, 132.0f}, {500.0f, 44.0f}, "LAPORAN HARIAN", 36.0f, kAmber, true, kTop);
    label(scene, "TextKeterangan", k, kTop, {0.0f, 178.0f}, {500.0f, 28.0f}, "Selamat pagi! Ini catatan kemarin.", 20.0f,
          kCreamSoft, false, kTop);
    // A row is its text size plus 12 high, so this one covers 224 to 260 and the next starts at
    // 266.
    t.textPengeluaran = &row(scene, "Pengeluaran", k, 224.0f, "Pengeluaran", 24.0f, kLoss, false);
    t.textPendapatan = &row(scene, "Pendapatan", k, 266.0f, "Pendapatan", 24.0f, kGain, false);
    box(scene, "Garis", k, kTop, {0.0f, 312.0f}, {452.0f, 2.0f}, kCreamSoft * glm::vec4(1, 1, 1, 0.5f), 1.0f, kTop);
    t.textTotal = &row(scene, "Total", k, 324.0f, "Total", 30.0f, kCream, true);
    const Key lanjut = key(scene, "ButtonClose", k, kBottom, {0.0f, -24.0f}, {240.0f, 64.0f}, kAmber, "Lanjut", 28.0f,
                           w.audioManager);
    t.panelHarian = c.panel;
    t.buttonClose = lanjut.button;
}

// Fills the three fields Tidur needs for the rating prompt: the panel and its two buttons.
void buildPrompt(eng::Scene& scene, TownWiring& w, Tidur& t) {
    const Card c = card(scene, "PanelNilai", *w.hud.canvas, w.fade, {540.0f, 400.0f});
    eng::SceneObject& k = *c.card;
    badge(scene, k, "\xE2\x98\x85", kAmber, 24.0f, 96.0f);  // a star
    label(scene, "TextJudul", k, kTop, {0.0f, 132.0f}, {500.0f, 44.0f}, "Suka main Lapak?", 34.0f, kAmber, true, kTop);
    label(scene, "TextKeterangan", k, kTop, {0.0f, 180.0f}, {500.0f, 28.0f}, "Bantu kami dengan memberi nilai", 22.0f,
          kCreamSoft, false, kTop);
    label(scene, "TextKeterangan2", k, kTop, {0.0f, 210.0f}, {500.0f, 28.0f}, "di toko aplikasi. Terima kasih!", 22.0f,
          kCreamSoft, false, kTop);
    // The two keys hang from opposite bottom corners. On a card 540 wide they cover 32 to 252 and
    // 288 to 508, leaving a gap of 36.
    const Key nanti = key(scene, "ButtonTutup", k, {0.0f, 1.0f}, {32.0f, -28.0f}, {220.0f, 64.0f}, kCreamSoft, "Nanti",
                          26.0f, w.audioManager);
    const Key nilai = key(scene, "ButtonNilai", k, {1.0f, 1.0f}, {-32.0f, -28.0f}, {220.0f, 64.0f}, kAmber, "Beri Nilai",
                          26.0f, w.audioManager);
    t.panelNilai = c.panel;
    t.buttonTutup = nanti.button;
    t.buttonNilai = nilai.button;
}

}  // namespace

// Returns how many fields were applied, or 0 if the file or its "tidur" section can't be used.
// Each failure leaves Tidur's own defaults in place.
int loadLinksData(Tidur& tidur, const std::string& path) {
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error) || !doc.is_object()) {
        // An empty error means the file was read but its top level is not an object.
        eng::devlog().warn("designer data " + path + ": " + (error.empty() ? "not an object" : error) +
                           "; the links keep their built-in addresses");
        return 0;
    }
    // "uangGratis" is listed as known so that it raises no warning, though this function does not
    // read it.
    eng::warnUnknownKeys(doc, {"tidur", "uangGratis"}, "designer data " + path);
    const auto it = doc.find("tidur");
    // A missing section is allowed and passes without a warning.
    if (it == doc.end()) return 0;
    if (!it->is_object()) {
        eng::devlog().warn("designer data " + path + ": \"tidur\" is not an object; skipped");
        return 0;
    }
    // Kept because the fields are written straight into Tidur, so the link can only be checked
    // after it has been overwritten. A bad link is put back alone; the other applied fields stay.
    const std::string before = tidur.linkNilai;
    const int applied = eng::applyJsonFields(tidur, *it, path + " tidur");
    if (!eng::Links::isWebLink(tidur.linkNilai)) {
        eng::devlog().warn("designer data " + path + " tidur: linkNilai is no web link; the built-in one stays");
        tidur.linkNilai = before;
        return applied;
    }
    return applied;
}

// Does nothing without "Sistem" or the HUD canvas. Tidur is added first because the panel builders
// write their widgets into it, and the remaining references are copied from the wiring as they
// stand now, so whatever fills them must run earlier.
void buildTidur(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem || !w.hud.canvas) return;
    auto& t = w.sistem->add<Tidur>();
    // Copied only when set, so Tidur otherwise keeps its own default.
    if (w.preferences) t.preferences = w.preferences;
    loadLinksData(t, dataDir() + "/links.json");
    // Registers the painter once, before buildReport asks for the sprite by name.
    if (!eng::textures().has(kSpriteBulan)) eng::textures().add(kSpriteBulan, crescent);
    buildReport(scene, w, t);
    buildPrompt(scene, w, t);
    t.panelTidur = w.fade;
    t.canvasGroupTidur = w.fade ? w.fade->get<eng::CanvasGroup>() : nullptr;

    t.tutorial15 = w.tutorialManager ? w.tutorialManager->step(15) : nullptr;
    t.interstitialAdController = w.interstitialAdController;
    t.beritaApp = w.beritaApp;
    t.platformManager = w.platformManager;
    t.pemberitahuanSistem = w.pemberitahuanSistem;
    t.makanDanMinum = w.makanDanMinum;
    t.gameVariable = w.gameVariable;
    t.waktu = w.waktu;
    // Warehouses with no object or no Gudang component are skipped, so the list holds no null
    // entries.
    for (TownWarehouse& wh : w.town.warehouses)
        if (Gudang* g = wh.gudang ? wh.gudang->get<Gudang>() : nullptr) t.gudangs.push_back(g);
    // Links back the other way, and only if a RaycastMaster already exists in the scene at this
    // point.
    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) ray->tidur = &t;
}

}  // namespace lapak
