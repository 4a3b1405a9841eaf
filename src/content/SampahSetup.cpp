// The shop's trash and smell in the town: the shop's panel (its name, the two gauges) under the
// cash, the trash templates (crumpled paper, a crushed can, a bottle, a bag of peels), the smell's
// place and the spawner on the shop's "Sampah Spawner" with the trash rectangles of every shop size.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "content/HudKit.h"
#include "content/HudNeedsSetup.h"
#include "content/HudTheme.h"
#include "content/ItemModelsKit.h"
#include "content/TemplateIds.h"
#include "content/TownBuilders.h"
#include "content/TownLayout.h"
#include "content/TownWiring.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "game/apps/NamaToko.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/GameVariable.h"
#include "game/player/PickupAction.h"
#include "game/progress/HudNeeds.h"
#include "game/shop/Sampah.h"
#include "game/shop/SampahDanBau.h"
#include "game/shop/SampahSpawner.h"

namespace lapak {

namespace {

using glm::vec3;
using glm::vec4;
using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using itemkit::Model;
using namespace theme;

// ---- Gauge symbols, 64 x 64, ink over the level badge ----

float coverage(float d) { return glm::clamp(0.5f - d, 0.0f, 1.0f); }

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

float box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
    const glm::vec2 q = glm::abs(p - c) - half;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
}

// A bin with its lid and ribs: cleanliness.
eng::TextureImage binSymbol() {
    return eng::paintTexture(64, 64, [](float u, float v) {
        const glm::vec2 p(u * 64.0f, v * 64.0f);
        float body = box(p, {32, 37}, {11, 13});
        for (float x : {27.0f, 32.0f, 37.0f}) body = std::max(body, -segment(p, {x, 30}, {x, 45}, 1.2f));
        const float lid = box(p, {32, 21}, {15, 2.5f});
        const float knob = box(p, {32, 16.5f}, {4, 2});
        return vec4(kInk.r, kInk.g, kInk.b, coverage(std::min({body, lid, knob})));
    }, false);
}

// Three wavy wisps rising: freshness (the smell it keeps away).
eng::TextureImage smellSymbol() {
    return eng::paintTexture(64, 64, [](float u, float v) {
        const glm::vec2 p(u * 64.0f, v * 64.0f);
        float d = 1e9f;
        for (float x : {21.0f, 32.0f, 43.0f}) {
            if (p.y < 14.0f || p.y > 50.0f) continue;
            const float cx = x + 4.0f * std::sin((p.y - 14.0f) * 0.33f);
            d = std::min(d, std::abs(p.x - cx) - 2.6f);
        }
        return vec4(kInk.r, kInk.g, kInk.b, coverage(d));
    }, false);
}

constexpr const char* kSymbolSampah = "ikon sampah";
constexpr const char* kSymbolBau = "ikon bau";

void addPictures() {
    auto& lib = eng::textures();
    if (!lib.has(kSymbolSampah)) lib.add(kSymbolSampah, [] { return binSymbol(); });
    if (!lib.has(kSymbolBau)) lib.add(kSymbolBau, [] { return smellSymbol(); });
}

struct Gauge {
    eng::Slider* slider = nullptr;
    eng::Image* fill = nullptr;
    eng::Image* icon = nullptr;
};

// One gauge as the food and drink have it: the level badge with its symbol, then the bar.
Gauge gaugeRow(eng::Scene& scene, eng::SceneObject& panel, const char* name, const char* symbolName, glm::vec2 at,
               vec4 colour) {
    Gauge g;
    const glm::vec2 topLeft{0.0f, 0.0f};
    auto& badge = node(scene, std::string("Image") + name, panel);
    rectOf(badge).place(topLeft, at, {34.0f, 34.0f}, topLeft);
    g.icon = &image(badge, vec4(1.0f), 0.0f, needsPictureNames().front());
    auto& mark = node(scene, "Simbol", badge);
    rectOf(mark).place({0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f});
    image(mark, vec4(1.0f), 0.0f, symbolName);
    auto& bar = node(scene, std::string("Slider") + name, panel);
    rectOf(bar).place(topLeft, {at.x + 42.0f, at.y + 10.0f}, {80.0f, 14.0f}, topLeft);
    image(bar, kShadow, 7.0f);
    g.slider = &bar.add<eng::Slider>();
    g.slider->interactable = false;
    g.slider->setEnabled(false);
    auto& fill = node(scene, "Fill", bar);
    rectOf(fill).stretch();
    g.fill = &image(fill, colour, 7.0f);
    g.fill->fillMethod = eng::FillMethod::Horizontal;
    return g;
}

// ---- Trash looks, lying on the floor (origin at the floor, +y up) ----

constexpr vec4 kPaper{0.92f, 0.9f, 0.82f, 1.0f};
constexpr vec4 kPaperShade{0.8f, 0.78f, 0.7f, 1.0f};
constexpr vec4 kCanRed{0.78f, 0.16f, 0.13f, 1.0f};
constexpr vec4 kTin{0.76f, 0.77f, 0.78f, 1.0f};
constexpr vec4 kBottleGreen{0.22f, 0.55f, 0.32f, 1.0f};
constexpr vec4 kLabel{0.95f, 0.86f, 0.4f, 1.0f};
constexpr vec4 kBagWhite{0.86f, 0.88f, 0.9f, 1.0f};
constexpr vec4 kPeel{0.95f, 0.78f, 0.2f, 1.0f};
constexpr vec4 kPeelOrange{0.94f, 0.55f, 0.14f, 1.0f};

eng::Mesh kertas() {
    Model m;
    m.sphere({0.0f, 0.05f, 0.0f}, 0.055f, kPaper, {1.0f, 0.85f, 0.9f});
    m.sphere({0.03f, 0.06f, 0.02f}, 0.035f, kPaperShade);
    m.sphere({-0.03f, 0.045f, -0.02f}, 0.033f, kPaperShade, {1.0f, 0.8f, 1.1f});
    // A second, flatter wad a hand away.
    m.sphere({0.14f, 0.03f, -0.08f}, 0.035f, kPaper, {1.2f, 0.7f, 1.0f});
    m.mesh.flatShade();
    return std::move(m.mesh);
}

eng::Mesh kaleng() {
    Model m;
    // Lying on its side, the middle crushed flat.
    m.cylX({-0.035f, 0.032f, 0.0f}, 0.032f, 0.045f, kCanRed, 10);
    m.cylX({0.035f, 0.032f, 0.0f}, 0.032f, 0.045f, kCanRed, 10);
    m.box({0.0f, 0.022f, 0.0f}, {0.03f, 0.04f, 0.062f}, kCanRed * 0.85f);
    m.cylX({-0.06f, 0.032f, 0.0f}, 0.03f, 0.008f, kTin, 10);
    m.cylX({0.06f, 0.032f, 0.0f}, 0.03f, 0.008f, kTin, 10);
    m.box({0.035f, 0.032f, 0.0325f}, {0.03f, 0.018f, 0.002f}, kTin);
    m.mesh.flatShade();
    return std::move(m.mesh);
}

eng::Mesh botol() {
    Model m;
    m.cylX({0.0f, 0.035f, 0.0f}, 0.035f, 0.16f, kBottleGreen, 12);
    m.cylX({0.0f, 0.035f, 0.0f}, 0.036f, 0.06f, kLabel, 12);
    m.cylX({0.11f, 0.035f, 0.0f}, 0.02f, 0.06f, kBottleGreen, 10);
    m.cylX({0.145f, 0.035f, 0.0f}, 0.022f, 0.012f, kTin, 10);
    m.mesh.flatShade();
    return std::move(m.mesh);
}

eng::Mesh kulit() {
    Model m;
    // A thin plastic bag slumped open, banana and orange peels spilling out.
    m.sphere({0.0f, 0.055f, 0.0f}, 0.08f, kBagWhite, {1.0f, 0.7f, 0.9f});
    m.tiltedBox({0.06f, 0.1f, 0.0f}, {0.05f, 0.015f, 0.03f}, 35.0f, kBagWhite);
    m.tiltedBox({0.12f, 0.012f, 0.03f}, {0.12f, 0.012f, 0.03f}, 8.0f, kPeel);
    m.tiltedBox({0.1f, 0.012f, -0.04f}, {0.1f, 0.012f, 0.026f}, -10.0f, kPeel);
    m.sphere({-0.1f, 0.02f, 0.05f}, 0.03f, kPeelOrange, {1.0f, 0.5f, 1.0f});
    m.sphere({-0.08f, 0.015f, -0.07f}, 0.025f, kPeelOrange, {1.2f, 0.45f, 0.9f});
    m.mesh.flatShade();
    return std::move(m.mesh);
}

const eng::MaterialPtr& trashMaterial() {
    static const eng::MaterialPtr m = eng::makeMaterial("sampah lantai", vec4(1.0f));
    return m;
}

}  // namespace

