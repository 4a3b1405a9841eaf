// Bang Jon's menu: five dishes on the left, five drinks on the right, each a button with its
// picture (drawn from a small model of the dish), its name, what it fills and its price; and
// the stall component on "Sistem" with every reference wired.
#include "content/TownBuilders.h"

#include <array>
#include <string>

#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/ItemModelsKit.h"
#include "content/ServicePanel.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshPicture.h"
#include "engine/render/Primitives.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/UangConverter.h"
#include "game/player/RaycastMaster.h"
#include "game/progress/Warteg.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using glm::vec3;
using glm::vec4;
using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using itemkit::Model;
namespace col = itemkit::col;
using namespace theme;

// ---- The dishes and drinks, small models on a plate or in a glass ----

const vec4 kRice{0.97f, 0.96f, 0.92f, 1.0f};
const vec4 kFried{0.74f, 0.48f, 0.2f, 1.0f};
const vec4 kYolk{0.98f, 0.72f, 0.12f, 1.0f};

// Foot, dish and leaf stacked without gaps: each cylinder starts where the one below ends, at 0,
// 0.01 and 0.022. The leaf's top is at 0.026, the height from which food is laid on.
void plate(Model& m) {
    m.cyl({0, 0, 0}, 0.09f, 0.01f, col::white, 18);
    m.cyl({0, 0.01f, 0}, 0.14f, 0.012f, col::white, 18);
    m.cyl({0, 0.022f, 0}, 0.145f, 0.004f, col::green, 18);
}
// A flattened ball, half as high as 0.07 * 0.7 = 0.049, centred at 0.03. Its lower part is sunk in
// the plate, and the mound rises to 0.079.
void rice(Model& m, float x) { m.sphere({x, 0.03f, 0}, 0.07f, kRice, {1.0f, 0.7f, 1.0f}); }

void tempeGoreng(Model& m) {
    plate(m);
    for (int i = 0; i < 3; ++i) {
        // Three slices fanned out: x is -0.07, 0 and 0.07, the tilt -12, 0 and 12 degrees, and
        // each lies 0.01 further along z.
        const float x = -0.07f + 0.07f * static_cast<float>(i);
        m.tiltedBox({x, 0.045f, 0.01f * static_cast<float>(i)}, {0.05f, 0.03f, 0.1f}, -12.0f + 12.0f * static_cast<float>(i), kFried);
    }
    m.sphere({0.08f, 0.03f, 0.06f}, 0.015f, col::red);  // a chilli on the side
}
void nasiTelur(Model& m) {
    plate(m);
    rice(m, -0.04f);
    m.cyl({0.06f, 0.026f, 0.02f}, 0.055f, 0.008f, col::white, 14);
    m.sphere({0.06f, 0.036f, 0.02f}, 0.024f, kYolk, {1.0f, 0.55f, 1.0f});
}
void miRebus(Model& m) {
    m.cone({0, 0.0f, 0}, 0.06f, 0.02f, col::red, 16);
    // The bowl is a profile of radius and height pairs turned round the axis. At the soup's top,
    // 0.072, the wall's radius is 0.114, so the soup disc of 0.115 just meets it and shows no gap.
    m.mesh.append(eng::prim::lathe({{0.06f, 0.0f}, {0.12f, 0.08f}, {0.13f, 0.085f}}, 18, col::red));
    m.cyl({0, 0.06f, 0}, 0.115f, 0.012f, {0.95f, 0.8f, 0.35f, 1.0f}, 18);  // the noodles in their soup
    m.sphere({0.04f, 0.075f, 0.02f}, 0.02f, col::green, {1.4f, 0.4f, 1.0f});
    m.cyl({-0.04f, 0.072f, -0.02f}, 0.025f, 0.006f, col::white, 10);
    m.sphere({-0.04f, 0.078f, -0.02f}, 0.011f, kYolk, {1.0f, 0.5f, 1.0f});
}
void nasiAyam(Model& m) {
    plate(m);
    rice(m, -0.05f);
    m.sphere({0.055f, 0.05f, 0.0f}, 0.045f, {0.66f, 0.36f, 0.14f, 1.0f}, {1.0f, 0.75f, 0.8f});
    m.cylX({0.11f, 0.05f, 0.0f}, 0.01f, 0.05f, col::cream);
    m.sphere({0.02f, 0.035f, 0.07f}, 0.018f, col::green, {1.3f, 0.5f, 1.0f});
}
void nasiRendang(Model& m) {
    plate(m);
    rice(m, -0.05f);
    const vec4 rendang{0.35f, 0.17f, 0.08f, 1.0f};
    // Four cubes in a two by two block: i % 2 picks x 0.03 or 0.07, and i / 2 picks z -0.03 or
    // 0.02.
    for (int i = 0; i < 4; ++i)
        m.box({0.03f + 0.04f * static_cast<float>(i % 2), 0.045f, -0.03f + 0.05f * static_cast<float>(i / 2)}, vec3(0.035f), rendang);
    m.sphere({-0.02f, 0.035f, 0.08f}, 0.02f, {0.9f, 0.55f, 0.15f, 1.0f}, {1.2f, 0.5f, 1.0f});
}

