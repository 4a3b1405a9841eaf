/*
 * Turns the player's aim into one current target and routes the controls to whatever answers for
 * it. onUpdate() casts the ray, and either miss() withdraws everything shown or one of four
 * handlers, chosen by layer, takes the hit. A handler does its one-time set-up through land() on
 * the first frame of a target, then reads the controls on each later frame. objRaycast, targeted_,
 * landed_ and itemCardAsked_ carry the target between frames, and release() must clear them before
 * another target is stored. The name tables at the top serve both the handlers and the check made
 * at start, so the two agree on who should answer.
 */
#include "game/player/RaycastMaster.h"

#include <glm/vec4.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/TextCase.h"
#include "engine/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/UangConverter.h"
#include "game/items/ItemPrefab.h"
#include "game/player/RayNames.h"

namespace lapak {

namespace {

const glm::vec4 kCrosshairHit{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kCrosshairIdle{1.0f, 1.0f, 1.0f, 1.0f};

using Manager = eng::InterfaceRef<Interactable> RaycastMaster::*;

// One use of the world: the object's name, the component and entry the player reaches through
// it (named for the developer log), and the manager that answers (null: the object's own).
struct Dispatch {
    const char* name;
    // Text for the log line only. The call goes through Interactable::Interact() whatever type and
    // entry say, so changing these strings does not change what runs.
    const char* type;
    const char* entry;
    // A pointer to member, so the constant tables need no RaycastMaster instance and the reference
    // is read at the moment of use.
    Manager manager;
};

// Interact objects, matched in any letter case.
const Dispatch kInteractObjects[] = {
    {kNamaKomputer, "Pc", "Interact", &RaycastMaster::pc},
    {kNamaSampah, "ItemSampah", "Interact", nullptr},
    {kNamaGudang, "Gudang", "InteraksiGudang", nullptr},
    {kNamaKardus, "ItemKardus", "Interact", nullptr},
    {kNamaPembeli, "NpcPembeli", "Interact", nullptr},
    {kNamaHalte, "BusStopManager", "Interact", &RaycastMaster::busStopManager},
    {kNamaTidur, "Tidur", "Interact", &RaycastMaster::tidur},
    {kNamaPapanToko, "BukaTutupToko", "Interact", nullptr},
    {kNamaDisplay, "DisplayBarang", "Interact", nullptr},
};

// People, matched exactly.
const Dispatch kCharacters[] = {
    {kNamaBangJon, "Warteg", "BukaWarteg", &RaycastMaster::warteg},
    {kNamaBela, "BankAbc", "Interact", &RaycastMaster::bankAbc},
    {kNamaKakek, "Tutorial0", "DialogDenganKakek", &RaycastMaster::tutorial0},
};

// Null means the name has no use, which callers treat as nothing to do. The result points into the
// static table, so it stays valid.
const Dispatch* findInteractObject(std::string_view name) {
    for (const Dispatch& d : kInteractObjects)
        if (eng::equalsIgnoreCase(name, d.name)) return &d;
    return nullptr;
}

const Dispatch* findCharacter(std::string_view name) {
    for (const Dispatch& d : kCharacters)
        if (name == d.name) return &d;
    return nullptr;
}

std::string wants(const std::string& name, const char* type, const char* entry) {
    return "'" + name + "' wants " + type + "." + entry;
}

// Targets whose component is not in the game yet answer in the developer log, naming the
// object the player used.
void notYet(const std::string& name, const char* type, const char* entry) {
    eng::devlog().info("RaycastMaster: " + wants(name, type, entry) + ", which is not in the game yet");
}

// A target may be drawn by several renderers, so all those found get the same flag. land()
// switches it on and release() must switch it off on the same object.
void setOutline(eng::SceneObject& obj, bool on) {
    for (auto* r : obj.getAllInChildren<eng::MeshRenderer>(true)) r->outline = on;
}

}  // namespace

// Returns the spelling held in listSprite, not the one asked for: with "komputer" in the list, a
// search for "Komputer" gives "komputer".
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

void RaycastMaster::onStart() {
    // Told, not warned: until every manager is in the game some of these are expected.
    for (const std::string& line : unansweredTargets())
        eng::devlog().info("RaycastMaster: " + line + ", and nothing in the scene answers it");
}

// Applies the same layer and name rules as the handlers, so a new dispatch rule there needs its
// counterpart here. Names outside the tables are passed over, and objects on the pickup layer get
// no line.
std::vector<std::string> RaycastMaster::unansweredTargets() const {
    std::vector<std::string> out;
    const auto mask = static_cast<std::uint32_t>(layerRaycast);
    // Drops repeats: ten unanswered objects named "sampah" give one line, not ten.
    auto note = [&](const std::string& line) {
        for (const std::string& o : out)
            if (o == line) return;
        out.push_back(line);
    };
    auto check = [&](const eng::SceneObject& o, const Dispatch& d) {
        // The same choice interactObject() makes: a row with a manager is answered by that manager
        // alone, and a row without one needs an Interactable on the object itself.
        const bool answered = d.manager ? static_cast<bool>(this->*d.manager) : o.get<Interactable>() != nullptr;
        if (!answered) note(wants(o.name, d.type, d.entry));
    };
    scene().forEachObject(true, [&](eng::SceneObject& o) {
        if (!eng::layers::inMask(o.layer, mask)) return true;
        if (o.layer == eng::layers::kInteract) {
            if (const Dispatch* d = findInteractObject(o.name)) check(o, *d);
        } else if (o.layer == eng::layers::kCharacter) {
            if (const Dispatch* d = findCharacter(o.name)) check(o, *d);
        } else if (o.layer == eng::layers::kBuyNow && !o.get<BuyNowProduct>()) {
            note(wants(o.name, "ProdukLangsungBeli", "Beli"));
        }
        return true;
    });
    return out;
}

void RaycastMaster::onUpdate() {
    GameVariable* gv = gameVariable.get();
    eng::Camera* cam = playerCamera.get();
    eng::PhysicsWorld* physics = scene().physics();
    if (!gv || !cam || !physics) {
        if (!warnedNoRay_) eng::devlog().warn("RaycastMaster: no game state, camera or physics; the ray is off");
        // Never reset, so the warning is written once however many frames lack a ray. miss() still
        // runs on each of them, so no outline or card stays up.
        warnedNoRay_ = true;
        miss();
        return;
    }
    if (const PlatformManager* pm = platformManager.get(); pm && pm->panelOpen()) {
        miss();
        return;
    }
    const eng::Transform& view = cam->transform();
    // The centre of the view is straight ahead of the camera. Everything solid stops the ray,
    // and only a first hit on the ray's own layers is a target: nothing is used through a wall.
    const auto targets = static_cast<std::uint32_t>(layerRaycast);
    // The reach is read from the game state on each cast, so a changed jarakRaycast counts from
    // the next frame.
    auto hit = physics->raycast(view.position(), view.forward(), gv->jarakRaycast, targets | eng::layers::kDefaultRaycast);
    if (!hit || !hit->object || !eng::layers::inMask(hit->object->layer, targets)) {
        miss();
        return;
    }
    eng::SceneObject& h = *hit->object;
    // Must come before objRaycast is overwritten: release() finds the outline to clear through it,
    // and the old target would otherwise stay lit. Staying on the same object skips this and keeps
    // landed_, so the set-up is not repeated.
    if (objRaycast.get() != &h) release();
    objRaycast = &h;
    targeted_ = true;
    if (cursorImage) cursorImage->color = kCrosshairHit;
    interact = true;
    // A layer that layerRaycast includes but that has no case here still turns the crosshair green
    // and sets interact, but gets no outline, text or button.
    switch (h.layer) {
    case eng::layers::kInteract: interactObject(h); break;
    case eng::layers::kPickup: pickupObject(h); break;
    case eng::layers::kCharacter: character(h); break;
    case eng::layers::kBuyNow: buyNow(h); break;
    default: break;
    }
}

// Runs on every frame without a target, so each step has to be harmless when repeated.
void RaycastMaster::miss() {
    release();
    interact = false;
    GameVariable* gv = gameVariable.get();
    // While handItem is set both buttons are left as they are, since they may still be needed with
    // nothing under the aim. Without a game state they are hidden.
    if (!gv || !gv->handItem) {
        showButton(buttonPickup, false);
        showButton(buttonInteract, false);
    }
    setRaycasting(false);
    setLine(textCursor, "");
    setLine(textCursor2, "");
    // Index 0 is PickupTools::kToolKosong, the empty left hand. With a real tool chosen tool[0] is
    // false and the icon is left alone; the empty() test keeps the index in range.
    if (gv && !gv->tool.empty() && gv->tool[0]) setIcon(DefaultSprite);
    if (cursorImage) cursorImage->color = kCrosshairIdle;
}

// The early return keeps the repeated calls from miss() from hiding the cards on every frame.
// Clearing landed_ makes the next target, or the same one aimed at again, go through its set-up
// afresh.
void RaycastMaster::release() {
    if (!targeted_) return;
    if (eng::SceneObject* o = objRaycast.get()) setOutline(*o, false);
    objRaycast = nullptr;
    targeted_ = false;
    landed_ = false;
    itemCardAsked_ = false;
    // The cards go even when their target has been destroyed under the aim.
    if (InfoCard* card = keteranganGudang.get()) card->Hide();
    if (KeteranganItem* card = keteranganItem.get()) card->Hide();
    if (InfoCard* card = keteranganDisplay.get()) card->Hide();
}

// Called by a handler only while landed_ is false; release() is its counterpart.
void RaycastMaster::land(eng::SceneObject& h) {
    landed_ = true;
    setOutline(h, true);
}

void RaycastMaster::interactObject(eng::SceneObject& h) {
    if (!landed_) {
        land(h);
        setLine(textCursor, h.name);
        showButton(buttonInteract, true);
        // Exact case here, unlike the table lookup below: an object named "Gudang" still answers
        // the interact control but gets no Hover().
        const bool hoverGudang = h.name == kNamaGudang;
        if (hoverGudang || h.name == kNamaDisplay) {
            if (Interactable* own = h.get<Interactable>()) own->Hover();
            else notYet(h.name, hoverGudang ? "Gudang" : "DisplayBarang", "Hover");
        }
    }
    // Outside the landing block, so the icon is set again on each frame. A name without a picture
    // keeps whatever icon was there.
    if (std::string icon = findSprite(h.name); !icon.empty()) setIcon(icon);
    if (!interactPressed()) return;
    const Dispatch* d = findInteractObject(h.name);
    if (!d) return;  // other names do nothing
    Interactable* target = d->manager ? (this->*d->manager).get() : h.get<Interactable>();
    if (target) target->Interact();
    else notYet(h.name, d->type, d->entry);
}

void RaycastMaster::pickupObject(eng::SceneObject& h) {
    // Repeated on each frame of aiming at a pickup object; miss() sends the matching false.
    setRaycasting(true);
    if (!landed_) {
        land(h);
        showButton(buttonPickup, true);
    }
    if (pickupPressed()) {
        if (PickupHandler* p = pickupItem.get()) p->Pickup(h);
        else notYet(h.name, "PickupItem", "Pickup");
        showButton(buttonInteract, true);
    }
    ItemPrefab* item = h.get<ItemPrefab>();
    // Only an object without an ItemPrefab gets its name on the cursor line; an item is presented
    // by its card instead.
    if (!item) {  // a tool
        setLine(textCursor, h.name);
        return;
    }
    if (!item->items) return;
    GameVariable* gv = gameVariable.get();
    // Worked out on each frame, so a tool changed while aiming shows at once. With tool[0] true,
    // or an empty list, the interact button is hidden; with tool[0] false it is shown and takes
    // the chosen tool's icon.
    const bool toolChosen = gv && !gv->tool.empty() && !gv->tool[0];
    showButton(buttonInteract, toolChosen);
    if (toolChosen)
        if (PickupTools* tools = pickupTools.get()) setIcon(tools->chosenSprite());
    // The card fills itself only when it comes up; asked again once it is down (finished work took it
    // away), it comes back with the item as it is now.
    if (KeteranganItem* card = keteranganItem.get(); card && (!itemCardAsked_ || !card->showing())) card->Setup(item);
    // Only release() clears this, so a new target asks for its card once whatever showing() says,
    // and after that only when the card is down.
    itemCardAsked_ = true;
    if (interactPressed()) item->Interact();
}

void RaycastMaster::character(eng::SceneObject& h) {
    if (!landed_) {
        land(h);
        showButton(buttonPickup, false);
        showButton(buttonInteract, true);
        setLine(textCursor, h.name);
        // All people share this one icon, unlike interact objects, whose icon follows their name.
        setIcon(findSprite(kIconBicara));
    }
    if (!interactPressed()) return;
    const Dispatch* d = findCharacter(h.name);
    if (!d) return;  // other people do nothing
    // Dereferenced without a null test because every row of kCharacters names a manager. A row
    // with nullptr, as kInteractObjects allows, would break this line.
    if (Interactable* target = (this->*d->manager).get()) target->Interact();
    else notYet(h.name, d->type, d->entry);
}

void RaycastMaster::buyNow(eng::SceneObject& h) {
    BuyNowProduct* product = h.get<BuyNowProduct>();
    if (!landed_) {
        land(h);
        setIcon(findSprite(kIconBeli));
        setLine(textCursor, h.name);
        // The price is read once, on landing, and stays as it was until the target is taken again.
        // Without a product the line is blanked, so no earlier price remains.
        setLine(textCursor2, product ? UangConverter::ConvertUang(product->Harga()) : std::string());
        showButton(buttonInteract, true);
    }
    if (!interactPressed()) return;
    if (product) product->Beli();
    else notYet(h.name, "ProdukLangsungBeli", "Beli");
}

// The handlers call this on every frame; comparing first limits setActive() to real changes.
void RaycastMaster::showButton(eng::Ref<eng::SceneObject>& button, bool on) {
    if (button && button->activeSelf() != on) button->setActive(on);
}

// An empty name means "keep the present picture", which lets callers pass the result of
// findSprite() or chosenSprite() without testing it.
void RaycastMaster::setIcon(const std::string& sprite) {
    if (imageInteract && !sprite.empty()) imageInteract->sprite = sprite;
}

void RaycastMaster::setLine(eng::Ref<eng::Text>& line, const std::string& text) {
    if (line) line->text = text;
}

void RaycastMaster::setRaycasting(bool on) {
    if (PickupHandler* p = pickupItem.get()) p->SetRaycasting(on);
}

// The private flags are not listed: they are working state of the ray, set and cleared by its own
// methods as targets come and go.
void RaycastMaster::describe(eng::Fields& f) {
    f.value("tutorial0", tutorial0);
    f.wired("gameVariable", gameVariable);
    f.value("busStopManager", busStopManager);
    f.wired("pickupTools", pickupTools);
    f.value("tidur", tidur);
    f.value("pc", pc);
    f.wired("keteranganGudang", keteranganGudang);
    f.wired("keteranganItem", keteranganItem);
    f.value("keteranganDisplay", keteranganDisplay);
    f.wired("pickupItem", pickupItem);
    f.value("warteg", warteg);
    f.value("bankAbc", bankAbc);
    f.wired("platformManager", platformManager);
    f.value("layerRaycast", layerRaycast);
    f.wired("playerCamera", playerCamera);
    f.wired("imageInteract", imageInteract);
    f.wired("cursorImage", cursorImage);
    f.wired("buttonInteract", buttonInteract);
    f.wired("buttonPickup", buttonPickup);
    f.wired("textCursor", textCursor);
    f.wired("textCursor2", textCursor2);
    f.value("listSprite", listSprite);
    f.value("DefaultSprite", DefaultSprite);
    f.value("objRaycast", objRaycast);
    f.value("interact", interact);
    f.value("currentOutline", currentOutline);
}

}  // namespace lapak
