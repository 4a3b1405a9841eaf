/*
 * Paints the need badges and symbols, builds the food and drink gauges and the black transfer
 * screen, and wires MakanDanMinum and Puskesmas to them. The pictures are registered first,
 * because the gauge rows refer to them by name. Each row's disabled slider is shared:
 * MakanDanMinum gets it as the value, and HudNeeds gets it with the fill that shows it. The two
 * game components point at each other, so both are added before the last link is set. The canvas
 * and its "Hud" child must already exist.
 */
#include "content/HudNeedsSetup.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/Hud.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/Town.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/Puskesmas.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using hudkit::image;

using namespace theme;

// ---- Pictures, 64 x 64 ----

float coverage(float d) { return glm::clamp(0.5f - d, 0.0f, 1.0f); }

// A round badge filled from the bottom to the band's level in the band's colour, over a dark
// face, with a cream rim: the colour and the level both read at a glance.
eng::TextureImage levelBadge(glm::vec4 colour, float level) {
    return eng::paintTexture(64, 64, [colour, level](float u, float v) {
        const glm::vec2 p(u * 64.0f, v * 64.0f);
        // Signed distance in pixels to a circle of radius 29, negative inside. coverage turns such
        // a distance into alpha: 1 at -0.5, 0.5 on the edge, 0 at 0.5, which gives an edge one
        // pixel soft.
        const float d = glm::length(p - glm::vec2(32.0f)) - 29.0f;
        // A ring 4 pixels wide just inside the edge: zero or less for d from -4 to 0, so radii 25
        // to 29.
        const float rim = std::abs(d + 2.0f) - 2.0f;
        // y grows downwards, so a fuller badge has a smaller fillTop: level 1 gives 4, level 0.45
        // gives 35.9 and level 0.2 gives 50.4, which colours only the lowest part.
        const float fillTop = 62.0f - 58.0f * level;
        glm::vec4 c = p.y >= fillTop ? colour : glm::vec4(0.62f, 0.58f, 0.52f, 1.0f);
        const float r = coverage(rim);
        c = glm::mix(c, kCream, r);
        // Set last, since the mix above blends alpha along with the colour; the disc alone decides
        // what is transparent.
        c.a = coverage(d);
        return c;
    }, false);
}

// Ink symbols drawn over the badge: a bowl with chopsticks, a cup with its handle.
eng::TextureImage symbol(bool food) {
    return eng::paintTexture(64, 64, [food](float u, float v) {
        const glm::vec2 p(u * 64.0f, v * 64.0f);
        float d;
        if (food) {
            // The larger of two distances is an intersection: a disc of radius 17 cut to its half
            // below y = 32.
            const float bowl = std::max(glm::length(p - glm::vec2(32.0f, 32.0f)) - 17.0f, 32.0f - p.y);
            auto stick = [&](glm::vec2 a, glm::vec2 b) {
                const glm::vec2 pa = p - a, ba = b - a;
                // Projects the point on the stick's line and clamps to its ends, which rounds
                // them. The two ends must differ, or this divides by zero.
                const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
                return glm::length(pa - ba * h) - 2.0f;
            };
            d = std::min({bowl, stick({24, 28}, {40, 10}), stick({30, 28}, {46, 12})});
        } else {
            // Folds the point into one quadrant around the cup's centre, so a single corner
            // describes a box from x 17 to 41 and y 21 to 51.
            const glm::vec2 q = glm::abs(p - glm::vec2(29.0f, 36.0f)) - glm::vec2(12.0f, 15.0f);
            const float cup = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
            // A ring of radius 7 and width 5, centred near the cup's right side; the smaller
            // distance below joins the two into one shape.
            const float handle = std::abs(glm::length(p - glm::vec2(42.0f, 36.0f)) - 7.0f) - 2.5f;
            d = std::min(cup, handle);
        }
        // The colour stays ink even where alpha is 0, so smoothing between pixels brings in no
        // other tint.
        return glm::vec4(kInk.r, kInk.g, kInk.b, coverage(d));
    }, false);
}

constexpr const char* kSymbolMakan = "ikon makan";
constexpr const char* kSymbolMinum = "ikon minum";

void addPictures() {
    auto& lib = eng::textures();
    // Colours and levels are matched to the names by index. A fifth name needs a fifth entry in
    // both arrays, or the loop reads past their end.
    const glm::vec4 colours[4] = {kGain, {0.86f, 0.84f, 0.36f, 1.0f}, kAmber, kLoss};
    const float levels[4] = {1.0f, 0.72f, 0.45f, 0.2f};
    const auto& names = needsPictureNames();
    // Once per process: a re-add would make the window upload the picture again.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!lib.has(names[i])) {
            const glm::vec4 c = colours[i];
            const float l = levels[i];
            lib.add(names[i], [c, l] { return levelBadge(c, l); });
        }
    if (!lib.has(kSymbolMakan)) lib.add(kSymbolMakan, [] { return symbol(true); });
    if (!lib.has(kSymbolMinum)) lib.add(kSymbolMinum, [] { return symbol(false); });
}

// ---- HUD pieces ----

struct Gauge {
    eng::Slider* slider = nullptr;
    eng::Image* fill = nullptr;
    eng::Image* icon = nullptr;
};

