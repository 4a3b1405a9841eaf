#include "content/HudItem.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/Hud.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/items/KeteranganItem.h"
#include "game/player/RaycastMaster.h"

namespace lapak {

namespace {

using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using namespace theme;

// The card: its left edge this far right of the aiming mark.
constexpr float kCardLeft = 124.0f;
constexpr glm::vec2 kCardSize{420.0f, 140.0f};
constexpr float kTile = 116.0f;
// A shade under the card, so the picture's shadow has something to fall on.
constexpr glm::vec4 kTileColor{0.93f, 0.88f, 0.78f, 1.0f};

eng::Text& line(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 at, float width,
                float size, glm::vec4 color, bool bold) {
    auto& o = node(scene, name, parent);
    rectOf(o).place({0.0f, 0.0f}, at, {width, size + 8.0f}, {0.0f, 0.0f});
    auto& t = o.add<eng::Text>();
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.wrap = false;
    t.align = eng::TextAlign::Left;
    return t;
}

}  // namespace

KeteranganItem& buildHudItem(eng::Scene& scene, const Hud& hud, GameVariable& gv) {
    if (gv.listPartikel.empty()) gv.listPartikel = {{kTemplatePartikelRusak}, {kTemplatePartikelKotor}};

    // Under the aiming mark, so a full-screen panel hides the card with the mark and its name lines.
    eng::SceneObject& parent = hud.look ? *hud.look : *hud.canvas;
    auto& holder = node(scene, "KeteranganItem", parent);
    rectOf(holder).place({0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    auto& card = holder.add<KeteranganItem>();

    // To the right of the aiming mark, clear of the prompts: the picture on a tile on the
    // left, the four lines beside it.
    auto& ui = node(scene, "UiItem", holder);
    rectOf(ui).place({0.5f, 0.5f}, {kCardLeft + kCardSize.x * 0.5f, 0.0f}, kCardSize);
    image(ui, kCream, kRadius);
    auto& band = node(scene, "Band", ui);
    rectOf(band).place({0.0f, 0.5f}, {0.0f, 0.0f}, {8.0f, kCardSize.y}, {0.0f, 0.5f});
    image(band, kAmber, 4.0f);
    auto& tile = node(scene, "Tile", ui);
    rectOf(tile).place({0.0f, 0.5f}, {20.0f, 0.0f}, {kTile, kTile}, {0.0f, 0.5f});
    image(tile, kTileColor, 10.0f);
    auto& picture = node(scene, "ImageItem", tile);
    rectOf(picture).stretch(4.0f);
    card.imageItem = &image(picture, glm::vec4(1.0f), 0.0f);

    card.uiItem = &ui;
    const float x = 20.0f + kTile + 16.0f;
    const float w = kCardSize.x - x - 12.0f;
    card.textRarity = &line(scene, "TextRarity", ui, {x, 14.0f}, w, 18.0f, kInk, true);
    card.textNamaItem = &line(scene, "TextNamaItem", ui, {x, 38.0f}, w, 22.0f, kInk, true);
    auto& rule = node(scene, "Garis", ui);
    rectOf(rule).place({0.0f, 0.0f}, {x, 70.0f}, {w, 2.0f}, {0.0f, 0.0f});
    image(rule, glm::vec4(glm::vec3(kInk), 0.14f), 1.0f);
    card.textHargaPasar = &line(scene, "TextHargaPasar", ui, {x, 76.0f}, w, 19.0f, kInk, false);
    card.textKondisi = &line(scene, "TextKondisi", ui, {x, 104.0f}, w, 19.0f, kInk, false);
    ui.setActive(false);

    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) ray->keteranganItem = &card;
    return card;
}

}  // namespace lapak
