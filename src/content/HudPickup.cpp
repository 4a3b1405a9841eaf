#include "content/HudPickup.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/PlatformManager.h"
#include "game/items/ListSemuaItem.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/PickupItem.h"
#include "game/player/RayNames.h"
#include "game/player/RaycastMaster.h"

namespace lapak {

namespace {

using hudkit::image;
using hudkit::node;
using hudkit::rectOf;

using namespace theme;

constexpr float kSlot = 64.0f;
constexpr float kGap = 8.0f;
constexpr int kBagColumns = 6;
const glm::vec4 kSlotBack{0.11f, 0.09f, 0.07f, 0.62f};
const glm::vec4 kSlotBag{0.26f, 0.22f, 0.17f, 0.9f};  // lighter: the bag's card is as dark as a slot
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.45f};
const glm::vec4 kCard{kPanel.r, kPanel.g, kPanel.b, 0.96f};  // nothing of the HUD shows through the grid
// The drop point: a little below the view and an arm's length ahead, so the object falls in sight.
const glm::vec3 kDropAhead{0.0f, -0.25f, -0.9f};

eng::SceneObject& placed(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 pos, glm::vec2 size) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, anchor);
    return o;
}

// A slot: its frame (the bounce), its picture (hidden while empty) and a button over both.
struct Slot {
    eng::SceneObject* frame = nullptr;
    eng::Image* icon = nullptr;
    eng::Button* button = nullptr;
};

Slot slot(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 topLeft, float size,
          const std::string& key, glm::vec4 back = kSlotBack) {
    Slot s;
    s.frame = &placed(scene, name, parent, {0.0f, 0.0f}, topLeft + glm::vec2(size * 0.5f), {size, size});
    rectOf(*s.frame).pivot = {0.5f, 0.5f};
    image(*s.frame, back, 10.0f).raycastTarget = true;
    s.frame->add<eng::PointerEvents>();
    s.button = &s.frame->add<eng::Button>();
    auto& icon = placed(scene, "Icon", *s.frame, {0.5f, 0.5f}, {0.0f, 0.0f}, glm::vec2(size - 10.0f));
    rectOf(icon).pivot = {0.5f, 0.5f};
    s.icon = &image(icon, glm::vec4(1.0f), 0.0f);
    icon.setActive(false);
    if (!key.empty()) {
        auto& label = placed(scene, "Key", *s.frame, {0.0f, 0.0f}, {5.0f, 2.0f}, {20.0f, 20.0f});
        hudkit::text(label, key, 15.0f, eng::TextAlign::Left, glm::vec4(kCream.r, kCream.g, kCream.b, 0.7f), true);
    }
    return s;
}

eng::Camera* cameraOf(const RaycastMaster& ray) { return ray.playerCamera.get(); }

}  // namespace

