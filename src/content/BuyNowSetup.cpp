// The general store across the street (Toko Serba Ada): an open-fronted kiosk with a shelf of
// goods sold outright at their catalogue price, and the counter where a bought item is put down.
// The robot cleaner takes its place on the top board once the catalogue sells one.
#include "content/TownBuilders.h"

#include <algorithm>
#include <array>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/ItemModels.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "game/items/ItemList.h"
#include "game/items/ListSemuaItem.h"
#include "game/shop/ProdukLangsungBeli.h"

namespace lapak {

namespace {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;
using town::at;

// Everyday goods at their market price, three to a board, the robot's place first.
constexpr std::array<const char*, 9> kProduk = {"Robot Clener", "Kipas Angin", "Jam Weker",
                                                "Termos Air",   "Payung Lipat", "Senter Tua",
                                                "Kalkulator",   "Gelas Blirik", "Piring Kaleng"};
// The kiosk across the street from the shop, between the neighbours' house and the food stall.
constexpr vec3 kKios{-15.6f, 0.0f, 19.6f};
constexpr vec3 kUkuran{5.6f, 3.2f, 4.4f};
constexpr float kBoardY[3] = {1.62f, 1.04f, 0.46f};  // top, middle, bottom
constexpr float kShelfZ = -1.75f;
constexpr float kSlotLebar = 1.2f, kSlotTinggi = 0.5f;

// The fascia's name board, painted in code in blocky sign-writer's letters: "SERBA ADA" in blue
// on yellow.
constexpr int kGlyphW = 5, kGlyphH = 7;
const char* const* glyph(char c) {
    static const char* const s[kGlyphH] = {"01111", "10000", "10000", "01110", "00001", "00001", "11110"};
    static const char* const e[kGlyphH] = {"11111", "10000", "10000", "11110", "10000", "10000", "11111"};
    static const char* const r[kGlyphH] = {"11110", "10001", "10001", "11110", "10100", "10010", "10001"};
    static const char* const b[kGlyphH] = {"11110", "10001", "10001", "11110", "10001", "10001", "11110"};
    static const char* const a[kGlyphH] = {"01110", "10001", "10001", "11111", "10001", "10001", "10001"};
    static const char* const d[kGlyphH] = {"11110", "10001", "10001", "10001", "10001", "10001", "11110"};
    switch (c) {
    case 'S': return s;
    case 'E': return e;
    case 'R': return r;
    case 'B': return b;
    case 'A': return a;
    case 'D': return d;
    default: return nullptr;
    }
}

eng::TextureImage paintNameBoard() {
    const std::string word = "SERBA ADA";
    const vec4 ground{0.98f, 0.85f, 0.25f, 1.0f}, ink{0.16f, 0.36f, 0.62f, 1.0f};
    const int n = static_cast<int>(word.size());
    const float aspect = 8.0f;  // the board is eight times as wide as high
    const float cellsW = static_cast<float>(n * kGlyphW + (n - 1));
    const float cell = std::min(0.8f / cellsW, 0.7f / (kGlyphH * aspect));
    return eng::paintTexture(
        512, 64,
        [=](float u, float v) {
            const float x0 = 0.5f - cellsW * cell * 0.5f, y0 = 0.5f - kGlyphH * cell * aspect * 0.5f;
            const float cx = (u - x0) / cell, cy = ((1.0f - v) - y0) / (cell * aspect);
            if (cx >= 0 && cy >= 0 && cy < kGlyphH) {
                const int col = static_cast<int>(cx), row = static_cast<int>(cy);
                const int letter = col / (kGlyphW + 1), inGlyph = col % (kGlyphW + 1);
                if (letter < n && inGlyph < kGlyphW)
                    if (const char* const* g = glyph(word[static_cast<std::size_t>(letter)]); g && g[row][inGlyph] == '1') return ink;
            }
            return ground;
        },
        false);
}

// In the catalogue, or among the goods no lot holds (the robot).
Items* findEntry(const ItemList& list, const ListSemuaItem* all, const std::string& name) {
    for (Items* it : list.all())
        if (it && eng::equalsIgnoreCase(it->namaItem, name)) return it;
    if (all)
        for (std::size_t i = 0; i < all->tambahan.size(); ++i)
            if (Items* it = all->tambahan[i]; it && eng::equalsIgnoreCase(it->namaItem, name)) return it;
    return nullptr;
}

void kiosk(eng::Scene& scene, TownParts& parts, eng::SceneObject& k) {
    const town::Looks& l = town::looks();
    const vec4 wall{0.95f, 0.9f, 0.78f, 1.0f}, trim{0.2f, 0.45f, 0.7f, 1.0f}, wood{0.8f, 0.62f, 0.42f, 1.0f};
    const float hx = kUkuran.x * 0.5f, hz = kUkuran.z * 0.5f, h = kUkuran.y;
    auto& floor = town::piece(scene, "Lantai Kios", k, prim::box({kUkuran.x, 0.1f, kUkuran.z}, vec4(0.85f, 0.82f, 0.78f, 1), {4, 3}),
                              {l.floor}, {0, 0.05f, 0});
    town::boxCollider(floor, vec3(0.0f), {kUkuran.x, 0.1f, kUkuran.z});
    town::markStatic(parts, floor);
    town::slab(scene, parts, "Dinding Belakang Kios", k, {0, h * 0.5f, -hz + 0.05f}, {kUkuran.x, h, 0.1f}, wall, l.wall);
    for (float s : {-1.0f, 1.0f})
        town::slab(scene, parts, "Dinding Samping Kios", k, {s * (hx - 0.05f), h * 0.5f, 0}, {0.1f, h, kUkuran.z}, wall, l.wall);
    eng::Mesh top = prim::box({kUkuran.x + 0.4f, 0.16f, kUkuran.z + 0.5f}, wall * 0.85f);
    // The fascia over the open front in the store's blue, an awning below it.
    top.append(prim::box({kUkuran.x + 0.4f, 0.55f, 0.1f}, trim), at({0, -0.3f, hz + 0.25f}));
    glm::mat4 awning = at({0, -0.75f, hz + 0.75f});
    awning = glm::rotate(awning, glm::radians(20.0f), vec3(1, 0, 0));
    for (int i = 0; i < 7; ++i)
        top.append(prim::box({kUkuran.x / 7.0f, 0.05f, 1.0f}, i % 2 ? vec4(0.95f, 0.95f, 0.92f, 1) : trim),
                   awning * at({-hx + kUkuran.x / 14.0f + kUkuran.x / 7.0f * static_cast<float>(i), 0, 0}));
    town::piece(scene, "Atap Kios", k, std::move(top), {l.plain}, {0, h + 0.08f, 0});
    auto& lib = eng::textures();
    if (!lib.has("papanSerbaAda")) lib.add("papanSerbaAda", paintNameBoard);
    auto board = eng::makeMaterial("papanSerbaAda", vec4(1.0f));
    board->texture = "papanSerbaAda";
    board->emission = {0.08f, 0.07f, 0.02f, 0.0f};
    town::piece(scene, "Papan Kios", k, prim::box({kUkuran.x - 0.6f, 0.4f, 0.02f}), {board}, {0, h - 0.22f, hz + 0.31f});

    // The shelf against the back wall: three boards on two uprights and a back panel.
    eng::Mesh shelf;
    const float w = 3 * kSlotLebar + 0.2f;
    for (float y : kBoardY) shelf.append(prim::box({w, 0.04f, 0.42f}, wood), at({0, y - 0.02f, 0}));
    for (float s : {-1.0f, 1.0f}) shelf.append(prim::box({0.05f, 2.1f, 0.42f}, wood * 0.85f), at({s * (w * 0.5f + 0.025f), 1.05f, 0}));
    shelf.append(prim::box({w, 2.1f, 0.03f}, wood * 0.7f), at({0, 1.05f, -0.2f}));
    auto& rak = town::piece(scene, "Rak Kios", k, std::move(shelf), {l.plain}, {0, 0, kShelfZ});
    town::boxCollider(rak, {0, 1.05f, -0.19f}, {w, 2.1f, 0.05f});
    town::markStatic(parts, rak);

    // The counter by the front, where bought goods are put down.
    auto& meja = town::piece(scene, "Meja Kasir", k, prim::box({1.5f, 0.9f, 0.6f}, wood, {2, 1}), {l.plain}, {1.8f, 0.55f, 0.9f});
    town::boxCollider(meja, vec3(0.0f), {1.5f, 0.9f, 0.6f});
    town::markStatic(parts, meja);
    eng::Mesh lamp = prim::cylinder(0.25f, 0.06f, 12, vec4(0.98f, 0.97f, 0.9f, 1));
    town::piece(scene, "Lampu Kios", k, std::move(lamp), {l.lamp}, {0, h - 0.06f, 0});
    auto& light = town::node(scene, "Cahaya Kios", k, {0, h - 0.4f, 0.2f});
    auto& pl = light.add<eng::Light>();
    pl.type = eng::Light::Type::Point;
    pl.intensity = 1.2f;
    pl.range = 6.0f;
    pl.color = {1.0f, 0.95f, 0.85f};
}

}  // namespace

void buildBuyNow(eng::Scene& scene, TownWiring& w) {
    if (!w.town.root || !w.itemList) return;
    auto& k = town::node(scene, "Toko Serba Ada", *w.town.root, kKios, 180.0f);
    kiosk(scene, w.town, k);
    auto& tempatSpawn = town::node(scene, "Tempat Spawn", k, {1.8f, 1.3f, 0.9f});
    ListSemuaItem* catalogue = scene.findObjectOfType<ListSemuaItem>(true);
    const eng::MaterialPtr material = eng::makeMaterial("barang toko", vec4(1.0f));
    for (std::size_t i = 0; i < kProduk.size(); ++i) {
        const Items* entry = findEntry(*w.itemList, catalogue, kProduk[i]);
        if (!entry || entry->prefab.empty()) {
            // The slot stays empty until the catalogue sells the thing.
            eng::devlog().info(std::string("buy-now shelf: the catalogue has no \"") + kProduk[i] + "\" yet; its place stays empty");
            continue;
        }
        const float x = (static_cast<float>(i % 3) - 1.0f) * kSlotLebar;
        const float y = kBoardY[i / 3];
        eng::Mesh mesh = hasItemModel(entry->namaItem) ? itemModelMesh(entry->namaItem, entry->itemRarity) : robotMesh();
        const eng::Bounds b = mesh.bounds();
        // Grown or shrunk to fill its place on the board, so small goods read from the street.
        const float fit = std::min({1.6f, kSlotTinggi / std::max(b.size().y, 0.01f), (kSlotLebar - 0.2f) / std::max(b.size().x, 0.01f),
                                    0.36f / std::max(b.size().z, 0.01f)});
        auto& p = town::piece(scene, entry->namaItem, k, std::move(mesh), {material}, {x, y, kShelfZ + 0.02f});
        p.transform.localScale = vec3(fit);
        p.layer = eng::layers::kBuyNow;
        town::boxCollider(p, b.center(), glm::max(b.size(), vec3(0.05f)));
        auto& produk = p.add<ProdukLangsungBeli>();
        produk.tempatSpawn = &tempatSpawn;
        produk.listSemuaItem = catalogue;
        produk.gameVariable = w.gameVariable;
        produk.uang = w.uang;
        produk.pemberitahuanSistem = w.pemberitahuanSistem;
    }
}

}  // namespace lapak
