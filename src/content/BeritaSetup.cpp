// The market news: the entry template with its rarity frames and arrows, the news window on the
// HUD canvas, and the news app on "Sistem" with every reference wired.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/TemplateIds.h"
#include "content/TownBuilders.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/day/BeritaApp.h"
#include "game/day/ContentBerita.h"
#include "game/day/JendelaBerita.h"

namespace lapak {

namespace {

using namespace panelkit;
using namespace theme;
using hudkit::node;
using hudkit::rectOf;

const glm::vec4 kCreamSoft{kCream.r, kCream.g, kCream.b, 0.72f};
const glm::vec4 kTile{0.20f, 0.17f, 0.13f, 1.0f};
// The same rarity colours as the item card's rarity line.
const glm::vec4 kRarityColour[kRarityCount] = {{0.62f, 0.62f, 0.62f, 1.0f},
                                               {0.20f, 0.80f, 0.25f, 1.0f},
                                               {0.25f, 0.45f, 1.00f, 1.0f},
                                               {0.85f, 0.25f, 0.95f, 1.0f},
                                               {1.00f, 0.85f, 0.10f, 1.0f}};
const char* const kFrameSprites[kRarityCount] = {"BingkaiCommon", "BingkaiUncommon", "BingkaiRare", "BingkaiEpic",
                                                 "BingkaiLegendary"};
constexpr const char* kSpriteNaik = "PanahNaik";
constexpr glm::vec2 kCell{292.0f, 108.0f};
constexpr const char* kSpriteTurun = "PanahTurun";

float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A rounded frame in the rarity's colour around a cream tile the item's picture sits on.
eng::TextureImage frame(glm::vec4 colour) {
    return eng::paintTexture(64, 64, [colour](float u, float v) {
        const glm::vec2 p(u * 64.0f, v * 64.0f);
        const float outer = roundedBox(p, glm::vec2(32.0f), glm::vec2(31.0f), 9.0f);
        const float inner = roundedBox(p, glm::vec2(32.0f), glm::vec2(26.0f), 5.0f);
        glm::vec4 c = glm::mix(colour, glm::vec4(0.93f, 0.88f, 0.78f, 1.0f), coverage(inner));
        c.a = coverage(outer);
        return c;
    }, false);
}

// A white arrow (the image's colour tints it): a head and a stem, pointing up or down.
eng::TextureImage arrow(bool up) {
    return eng::paintTexture(64, 64, [up](float u, float v) {
        glm::vec2 p(u * 64.0f, v * 64.0f);
        if (!up) p.y = 64.0f - p.y;
        // Head: a triangle from the tip (32, 6) to the base corners (8, 34) and (56, 34).
        const float side = (std::abs(p.x - 32.0f) - (p.y - 6.0f) * (24.0f / 28.0f)) * 0.76f;
        const float head = std::max({p.y - 34.0f, side, 6.0f - p.y});
        const float stem = roundedBox(p, {32.0f, 44.0f}, {8.0f, 16.0f}, 2.0f);
        const float d = std::min(head, stem);
        return glm::vec4(1.0f, 1.0f, 1.0f, coverage(d));
    }, false);
}

void addPictures() {
    auto& lib = eng::textures();
    for (int r = 0; r < kRarityCount; ++r)
        if (!lib.has(kFrameSprites[r])) lib.add(kFrameSprites[r], [c = kRarityColour[r]] { return frame(c); });
    if (!lib.has(kSpriteNaik)) lib.add(kSpriteNaik, [] { return arrow(true); });
    if (!lib.has(kSpriteTurun)) lib.add(kSpriteTurun, [] { return arrow(false); });
}

// One entry, 292 x 108: the framed picture on the left; the name (up to two lines), the price
// and the change beside it.
eng::SceneObject& buildEntry(eng::Scene& scene) {
    auto& o = scene.create(kTemplateContentBerita);
    auto& rect = o.add<eng::RectTransform>();
    rect.place({0.0f, 0.0f}, {0.0f, 0.0f}, kCell, {0.0f, 0.0f});
    hudkit::image(o, kTile, 12.0f);
    auto& c = o.add<ContentBerita>();
    c.colorIncrease = kGain;
    c.colorDecrease = kLoss;
    c.spriteNaik = kSpriteNaik;
    c.spriteTurun = kSpriteTurun;
    c.spriteRarity.assign(std::begin(kFrameSprites), std::end(kFrameSprites));

    auto& border = box(scene, "ImageBorder", o, kLeft, {8.0f, 0.0f}, {86.0f, 86.0f}, glm::vec4(1.0f), 0.0f, kLeft);
    border.sprite = kFrameSprites[0];
    c.imageBorder = &border;
    auto& picture = node(scene, "ImageItem", border.object());
    rectOf(picture).stretch(9.0f);
    c.imageItem = &hudkit::image(picture, glm::vec4(1.0f), 0.0f);

    const float x = 104.0f, w = kCell.x - x - 8.0f;
    auto& nama = label(scene, "TextNama", o, kTopLeft, {x, 6.0f}, {w, 42.0f}, "", 16.0f, kCream, true, kTopLeft,
                       eng::TextAlign::TopLeft);
    nama.wrap = true;
    c.textNama = &nama;
    c.textHarga = &label(scene, "TextHarga", o, kTopLeft, {x, 48.0f}, {w, 28.0f}, "", 22.0f, kGain, true, kTopLeft,
                         eng::TextAlign::Left);
    auto& arrowImage = box(scene, "ImageArrow", o, kTopLeft, {x, 80.0f}, {20.0f, 20.0f}, kGain, 0.0f, kTopLeft);
    arrowImage.sprite = kSpriteNaik;
    c.imageArrow = &arrowImage;
    c.textPersentase = &label(scene, "TextPersentase", o, kTopLeft, {x + 26.0f, 77.0f}, {w - 26.0f, 26.0f}, "", 19.0f,
                              kGain, true, kTopLeft, eng::TextAlign::Left);
    return o;
}

}  // namespace

void buildBerita(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem || !w.hud.canvas) return;
    addPictures();
    // Saved: the day's news is shown again after a load on the same day.
    scene.addTemplate(kTemplateContentBerita, [](eng::Scene& s) -> eng::SceneObject& {
        auto& entry = buildEntry(s);
        markSaved(entry);
        return entry;
    });