// The fill is a share from 0 to 1 of a height of 0.15, and the pale part above takes the rest plus
// a rim of 0.01. At 0.8 the drink ends at 0.128 and the rim at 0.168; that top is the same for any
// fill.
void glass(Model& m, vec4 drink, float fill) {
    m.cyl({0, 0, 0}, 0.05f, 0.008f, col::glass, 16);
    m.cyl({0, 0.008f, 0}, 0.048f, 0.15f * fill, drink, 16);
    m.cyl({0, 0.008f + 0.15f * fill, 0}, 0.05f, 0.15f * (1.0f - fill) + 0.01f, {0.8f, 0.9f, 0.95f, 1.0f}, 16);
}
void airPutih(Model& m) { glass(m, {0.7f, 0.85f, 0.95f, 1.0f}, 0.8f); }
void tehManis(Model& m) {
    glass(m, {0.62f, 0.3f, 0.08f, 1.0f}, 0.85f);
    m.box({0.03f, 0.14f, 0.02f}, vec3(0.025f), {0.9f, 0.95f, 1.0f, 1.0f});  // ice
}
void kopiSusu(Model& m) {
    m.cyl({0, 0, 0}, 0.09f, 0.008f, col::white, 16);  // saucer
    m.cyl({0, 0.008f, 0}, 0.05f, 0.08f, col::white, 16);
    m.cyl({0, 0.088f, 0}, 0.046f, 0.004f, {0.72f, 0.5f, 0.3f, 1.0f}, 16);
    m.box({0.062f, 0.05f, 0}, {0.016f, 0.045f, 0.012f}, col::white);
}
void esJeruk(Model& m) {
    glass(m, {0.98f, 0.6f, 0.1f, 1.0f}, 0.85f);
    m.tiltedBox({0.02f, 0.18f, 0.0f}, {0.008f, 0.12f, 0.008f}, -15.0f, col::red);  // straw
    m.cylZ({-0.045f, 0.16f, 0.0f}, 0.03f, 0.006f, {0.95f, 0.7f, 0.1f, 1.0f}, 14);   // a slice on the rim
}
void esKelapa(Model& m) {
    m.sphere({0, 0.075f, 0}, 0.08f, {0.35f, 0.6f, 0.22f, 1.0f}, {1.0f, 0.95f, 1.0f});
    m.cyl({0, 0.14f, 0}, 0.035f, 0.012f, col::white, 14);
    m.tiltedBox({0.02f, 0.19f, 0.0f}, {0.008f, 0.1f, 0.008f}, -18.0f, col::blue);
}

// The name is both the text on the row and part of the picture's key. Entries pair with
// Warteg::kMenu by position, so a dish moved in one table must move in the other, or it shows
// another's price.
struct Entry {
    const char* nama;
    itemkit::Recipe gambar;
};
// In the order of the stall's buttons: the dishes by price, then the drinks.
const std::array<Entry, Warteg::kMenuCount> kEntries{{
    {"Tempe Goreng", tempeGoreng}, {"Nasi Telur", nasiTelur}, {"Mi Rebus", miRebus},
    {"Nasi Ayam", nasiAyam},      {"Nasi Rendang", nasiRendang}, {"Air Putih", airPutih},
    {"Teh Manis", tehManis},      {"Kopi Susu", kopiSusu},   {"Es Jeruk", esJeruk}, {"Es Kelapa", esKelapa},
}};

// The single place where the key is made, for storing and for looking up: "Nasi Telur" becomes
// "Menu Nasi Telur".
std::string pictureOf(const Entry& e) { return std::string("Menu ") + e.nama; }

void addPictures() {
    auto& lib = eng::textures();
    for (const Entry& e : kEntries) {
        if (lib.has(pictureOf(e))) continue;  // once per process, as the item icons
        // The builder keeps its own copy of the recipe, so it holds no reference to the loop's
        // entry. It starts from an empty Model, and dishes don't mix.
        const itemkit::Recipe build = e.gambar;
        lib.add(pictureOf(e), [build] {
            Model m;
            build(m);
            eng::PictureOptions o;
            o.size = 96;
            o.pitchDegrees = 32.0f;
            return eng::renderMeshPicture(m.mesh, o);
        });
    }
}

constexpr float kRowW = 428.0f, kRowH = 76.0f, kRowGap = 6.0f, kColGap = 20.0f;
const vec4 kRow{0.26f, 0.22f, 0.17f, 0.92f};

