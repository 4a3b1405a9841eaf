/*
 * Turns the town's warehouse parts into working auction sheds and builds the card that describes
 * them. One hidden card is made on the HUD and handed to the RaycastMaster, the wiring and every
 * shed. Then each warehouse that has an object gets a Gudang component, filled from its layout
 * settings and from the references in TownWiring. Those references are copied as they stand, so
 * the wiring, the HUD and the RaycastMaster have to be in place before buildGudang runs.
 */
#include "content/TownBuilders.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TemplateIds.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "game/auction/TralisPose.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Primitives.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/auction/Gudang.h"
#include "game/auction/KeteranganGudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/items/ItemList.h"
#include "game/player/RaycastMaster.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using namespace theme;

// The height that the pose works with and the place of the drum both derive from this, so the two
// stay in step when it changes.
constexpr float kGrillHeight = 4.2f;  // the shed's door opening
constexpr float kGrillWidth = 7.6f;

// Finds a catalogue entry by name, ignoring case. The first match wins; a null list, an empty name
// or no match gives null. The pointer is the catalogue's own entry, not a copy.
Items* findItem(const ItemList* list, const std::string& nama) {
    if (!list || nama.empty()) return nullptr;
    for (Items* entry : list->all())
        if (entry && eng::equalsIgnoreCase(entry->namaItem, nama)) return entry;
    return nullptr;
}

// Places a text by its top left corner, measured from the parent's top left with y running down.
// The price, for example, starts at x 120 and is 164 wide, so it ends at 284, which leaves 16 of
// the card's 300 free.
eng::Text& line(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, const std::string& content,
                glm::vec2 pos, glm::vec2 size, float fontSize, eng::TextAlign align, glm::vec4 color, bool bold) {
    auto& o = node(scene, name, parent);
    rectOf(o).place({0.0f, 0.0f}, pos, size, {0.0f, 0.0f});
    return hudkit::text(o, content, fontSize, align, color, bold);
}

