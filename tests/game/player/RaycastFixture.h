// A small world for the interaction ray: a camera, the ray wired to its HUD pieces, and boxes
// on the interaction layers carrying stand-ins for the interfaces the ray calls.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/items/ItemPrefab.h"
#include "game/items/Items.h"
#include "game/player/Interactable.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test::ray {

// Stands in for whatever the ray calls: records "Type.Entry" for each call, under the names the
// real components give their entries, and carries the price of goods on sale.
class Stub final : public eng::Component, public Interactable, public InfoCard, public PickupHandler, public BuyNowProduct {
    ENG_COMPONENT(Stub)
public:
    Stub(const char* type, const char* entry, std::vector<std::string>* calls) : type_(type), entry_(entry), calls_(calls) {}

    bool raycasting = false;
    float harga = 0.0f;

    void Interact() override { record(entry_); }
    void Hover() override { record("Hover"); }
    void Hide() override { record("Hide"); }
    void SetRaycasting(bool on) override { raycasting = on; }
    void Pickup(eng::SceneObject& obj) override { record("Pickup " + obj.name); }
    float Harga() const override { return harga; }
    void Beli() override { record("Beli"); }

private:
    void record(const std::string& entry) { calls_->push_back(std::string(type_) + "." + entry); }
    const char* type_;
    const char* entry_;
    std::vector<std::string>* calls_;
};

// Stands in for the cleaning and repair panels: records "Type.Setup item".
class PanelStub final : public eng::Component, public PanelBarang {
    ENG_COMPONENT(PanelStub)
public:
    PanelStub(const char* type, std::vector<std::string>* calls) : type_(type), calls_(calls) {}
    void Setup(ItemPrefab& item) override { calls_->push_back(std::string(type_) + ".Setup " + item.object().name); }

private:
    const char* type_;
    std::vector<std::string>* calls_;
};

struct RayWorld {
    eng::Scene s;
    std::vector<std::string> calls;
    GameVariable* gv = nullptr;
    RaycastMaster* ray = nullptr;
    eng::Camera* cam = nullptr;
    eng::SceneObject* sistem = nullptr;
    eng::Text* line1 = nullptr;
    eng::Text* line2 = nullptr;
    eng::Image* crosshair = nullptr;
    eng::Image* icon = nullptr;
    eng::SceneObject* buttonInteract = nullptr;
    eng::SceneObject* buttonPickup = nullptr;
    PanelStub* bersihin = nullptr;
    PanelStub* betulin = nullptr;

    RayWorld() {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        sistem = &s.create("Sistem");
        gv = &sistem->add<GameVariable>();
        gv->jarakRaycast = 3.0f;
        auto& eye = s.create("Kamera");
        eye.transform.localPosition = {0.0f, 1.0f, 0.0f};
        cam = &eye.add<eng::Camera>();

        auto& hud = s.create("Hud");
        line1 = &s.create("TextCursor", &hud).add<eng::Text>();
        line2 = &s.create("TextCursor2", &hud).add<eng::Text>();
        crosshair = &s.create("Look", &hud).add<eng::Image>();
        buttonInteract = &s.create("ButtonInteract", &hud);
        icon = &s.create("Icon", buttonInteract).add<eng::Image>();
        buttonPickup = &s.create("ButtonPickup", &hud);
        buttonInteract->setActive(false);  // as the HUD builds them
        buttonPickup->setActive(false);

        ray = &sistem->add<RaycastMaster>();
        ray->gameVariable = gv;
        ray->layerRaycast = static_cast<int>(eng::layers::kInteractionLayers | eng::layers::bit(0));
        ray->playerCamera = cam;
        ray->imageInteract = icon;
        ray->cursorImage = crosshair;
        ray->buttonInteract = buttonInteract;
        ray->buttonPickup = buttonPickup;
        ray->textCursor = line1;
        ray->textCursor2 = line2;
        ray->listSprite = {"komputer", "Gudang", "halte bis", "bicara", "beli"};
        ray->DefaultSprite = "tangan";
        s.flushCreated();
    }

    // A one-metre box with a mesh (for its outline) on `layer`, two metres ahead by default.
    eng::SceneObject& target(const std::string& name, int layer, glm::vec3 at = {0.0f, 1.0f, -2.0f}) {
        auto& o = s.create(name);
        o.layer = layer;
        o.transform.localPosition = at;
        o.add<eng::BoxCollider>();
        o.add<eng::MeshRenderer>();
        return o;
    }
    // `entry`: what the real component's interact entry is called, for the record.
    Stub& stub(eng::SceneObject& on, const char* type, const char* entry = "Interact") {
        return on.add<Stub>(type, entry, &calls);
    }
    // A manager elsewhere in the scene, as the ray's references point at.
    Stub& manager(const char* type, const char* entry = "Interact") { return stub(s.create(type), type, entry); }
    // A world item on `on`, with a catalogue entry unless told otherwise.
    ItemPrefab& item(eng::SceneObject& on, bool withEntry = true) {
        auto& prefab = on.add<ItemPrefab>();
        prefab.gameVariable = gv;
        if (!bersihin) {
            bersihin = &s.create("BersihinBarang").add<PanelStub>("BersihinBarang", &calls);
            betulin = &s.create("BetulinBarang").add<PanelStub>("BetulinBarang", &calls);
        }
        prefab.bersihinBarang = bersihin;
        prefab.betulinBarang = betulin;
        if (withEntry) {
            auto& entry = s.create("Katalog " + on.name).add<Items>();
            entry.namaItem = on.name;
            prefab.items = &entry;
        }
        return prefab;
    }

    void aim(const eng::SceneObject& o) { cam->transform().lookAt(o.transform.position()); }
    void aimAway() { cam->transform().lookAt(cam->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f)); }
    void frames(int n = 1) { s.run(n); }
    void press(const char* key) {
        s.input().pressKey(key);
        s.step();
    }
    void pressButton(const char* button) {
        s.input().pressButton(button);
        s.step();
    }
    bool outlined(const eng::SceneObject& o) const { return o.get<eng::MeshRenderer>()->outline; }
};

}  // namespace lapak::test::ray