// Builds row i from two tables, name and picture from kEntries, amount and price from
// Warteg::kMenu, so i must be below kMenuCount. The texts are written once, here. The returned
// Button belongs to the row object.
eng::Button& menuRow(eng::Scene& scene, eng::SceneObject& card, int i, glm::vec2 topLeft) {
    const Entry& e = kEntries[static_cast<std::size_t>(i)];
    const Warteg::Menu& m = Warteg::kMenu[static_cast<std::size_t>(i)];
    auto& row = node(scene, "Button" + std::to_string(i + 1), card);
    rectOf(row).place({0.0f, 0.0f}, topLeft, {kRowW, kRowH}, {0.0f, 0.0f});
    image(row, kRow, 10.0f).raycastTarget = true;
    auto& pic = node(scene, "Gambar", row);
    rectOf(pic).place({0.0f, 0.5f}, {8.0f, 0.0f}, {68.0f, 68.0f}, {0.0f, 0.5f});
    image(pic, vec4(1.0f), 0.0f, pictureOf(e));
    auto& nama = node(scene, "TextNama", row);
    rectOf(nama).place({0.0f, 0.0f}, {86.0f, 8.0f}, {216.0f, 32.0f}, {0.0f, 0.0f});
    hudkit::text(nama, e.nama, 24.0f, eng::TextAlign::Left, kCream, true);
    auto& isi = node(scene, "TextJumlah", row);
    rectOf(isi).place({0.0f, 0.0f}, {86.0f, 40.0f}, {216.0f, 28.0f}, {0.0f, 0.0f});
    // The cast drops any fraction, so a value of 12.5 would read "+12". The makanan flag decides
    // which word follows.
    hudkit::text(isi, "+" + std::to_string(static_cast<int>(m.value)) + (m.makanan ? " makan" : " minum"), 20.0f,
                 eng::TextAlign::Left, kGain, true);
    auto& harga = node(scene, "TextHarga", row);
    rectOf(harga).place({1.0f, 0.5f}, {-16.0f, 0.0f}, {110.0f, 40.0f}, {1.0f, 0.5f});
    hudkit::text(harga, UangConverter::ConvertUang(static_cast<float>(m.harga)), 26.0f, eng::TextAlign::Right, kAmber, true);
    return row.add<eng::Button>();
}

}  // namespace

// Builds the panel, then the stall component and its rows. It needs w.sistem to be set, as the
// component is added to it without a test, while a missing tutorial manager is allowed for.
void buildWarteg(eng::Scene& scene, TownWiring& w) {
    addPictures();
    // Wide enough for two columns, 2 * 428 + 20 = 876, plus the margins. Rows begin at 98 and five
    // of them take 5 * 76 + 4 * 6 = 404, ending at 502, just inside the 504 counted before the
    // lower margin.
    const glm::vec2 size{2 * kRowW + kColGap + 2 * kMargin, 100.0f + 5 * kRowH + 4 * kRowGap + kMargin};
    ServicePanel p = servicePanel(scene, "PanelWarteg", "WARTEG BANG JON", size, w.platformManager, w.audioManager);
    const char* heads[] = {"MAKANAN", "MINUMAN"};
    for (int c = 0; c < 2; ++c) {
        auto& head = node(scene, std::string("Text") + heads[c], *p.card);
        rectOf(head).place({0.0f, 0.0f}, {kMargin + c * (kRowW + kColGap) + 4.0f, 62.0f}, {kRowW, 30.0f}, {0.0f, 0.0f});
        hudkit::text(head, heads[c], 20.0f, eng::TextAlign::Left, vec4(kCream.r, kCream.g, kCream.b, 0.7f), true);
    }

    auto& warteg = w.sistem->add<Warteg>();
    for (int i = 0; i < Warteg::kMenuCount; ++i) {
        // Five to a column: entry 7 gives column 1, row 2, so it stands 448 right of the margin at
        // y = 98 + 2 * 82 = 262. The split relies on the five dishes coming first in the tables.
        const int c = i / 5, r = i % 5;
        const glm::vec2 at{kMargin + c * (kRowW + kColGap), 98.0f + r * (kRowH + kRowGap)};
        warteg.buttons[static_cast<std::size_t>(i)] = &menuRow(scene, *p.card, i, at);
    }
    // The step is fetched now and kept, so addTutorialSteps must have run before this; otherwise
    // the stall would be left without its step.
    warteg.tutorial3 = w.tutorialManager ? w.tutorialManager->step(3) : nullptr;
    warteg.platformManager = w.platformManager;
    warteg.gameVariable = w.gameVariable;
    warteg.uang = w.uang;
    warteg.pemberitahuanSistem = w.pemberitahuanSistem;
    warteg.makanDanMinum = w.makanDanMinum;
    warteg.panelWarteg = p.panel;
    // The player's ray gets its link to the stall here, at the end, when the buttons and
    // references are in place. A scene without a RaycastMaster is simply left unlinked.
    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) ray->warteg = &warteg;
}

}  // namespace lapak