// One row: the level badge with its symbol, then the gauge.
Gauge gaugeRow(eng::Scene& scene, eng::SceneObject& panel, const char* name, const char* symbolName, float y) {
    Gauge g;
    const glm::vec2 topLeft{0.0f, 0.0f};
    auto& badge = node(scene, std::string("Image") + name, panel);
    rectOf(badge).place(topLeft, {10.0f, y}, {40.0f, 40.0f}, topLeft);
    g.icon = &image(badge, glm::vec4(1.0f), 0.0f, needsPictureNames().front());
    auto& mark = node(scene, "Simbol", badge);
    rectOf(mark).place({0.5f, 0.5f}, {0.0f, 0.0f}, {28.0f, 28.0f});
    image(mark, glm::vec4(1.0f), 0.0f, symbolName);

    // The slider only holds the value (switched off, it draws nothing); a track and its fill show it.
    auto& bar = node(scene, std::string("Slider") + name, panel);
    // The bar is centred on the 40-high badge: it starts 13 lower and is 14 high, so both middles
    // lie at y + 20.
    rectOf(bar).place(topLeft, {60.0f, y + 13.0f}, {166.0f, 14.0f}, topLeft);
    image(bar, kShadow, 7.0f);
    g.slider = &bar.add<eng::Slider>();
    g.slider->interactable = false;
    g.slider->setEnabled(false);
    auto& fill = node(scene, "Fill", bar);
    rectOf(fill).stretch();
    g.fill = &image(fill, kAmber, 7.0f);
    g.fill->fillMethod = eng::FillMethod::Horizontal;
    return g;
}

}  // namespace

// The order is a contract: addPictures pairs each name with a colour and a level, rows start on
// the first name, and MakanDanMinum receives this same list.
const std::vector<std::string>& needsPictureNames() {
    static const std::vector<std::string> names = {"kebutuhan penuh", "kebutuhan baik", "kebutuhan rendah",
                                                   "kebutuhan kritis"};
    return names;
}

HudNeedsParts buildHudNeeds(eng::Scene& scene, const Hud& hud, const TownParts& town, GameVariable& gv,
                            PlatformManager& panels, PemberitahuanSistem& messages, Uang& uang) {
    addPictures();
    HudNeedsParts out;

    // Top left, under the clock; on a phone, right of the settings button that sits there.
    eng::SceneObject& hudRoot = *hud.canvas->find("Hud");
    auto& panel = node(scene, "PanelKebutuhan", hudRoot);
    float x = kMargin;
    if (eng::SceneObject* settings = hud.canvas->find("TouchControls/ButtonSetting")) {
        const eng::RectTransform& r = rectOf(*settings);
        // Takes the button's position as its middle: at x 50 with a width of 80, the panel starts
        // at 50 + 40 + 12 = 102.
        x = r.anchoredPosition.x + r.sizeDelta.x * 0.5f + 12.0f;
    }
    // Ends at kMargin + 176, 10 above the level panel that buildHudLevel places at kMargin + 186;
    // a taller panel here means moving that one too. The rows at 8 and 52, each 40 high, leave 8
    // free below.
    rectOf(panel).place({0.0f, 0.0f}, {x, kMargin + 76.0f}, {240.0f, 100.0f}, {0.0f, 0.0f});
    image(panel, kPanel, kRadius);
    const Gauge food = gaugeRow(scene, panel, "Makanan", kSymbolMakan, 8.0f);
    const Gauge drink = gaugeRow(scene, panel, "Minuman", kSymbolMinum, 52.0f);
    auto& bars = panel.add<HudNeeds>();
    bars.sliderMakanan = food.slider;
    bars.sliderMinuman = drink.slider;
    bars.fillMakanan = food.fill;
    bars.fillMinuman = drink.fill;

    // The transfer screen: black, over the whole HUD, with the clinic's name while it is up.
    auto& load = node(scene, "PanelLoad", *hud.canvas);
    rectOf(load).stretch();
    // image switches pointer hits off; they go back on here so the black screen also stops clicks
    // to the HUD under it.
    image(load, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.0f).raycastTarget = true;
    auto& group = load.add<eng::CanvasGroup>();
    auto& title = node(scene, "Text", load).add<eng::Text>();
    rectOf(title.object()).stretch();
    title.text = "Puskesmas";
    title.fontSize = 40.0f;
    title.color = kCream;
    title.bold = true;
    title.wrap = false;
    load.setActive(false);
    out.panelLoad = &load;

    // Falls back to the object that holds GameVariable when no system object is set. The clinic
    // component in turn falls back to this one when the town has no clinic.
    eng::SceneObject& sistem = gv.sistem ? *gv.sistem : gv.object();
    auto& needs = sistem.add<MakanDanMinum>();
    needs.pemberitahuanSistem = &messages;
    needs.gameVariable = &gv;
    needs.sliderMakanan = food.slider;
    needs.sliderMinuman = drink.slider;
    needs.imageMakanan = food.icon;
    needs.imageMinuman = drink.icon;
    needs.colorImage = needsPictureNames();

    auto& clinic = (town.puskesmas ? *town.puskesmas : sistem).add<Puskesmas>();
    clinic.platformManager = &panels;
    clinic.gameVariable = &gv;
    clinic.pemberitahuanSistem = &messages;
    clinic.uang = &uang;
    clinic.makanDanMinum = &needs;
    clinic.spawnPuskesmas = town.spawnPuskesmas;
    clinic.playerController = town.playerController;
    clinic.panelLoad = &load;
    clinic.canvasGroupLoad = &group;
    clinic.player = town.player;
    // Closes the loop between the two components; it has to wait until the clinic component
    // exists.
    needs.puskesmas = &clinic;

    out.makanDanMinum = &needs;
    out.puskesmas = &clinic;
    return out;
}

}  // namespace lapak