void buildHudPickup(eng::Scene& scene, TownWiring& w, RaycastMaster& ray) {
    eng::SceneObject& canvas = *w.hud.canvas;
    eng::SceneObject& hudRoot = *scene.findPath("/Canvas/Hud");
    const bool phone = w.gameVariable && w.gameVariable->android;
    eng::SceneObject& sistem = *w.sistem;

    auto& hand = sistem.add<PickupItem>();
    auto& bar = sistem.add<Hotbar>();
    auto& bag = sistem.add<Inventory>();
    ListSemuaItem* catalogue = scene.findObjectOfType<ListSemuaItem>(true);

    // The hotbar and the bag's button, as one card the safe area keeps clear of the touch
    // buttons: a row of eight on a desktop, two rows of four on a phone.
    const int columns = phone ? 4 : 8;
    const int rows = static_cast<int>(Hotbar::kSlots) / columns;
    const float slotsW = columns * kSlot + (columns - 1) * kGap;
    const float slotsH = rows * kSlot + (rows - 1) * kGap;
    // On a phone the bar just fits between the stick and "Simpan" at 800 x 480.
    const float bagSize = kSlot;
    const glm::vec2 size{slotsW + (phone ? kGap : 2 * kGap) + bagSize, slotsH};
    auto& holder = placed(scene, "Hotbar", hudRoot, {0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    rectOf(holder).pivot = {0.5f, 0.5f};
    auto& strip = placed(scene, "Bar", holder, {0.5f, 0.5f}, {0.0f, 360.0f - kMargin - size.y * 0.5f}, size);
    rectOf(strip).pivot = {0.5f, 0.5f};
    for (std::size_t i = 0; i < Hotbar::kSlots; ++i) {
        const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
        Slot s = slot(scene, "Slot" + std::to_string(i + 1), strip, {c * (kSlot + kGap), r * (kSlot + kGap)}, kSlot,
                      phone ? std::string() : std::to_string(i + 1));
        bar.container.push_back(s.frame);
        bar.imagesUi.push_back(s.icon);
        eng::Ref<Hotbar> owner = &bar;
        const int index = static_cast<int>(i);
        s.button->onClick.add(bar, [owner, index] {
            if (owner) owner->KeluarinItem(index);
        });
    }

    // The bag's button: its bag picture (bounced), how many it holds, and Tab on a desktop.
    auto& tombol = placed(scene, "ButtonTas", strip, {1.0f, 0.5f}, {0.0f, 0.0f}, {bagSize, bagSize});
    rectOf(tombol).pivot = {1.0f, 0.5f};
    image(tombol, kPanel, kRadius).raycastTarget = true;
    tombol.add<eng::PointerEvents>();
    auto& buka = tombol.add<eng::Button>();
    auto& tasIcon = placed(scene, "Icon", tombol, {0.5f, 0.5f}, {0.0f, -4.0f}, {40.0f, 40.0f});
    rectOf(tasIcon).pivot = {0.5f, 0.5f};
    image(tasIcon, kCream, 0.0f, kIconBeli);
    auto& badge = placed(scene, "Jumlah", tombol, {1.0f, 0.0f}, {6.0f, -6.0f}, {26.0f, 26.0f});
    image(badge, kAmber, 13.0f);
    auto& count = placed(scene, "TextCount", badge, {0.0f, 0.0f}, {0.0f, 0.0f}, {26.0f, 26.0f});
    rectOf(count).stretch();
    auto& textCount = hudkit::text(count, "0", 16.0f, eng::TextAlign::Center, kInk, true);
    if (!phone) {
        auto& key = placed(scene, "Key", tombol, {0.5f, 1.0f}, {0.0f, -2.0f}, {40.0f, 16.0f});
        hudkit::text(key, "Tab", 13.0f, eng::TextAlign::Center, glm::vec4(kCream.r, kCream.g, kCream.b, 0.7f), true);
    }

    // The bag: a full-screen panel with its grid, opened through the panel manager.
    auto& panel = node(scene, "PanelInventory", canvas);
    rectOf(panel).stretch();
    // The dim lets taps through to the hotbar, so a phone can move a slot into the open bag.
    image(panel, kDim, 0.0f).raycastTarget = false;
    if (eng::SceneObject* fade = scene.findPath("/Canvas/Fade")) panel.setSiblingIndex(fade->siblingIndex());
    const int bagRows = (kKapasitasTas + kBagColumns - 1) / kBagColumns;
    const float gridW = kBagColumns * kSlot + (kBagColumns - 1) * kGap;
    const float gridH = bagRows * kSlot + (bagRows - 1) * kGap;
    const glm::vec2 cardSize{gridW + 2 * kMargin, gridH + 2 * kMargin + 56.0f};
    auto& card = placed(scene, "Kartu", panel, {0.5f, 0.5f}, {0.0f, -40.0f}, cardSize);
    rectOf(card).pivot = {0.5f, 0.5f};
    image(card, kCard, kRadius).raycastTarget = true;
    auto& judul = placed(scene, "TextJudul", card, {0.0f, 0.0f}, {kMargin, 12.0f}, {gridW - 60.0f, 36.0f});
    hudkit::text(judul, "TAS", 28.0f, eng::TextAlign::Left, kAmber, true);
    auto& grid = placed(scene, "Grid", card, {0.0f, 0.0f}, {kMargin, kMargin + 44.0f}, {gridW, gridH});
    for (int i = 0; i < kKapasitasTas; ++i) {
        Slot s = slot(scene, "Slot" + std::to_string(i + 1), grid,
                      {(i % kBagColumns) * (kSlot + kGap), (i / kBagColumns) * (kSlot + kGap)}, kSlot, {}, kSlotBag);
        bag.imagesUi.push_back(s.icon);
        eng::Ref<Inventory> owner = &bag;
        s.button->onClick.add(bag, [owner, i] {
            if (owner) owner->KeluarinItem(i);
        });
    }
    bag.inventoryObject.resizeTo(kKapasitasTas);
    auto& tutup = placed(scene, "ButtonTutup", card, {1.0f, 0.0f}, {-12.0f, 12.0f}, {44.0f, 44.0f});
    image(tutup, kAmber, 22.0f).raycastTarget = true;
    tutup.add<eng::PointerEvents>();
    auto& tutupText = placed(scene, "Text", tutup, {0.0f, 0.0f}, {}, {});
    rectOf(tutupText).stretch();
    hudkit::text(tutupText, "X", 24.0f, eng::TextAlign::Center, kInk, true);
    eng::Ref<Inventory> bagRef = &bag;
    eng::Ref<AudioManager> sound = w.audioManager;
    tutup.add<eng::Button>().onClick.add(bag, [bagRef, sound] {
        if (sound) sound->PlayFx("button");
        if (bagRef) bagRef->TutupInventory();
    });
    buka.onClick.add(bag, [bagRef, sound] {
        if (!bagRef) return;
        if (sound) sound->PlayFx("button");
        if (bagRef->bukaInventory) bagRef->TutupInventory();
        else bagRef->BukaInventory();
    });
    panel.setActive(false);
    // Nothing to carry at an auction: the hotbar goes with the other play pieces while it runs.
    if (w.mekanikLelang) w.mekanikLelang->listUiHide.push_back(&holder);

    // The drop point rides with the view.
    eng::SceneObject* dropPos = nullptr;
    if (eng::Camera* cam = cameraOf(ray)) {
        dropPos = &scene.create("DropPos", &cam->object());
        dropPos->transform.localPosition = kDropAhead;
    }

    hand.pemberitahuanSistem = w.pemberitahuanSistem;
    hand.inventory = &bag;
    hand.hotbar = &bar;
    hand.gameVariable = w.gameVariable;
    hand.audioManager = w.audioManager;
    hand.dropPos = dropPos;
    if (eng::SceneObject* touch = canvas.find("TouchControls")) {
        // The phone's "Ambil", "Simpan" and "Pakai"; on a desktop the ray's own prompts serve.
        hand.buttonPickup = touch->find("ButtonPickup");
        hand.buttonInventory = touch->find("ButtonAddInventory");
        hand.buttonInteract = touch->find("ButtonInteract");
        if (hand.buttonInventory) hand.buttonInventory->setActive(false);
    }

    bar.gameVariable = w.gameVariable;
    bar.pickupItem = &hand;
    bar.inventory = &bag;
    bar.pemberitahuanSistem = w.pemberitahuanSistem;
    bar.listSemuaItem = catalogue;

    bag.textCount = &textCount;
    bag.icon = &tasIcon;
    bag.hotbar = &bar;
    bag.gameVariable = w.gameVariable;
    bag.pickupItem = &hand;
    bag.pemberitahuanSistem = w.pemberitahuanSistem;
    bag.platformManager = w.platformManager;
    bag.panelInventory = &panel;
    bag.listSemuaItem = catalogue;

    ray.pickupItem = &hand;
}

}  // namespace lapak