// The card: a dark glass panel to the right of the aiming mark, the level on an amber header,
// the auction hours and the starting price below.
KeteranganGudang& buildCard(eng::Scene& scene, const Hud& hud) {
    // Under the aiming mark, so a full-screen panel hides the card with the mark and its name lines.
    eng::SceneObject& parent = hud.look ? *hud.look : *hud.canvas;
    // The component sits on this small holder and the visible panel is a child, so the panel can
    // be switched off while the holder stays active.
    auto& holder = node(scene, "KeteranganGudang", parent);
    rectOf(holder).place({0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    auto& card = holder.add<KeteranganGudang>();

    const glm::vec2 size{300.0f, 150.0f};
    auto& ui = node(scene, "UiGudang", holder);
    rectOf(ui).place({0.5f, 0.5f}, {290.0f, 0.0f}, size);
    image(ui, kPanel, kRadius);
    auto& header = node(scene, "Header", ui);
    rectOf(header).place({0.0f, 0.0f}, {0.0f, 0.0f}, {size.x, 46.0f}, {0.0f, 0.0f});
    image(header, kAmber, kRadius);
    auto& square = node(scene, "HeaderBawah", header);  // squares the header's lower corners
    rectOf(square).place({0.0f, 1.0f}, {0.0f, 0.0f}, {size.x, kRadius}, {0.0f, 1.0f});
    image(square, kAmber, 0.0f);
    // A warehouse door mark on the header's left.
    auto& mark = node(scene, "Ikon", header);
    rectOf(mark).place({0.0f, 0.5f}, {16.0f, 0.0f}, {26.0f, 22.0f}, {0.0f, 0.5f});
    image(mark, kInk, 4.0f);
    // The slats start at y 6, 11 and 16 and are 2 high, so the last ends at 18, inside the mark's
    // 22.
    for (int i = 0; i < 3; ++i) {
        auto& slat = node(scene, "Tralis " + std::to_string(i), mark);
        rectOf(slat).place({0.5f, 0.0f}, {0.0f, 6.0f + 5.0f * static_cast<float>(i)}, {18.0f, 2.0f}, {0.5f, 0.0f});
        image(slat, kAmber, 1.0f);
    }
    // The three texts that differ from shed to shed are kept as pointers on the component; the
    // strings given here are just their initial content.
    card.textLevel = &line(scene, "TextLevel", header, "Gudang Level 1", {52.0f, 6.0f}, {236.0f, 34.0f}, 24.0f,
                           eng::TextAlign::Left, kInk, true);
    card.textJam = &line(scene, "TextJam", ui, "jam lelang : 8.0-12.0", {18.0f, 58.0f}, {264.0f, 30.0f}, 20.0f,
                         eng::TextAlign::Left, kCream, false);
    // The label reads the same for every shed, so no pointer to it is kept.
    line(scene, "LabelHarga", ui, "harga awal", {18.0f, 102.0f}, {110.0f, 30.0f}, 18.0f, eng::TextAlign::Left,
         glm::vec4(kCream.r, kCream.g, kCream.b, 0.7f), false);
    card.textHarga = &line(scene, "TextHarga", ui, "0 Rz", {120.0f, 96.0f}, {164.0f, 38.0f}, 26.0f,
                           eng::TextAlign::Right, kAmber, true);
    card.uiGudang = &ui;
    // Hidden from the start: only the panel is switched off, not the holder with the component.
    ui.setActive(false);

    // Without a RaycastMaster in the scene at this point, the card is still built but no ray is
    // given it.
    if (auto* ray = scene.findObjectOfType<RaycastMaster>(true)) ray->keteranganGudang = &card;
    return card;
}

// The grill's moving parts: its animation parameters, the pose that rolls it and the drum it
// rolls into above the opening.
eng::Animator& rigGrill(eng::Scene& scene, eng::SceneObject& gudang, eng::SceneObject& tralis) {
    // The animator is added before the pose, which needs its address.
    auto& animator = tralis.add<eng::Animator>();
    auto& pose = tralis.add<TralisPose>();
    pose.animator = &animator;
    pose.height = kGrillHeight;
    const glm::vec4 iron{0.22f, 0.24f, 0.27f, 1.0f};
    eng::Mesh drum;
    // The turn is multiplied on the right, so the cylinder is first laid along x and then lifted.
    // Its axis ends up at 4.2 + 0.14 = 4.34, and with a radius of 0.15 its underside reaches 4.19,
    // just below the top of the opening.
    glm::mat4 m = town::at({0.0f, kGrillHeight + 0.14f, 0.17f});
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    drum.append(eng::prim::cylinder(0.15f, kGrillWidth + 0.2f, 12, iron), m);
    // The brackets sit at x -3.9 and 3.9, which is 7.8 apart and equals the drum's length of 7.6 +
    // 0.2.
    drum.append(eng::prim::box({0.12f, 0.4f, 0.3f}, iron), town::at({-kGrillWidth * 0.5f - 0.1f, kGrillHeight + 0.1f, 0.12f}));
    drum.append(eng::prim::box({0.12f, 0.4f, 0.3f}, iron), town::at({kGrillWidth * 0.5f + 0.1f, kGrillHeight + 0.1f, 0.12f}));
    // The drum hangs on the shed rather than on the grill, so it does not move along when the
    // grill is rolled.
    town::piece(scene, "Gulungan Tralis", gudang, std::move(drum), {town::looks().metal});
    return animator;
}

}  // namespace

void buildGudang(eng::Scene& scene, TownWiring& w) {
    // Built once, before the loop, because all the sheds share it.
    KeteranganGudang& card = buildCard(scene, w.hud);
    w.keteranganGudang = &card;
    for (TownWarehouse& part : w.town.warehouses) {
        // A warehouse without an object is left out whole: it gets no component and no grill rig.
        if (!part.gudang) continue;
        const WarehouseLayout& s = part.settings;
        auto& g = part.gudang->add<Gudang>();
        g.levelGudang = s.level;
        g.jamBuka = s.jamBuka;
        g.jamTutup = s.jamTutup;
        g.hargaMulai = s.hargaMulai;
        // The settings are copied into the component, so changing the layout afterwards does not
        // alter a shed already built.
        g.chanceJumlahItem = {s.chanceJumlahItem[0], s.chanceJumlahItem[1]};
        *g.chanceRarity = std::vector<float>(s.chanceRarity.begin(), s.chanceRarity.end());
        g.kualitas = "Level " + std::to_string(s.level);
        g.textKualitas = "Gudang Level " + std::to_string(s.level);
        g.tutorialManager = w.tutorialManager;
        g.itemList = w.itemList;
        g.kardusPrefab = {kTemplateKardus};
        g.sampahPrefab = {kTemplateSampah};
        g.tukangLelang = part.tukangLelang;
        for (eng::SceneObject* npc : part.npcLelang) g.npcLelang.push_back(npc);
        g.posisiPlayer = part.posisiPlayer;
        g.gameVariable = w.gameVariable;
        g.pemberitahuanSistem = w.pemberitahuanSistem;
        g.keteranganGudang = &card;
        g.tutorRusak = s.tutorRusak;
        // The item looked up is stored first and taken back if its category is not Elektronik, so
        // g.items ends as an electronic item or null. The warning covers both an unknown name and
        // a wrong category, and is written before the pointer is cleared.
        if (s.tutorRusak) {
            g.items = findItem(w.itemList, s.itemTutor);
            if (!g.items || g.items->itemCategory != ItemCategory::Elektronik)
                eng::devlog().warn("designer data: warehouse level " + std::to_string(s.level) + " tutorial item \"" +
                                   s.itemTutor + "\" is not an electronic catalogue item; its lot brings none");
            if (g.items && g.items->itemCategory != ItemCategory::Elektronik) g.items = nullptr;
        }
        // A shed without a grill keeps the animator that Gudang starts with.
        if (part.tralis) g.animator = &rigGrill(scene, *part.gudang, *part.tralis);
    }
}

}  // namespace lapak
