#include "game/player/RaycastMaster.h"

#include <cctype>
#include <optional>
#include <variant>

#include <glm/vec4.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/UangConverter.h"
#include "game/items/ItemPrefab.h"
#include "game/items/KeteranganItem.h"

namespace lapak {

namespace {

const glm::vec4 kCrosshairHit{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kCrosshairIdle{1.0f, 1.0f, 1.0f, 1.0f};

// The two names that bring up an info card when the aim lands, compared exactly.
constexpr const char* kHoverGudang = "gudang";
constexpr const char* kHoverDisplay = "Display Barang";

// Calls a target's entry by its name. Targets whose component is not in the game yet answer in
// the developer log, naming the object the player used.
void callEntry(eng::Component* target, const char* type, const char* entry, const std::string& name) {
    if (target)
        if (auto op = eng::findOp(*target, entry)) {
            op->fn(eng::Args{});
            return;
        }
    eng::devlog().info("RaycastMaster: '" + name + "' wants " + type + "." + entry + ", which is not in the game yet");
}

bool writeFlag(eng::Component& c, const char* name, bool on) {
    auto f = eng::findField(c, name);
    if (!f) return false;
    if (auto* p = std::get_if<bool*>(&f->ptr)) {
        **p = on;
        return true;
    }
    if (auto* p = std::get_if<eng::Property<bool>>(&f->ptr); p && p->set) {
        p->set(on);
        return true;
    }
    return false;
}

std::optional<float> readNumber(eng::Component& c, const char* name) {
    auto f = eng::findField(c, name);
    if (!f) return std::nullopt;
    if (auto* p = std::get_if<float*>(&f->ptr)) return **p;
    if (auto* p = std::get_if<int*>(&f->ptr)) return static_cast<float>(**p);
    if (auto* p = std::get_if<eng::Property<float>>(&f->ptr); p && p->get) return p->get();
    return std::nullopt;
}

// The world item's catalogue entry is set (a reference, or whatever form the entry takes).
bool hasItemDefinition(eng::Component& itemPrefab) {
    auto f = eng::findField(itemPrefab, "items");
    if (!f) return false;
    if (std::holds_alternative<eng::RefBase*>(f->ptr)) return eng::followField(*f) != nullptr;
    const std::string text = eng::formatField(*f);
    return !text.empty() && text != "none";
}

void setOutline(eng::SceneObject& obj, bool on) {
    for (auto* r : obj.getAllInChildren<eng::MeshRenderer>(true)) r->outline = on;
}

}  // namespace

std::string RaycastMaster::upper(std::string_view name) {
    std::string out(name);
    for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

std::string RaycastMaster::findSprite(std::string_view name) const {
    for (const auto& s : listSprite)
        if (eng::equalsIgnoreCase(s, name)) return s;
    return {};
}

bool RaycastMaster::interactPressed() const {
    const auto& in = scene().input();
    return in.keyDown("E") || in.buttonDown("Interact");
}

bool RaycastMaster::pickupPressed() const {
    const auto& in = scene().input();
    return in.keyDown("F") || in.buttonDown("Pickup");
}

void RaycastMaster::onUpdate() {
    GameVariable* gv = gameVariable.get();
    eng::Camera* cam = playerCamera.get();
    eng::PhysicsWorld* physics = scene().physics();
    if (!gv || !cam || !physics) {
        if (!warnedNoRay_) eng::devlog().warn("RaycastMaster: no game state, camera or physics; the ray is off");
        warnedNoRay_ = true;
        miss();
        return;
    }
    const eng::Transform& view = cam->transform();
    // The centre of the view is straight ahead of the camera. Everything solid stops the ray,
    // and only a first hit on the ray's own layers is a target: nothing is used through a wall.
    const auto targets = static_cast<std::uint32_t>(layerRaycast);
    auto hit = physics->raycast(view.position(), view.forward(), gv->jarakRaycast, targets | eng::layers::kDefaultRaycast);
    if (!hit || !hit->object || !eng::layers::inMask(hit->object->layer, targets)) {
        miss();
        return;
    }
    eng::SceneObject& h = *hit->object;
    if (objRaycast.get() != &h) release();
    objRaycast = &h;
    targeted_ = true;
    if (cursorImage) cursorImage->color = kCrosshairHit;
    interact = true;
    switch (h.layer) {
    case eng::layers::kInteract: interactObject(h); break;
    case eng::layers::kPickup: pickupObject(h); break;
    case eng::layers::kCharacter: character(h); break;
    case eng::layers::kBuyNow: buyNow(h); break;
    default: break;
    }
}

void RaycastMaster::miss() {
    release();
    interact = false;
    GameVariable* gv = gameVariable.get();
    if (!gv || !gv->handItem) {
        showButton(buttonPickup, false);
        showButton(buttonInteract, false);
    }
    setRaycasting(false);
    setLine(textCursor, "");
    setLine(textCursor2, "");
    if (gv && !gv->tool.empty() && gv->tool[0]) setIcon(DefaultSprite);
    if (cursorImage) cursorImage->color = kCrosshairIdle;
}

void RaycastMaster::release() {
    if (!targeted_) return;
    if (eng::SceneObject* o = objRaycast.get()) setOutline(*o, false);
    objRaycast = nullptr;
    targeted_ = false;
    landed_ = false;
    itemCardAsked_ = false;
    // The cards go even when their target has been destroyed under the aim.
    for (eng::Component* card : {keteranganGudang.get(), keteranganItem.get(), keteranganDisplay.get()})
        if (card)
            if (auto op = eng::findOp(*card, "Hide")) op->fn(eng::Args{});
}

void RaycastMaster::land(eng::SceneObject& h) {
    landed_ = true;
    setOutline(h, true);
}

void RaycastMaster::interactObject(eng::SceneObject& h) {
    if (!landed_) {
        land(h);
        setLine(textCursor, h.name);
        showButton(buttonInteract, true);
        if (h.name == kHoverGudang) callEntry(h.componentByType("Gudang"), "Gudang", "Hover", h.name);
        if (h.name == kHoverDisplay) callEntry(h.componentByType("DisplayBarang"), "DisplayBarang", "Hover", h.name);
    }
    if (std::string icon = findSprite(h.name); !icon.empty()) setIcon(icon);
    if (interactPressed()) dispatchInteract(h);
}

void RaycastMaster::dispatchInteract(eng::SceneObject& h) {
    struct Row {
        const char* name;    // upper case
        const char* type;
        const char* entry;
        eng::Ref<eng::Component>* manager;  // null: the hit object's own component
    };
    const Row rows[] = {
        {"KOMPUTER", "Pc", "Interact", &pc},
        {"SAMPAH", "ItemSampah", "Interact", nullptr},
        {"GUDANG", "Gudang", "InteraksiGudang", nullptr},
        {"KARDUS", "ItemKardus", "Interact", nullptr},
        {"PEMBELI", "NpcPembeli", "Interact", nullptr},
        {"HALTE BIS", "BusStopManager", "Interact", &busStopManager},
        {"TIDUR", "Tidur", "Interact", &tidur},
        {"PAPAN TOKO", "BukaTutupToko", "Interact", nullptr},
        {"DISPLAY BARANG", "DisplayBarang", "Interact", nullptr},
    };
    const std::string key = upper(h.name);
    for (const Row& r : rows)
        if (key == r.name) {
            callEntry(r.manager ? r.manager->get() : h.componentByType(r.type), r.type, r.entry, h.name);
            return;
        }
}

void RaycastMaster::pickupObject(eng::SceneObject& h) {
    setRaycasting(true);
    if (!landed_) {
        land(h);
        showButton(buttonPickup, true);
    }
    if (pickupPressed()) {
        // Picking up takes the object itself; that entry comes with the hotbar and bag.
        eng::devlog().info("RaycastMaster: '" + h.name + "' wants PickupItem.Pickup, which is not in the game yet");
        showButton(buttonInteract, true);
    }
    eng::Component* item = h.componentByType("ItemPrefab");
    if (!item) {  // a tool
        setLine(textCursor, h.name);
        return;
    }
    if (!hasItemDefinition(*item)) return;
    GameVariable* gv = gameVariable.get();
    const bool toolChosen = gv && !gv->tool.empty() && !gv->tool[0];
    showButton(buttonInteract, toolChosen);
    // The card fills itself only when it comes up, so asking once per landing is the same.
    if (!itemCardAsked_)
        if (auto* card = dynamic_cast<KeteranganItem*>(keteranganItem.get()))
            if (auto* prefab = dynamic_cast<ItemPrefab*>(item)) card->Setup(prefab);
    itemCardAsked_ = true;
    if (interactPressed()) callEntry(item, "ItemPrefab", "Interact", h.name);
}

void RaycastMaster::character(eng::SceneObject& h) {
    if (!landed_) {
        land(h);
        showButton(buttonPickup, false);
        showButton(buttonInteract, true);
        setLine(textCursor, h.name);
        setIcon(findSprite("bicara"));
    }
    if (!interactPressed()) return;
    if (h.name == "Bang Jon") callEntry(warteg.get(), "Warteg", "BukaWarteg", h.name);
    else if (h.name == "Bela") callEntry(bankAbc.get(), "BankAbc", "Interact", h.name);
    else if (h.name == "Kakek") callEntry(tutorial0.get(), "Tutorial0", "DialogDenganKakek", h.name);
}

void RaycastMaster::buyNow(eng::SceneObject& h) {
    eng::Component* product = h.componentByType("ProdukLangsungBeli");
    if (!landed_) {
        land(h);
        setIcon(findSprite("beli"));
        setLine(textCursor, h.name);
        std::optional<float> harga = product ? readNumber(*product, "harga") : std::nullopt;
        setLine(textCursor2, harga ? UangConverter::ConvertUang(*harga) : std::string());
        showButton(buttonInteract, true);
    }
    if (interactPressed()) callEntry(product, "ProdukLangsungBeli", "Beli", h.name);
}

void RaycastMaster::showButton(eng::Ref<eng::SceneObject>& button, bool on) {
    if (button && button->activeSelf() != on) button->setActive(on);
}

void RaycastMaster::setIcon(const std::string& sprite) {
    if (imageInteract && !sprite.empty()) imageInteract->sprite = sprite;
}

void RaycastMaster::setLine(eng::Ref<eng::Text>& line, const std::string& text) {
    if (line) line->text = text;
}

void RaycastMaster::setRaycasting(bool on) {
    if (pickupItem) writeFlag(*pickupItem, "raycasting", on);
}

void RaycastMaster::describe(eng::Fields& f) {
    f.value("tutorial0", tutorial0);
    f.value("gameVariable", gameVariable);
    f.value("busStopManager", busStopManager);
    f.value("tidur", tidur);
    f.value("pc", pc);
    f.value("keteranganGudang", keteranganGudang);
    f.value("keteranganItem", keteranganItem);
    f.value("keteranganDisplay", keteranganDisplay);
    f.value("pickupItem", pickupItem);
    f.value("warteg", warteg);
    f.value("bankAbc", bankAbc);
    f.value("layerRaycast", layerRaycast);
    f.value("playerCamera", playerCamera);
    f.value("imageInteract", imageInteract);
    f.value("cursorImage", cursorImage);
    f.value("buttonInteract", buttonInteract);
    f.value("buttonPickup", buttonPickup);
    f.value("textCursor", textCursor);
    f.value("textCursor2", textCursor2);
    f.value("listSprite", listSprite);
    f.value("DefaultSprite", DefaultSprite);
    f.value("objRaycast", objRaycast);
    f.value("interact", interact);
    f.value("currentOutline", currentOutline);
}

}  // namespace lapak