    // The window: the title, the list of entries in pages of 3 x 4, the page keys and the close key.
    auto& j = w.sistem->add<JendelaBerita>();
    j.ukuranSel = kCell;
    j.jarak = {12.0f, 10.0f};
    const glm::vec2 cell = j.ukuranSel, gap = j.jarak;
    const glm::vec2 listSize{cell.x * static_cast<float>(j.kolom) + gap.x * static_cast<float>(j.kolom - 1),
                             cell.y * static_cast<float>(j.baris) + gap.y * static_cast<float>(j.baris - 1)};
    const Card c = card(scene, "PanelBerita", *w.hud.canvas, w.fade, {listSize.x + 40.0f, listSize.y + 172.0f});
    eng::SceneObject& k = *c.card;
    label(scene, "TextJudul", k, kTopLeft, {20.0f, 16.0f}, {600.0f, 46.0f}, "BERITA PASAR", 36.0f, kAmber, true, kTopLeft,
          eng::TextAlign::Left);
    label(scene, "TextKeterangan", k, kTopLeft, {20.0f, 62.0f}, {760.0f, 28.0f}, "Harga pasar hari ini naik dan turun:",
          20.0f, kCreamSoft, false, kTopLeft, eng::TextAlign::Left);
    const Key tutup = key(scene, "ButtonTutup", k, {1.0f, 0.0f}, {-20.0f, 20.0f}, {60.0f, 60.0f}, kLoss, "\xC3\x97",
                          34.0f, w.audioManager);
    auto& daftar = node(scene, "Daftar", k);
    rectOf(daftar).place(kTopLeft, {20.0f, 100.0f}, listSize, kTopLeft);
    // Beside the list, not in it: everything under the list is an entry.
    auto& kosong = node(scene, "TextKosong", k);
    rectOf(kosong).place(kTopLeft, {20.0f, 100.0f}, listSize, kTopLeft);
    hudkit::text(kosong, "Belum ada berita hari ini.", 24.0f, eng::TextAlign::Center, kCreamSoft, false);
    kosong.setActive(false);

    const Key prev = key(scene, "ButtonSebelumnya", k, {0.5f, 1.0f}, {-150.0f, -16.0f}, {120.0f, 48.0f}, kAmber,
                         "\xE2\x86\x90", 24.0f, w.audioManager);
    const Key next = key(scene, "ButtonBerikutnya", k, {0.5f, 1.0f}, {150.0f, -16.0f}, {120.0f, 48.0f}, kAmber,
                         "\xE2\x86\x92", 24.0f, w.audioManager);
    j.textHalaman = &label(scene, "TextHalaman", k, {0.5f, 1.0f}, {0.0f, -20.0f}, {160.0f, 40.0f}, "1 / 1", 24.0f, kCream,
                           true, {0.5f, 1.0f});
    j.platformManager = w.platformManager;
    j.panel = c.panel;
    j.parentSpawn = &daftar;
    j.textKosong = &kosong;
    j.buttonTutup = tutup.button;
    j.buttonSebelumnya = prev.button;
    j.buttonBerikutnya = next.button;

    auto& app = w.sistem->add<BeritaApp>();
    app.gameVariable = w.gameVariable;
    app.itemList = w.itemList;
    app.parentSpawn = &daftar;
    app.prefabContentBerita = {kTemplateContentBerita};
    w.beritaApp = &app;
}

}  // namespace lapak