void buildSampah(eng::Scene& scene, TownWiring& w, const TownLayout& layout) {
    addPictures();
    SampahDanBau* gauges = w.sampahDanBau;
    if (!gauges || !w.hud.canvas) {
        eng::devlog().warn("trash: no gauge component or HUD; the shop stays clean");
        return;
    }

    // The shop's panel at the top right, under the cash and as wide: its name over its two gauges
    // side by side, short enough to leave the phone's tools button below it clear. The left
    // column is the player's own.
    eng::SceneObject& hudRoot = *w.hud.canvas->find("Hud");
    auto& panel = node(scene, "PanelToko", hudRoot);
    rectOf(panel).place({1.0f, 0.0f}, {-kMargin, kMargin + 72.0f}, {kRightColumn, 82.0f}, {1.0f, 0.0f});
    image(panel, kPanel, kRadius);
    // Out of the way at an auction, as the player's own panels are.
    if (w.mekanikLelang) w.mekanikLelang->listUiHide.push_back(&panel);
    auto& nama = node(scene, "TextNamaToko", panel);
    rectOf(nama).place({0.0f, 0.0f}, {12.0f, 6.0f}, {256.0f, 30.0f}, {0.0f, 0.0f});
    // "TOKO " and twelve wide letters outgrow the line: drawn smaller rather than cut.
    auto& namaText = hudkit::text(nama, w.gameVariable ? w.gameVariable->namaToko : "", 20.0f, eng::TextAlign::Center,
                                  kAmber, true);
    namaText.shrinkToFit = true;
    if (w.namaToko) w.namaToko->labelNamaToko.push_back(&namaText);
    const Gauge bersih = gaugeRow(scene, panel, "Sampah", kSymbolSampah, {10.0f, 40.0f}, vec4(0.42f, 0.74f, 0.95f, 1.0f));
    const Gauge segar = gaugeRow(scene, panel, "Bau", kSymbolBau, {148.0f, 40.0f}, kGain);
    auto& bars = panel.add<HudNeeds>();
    bars.sliderMakanan = bersih.slider;
    bars.sliderMinuman = segar.slider;
    bars.fillMakanan = bersih.fill;
    bars.fillMinuman = segar.fill;

    gauges->gameVariable = w.gameVariable;
    gauges->makanDanMinum = w.makanDanMinum;
    gauges->pemberitahuanSistem = w.pemberitahuanSistem;
    gauges->levelPemain = w.levelPemain;
    gauges->sliderSampah = bersih.slider;
    gauges->sliderBau = segar.slider;
    gauges->imageSampah = bersih.icon;
    gauges->imageBau = segar.icon;
    gauges->colorImage = needsPictureNames();
    gauges->prefabPartikelBau = {kTemplatePartikelBauToko};
    eng::SceneObject* toko = w.town.toko;
    if (toko) gauges->tempatBau = &node(scene, "Tempat Bau", *toko);
    if (gauges->tempatBau) gauges->tempatBau->transform.localPosition = {-7.0f, 0.05f, -3.5f};

    // The trash looks; the pieces are saved and come back where they lay.
    const eng::Ref<PickupAction> action(w.sistem->get<PickupAction>());
    const eng::Ref<SampahDanBau> gaugesRef(gauges);
    const std::pair<const char*, eng::Mesh (*)()> looks[] = {
        {kTemplateSampahKertas, kertas}, {kTemplateSampahKaleng, kaleng}, {kTemplateSampahBotol, botol}, {kTemplateSampahKulit, kulit}};
    std::vector<eng::TemplateRef> ids;
    for (const auto& [id, build] : looks) {
        // A little over life size, so a piece reads on the floor from across the room.
        eng::Mesh look = build();
        for (auto& v : look.vertices) v.position *= 1.5f;
        const eng::MeshPtr mesh = eng::prim::share(std::move(look));
        const std::string name = id;
        scene.addTemplate(id, [mesh, name, action, gaugesRef](eng::Scene& s) -> eng::SceneObject& {
            auto& obj = s.create(name);
            // Off the rays, so the aim passes over it; a body of its own, so the broom's head and
            // the robot's bumper meet it.
            obj.layer = eng::layers::kIgnoreRaycast;
            auto& r = obj.add<eng::MeshRenderer>();
            r.mesh = mesh;
            r.materials = {trashMaterial()};
            const eng::Bounds b = mesh->bounds();
            auto& c = obj.add<eng::BoxCollider>();
            c.center = b.center();
            c.size = glm::max(b.size(), vec3(0.12f, 0.08f, 0.12f));
            auto& body = obj.add<eng::Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            auto& piece = obj.add<Sampah>();
            piece.pickupAction = action;
            piece.sampahDanBau = gaugesRef;
            markSaved(obj);
            return obj;
        });
        ids.push_back({id});
    }

    eng::SceneObject* parent = w.town.sampahParent;
    if (!parent) {
        eng::devlog().warn("trash: the shop has no \"Sampah Spawner\"; no trash is placed");
        return;
    }
    auto& spawner = parent->add<SampahSpawner>();
    spawner.gameVariable = w.gameVariable;
    spawner.sampahDanBau = gauges;
    spawner.listSampah = ids;
    for (const TrashArea& a : layout.trashAreas) {
        spawner.listPosisiX1.push_back(a.x1);
        spawner.listPosisix2.push_back(a.x2);
        spawner.listPosisiZ1.push_back(a.z1);
        spawner.listPosisiZ2.push_back(a.z2);
    }
}

}  // namespace lapak
