// A small world for the hand, the hotbar and the bag: the three wired together with a panel
// manager, a view with its drop point a metre ahead, slot pictures and a small catalogue.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/items/ItemPrefab.h"
#include "game/items/Items.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/player/PickupItem.h"

namespace lapak::test::pickup {

// The raw pointers own nothing; they point at objects and components made in s and are good only
// as long as this world lives. A test makes its items and any odd starting state first, then calls
// start(), then acts.
struct PickupWorld {
    eng::Scene s;
    GameVariable* gv = nullptr;
    PemberitahuanSistem* messages = nullptr;
    PlatformManager* panels = nullptr;
    PickupItem* hand = nullptr;
    Hotbar* bar = nullptr;
    Inventory* bag = nullptr;
    eng::SceneObject* eye = nullptr;
    eng::SceneObject* drop = nullptr;
    eng::SceneObject* panel = nullptr;
    eng::Text* count = nullptr;
    std::vector<eng::Image*> barIcons;
    std::vector<eng::Image*> bagIcons;
    std::vector<eng::SceneObject*> frames;

    explicit PickupWorld(int bagSlots = 3) {
        // said() and logged() count lines in a log that outlives a single world, so it is emptied
        // here. Building a second world therefore wipes what the first one logged.
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        messages = &sistem.add<PemberitahuanSistem>();
        panels = &sistem.add<PlatformManager>();
        panels->gameVariable = gv;
        hand = &sistem.add<PickupItem>();
        bar = &sistem.add<Hotbar>();
        bag = &sistem.add<Inventory>();

        eye = &s.create("Kamera");
        eye->transform.localPosition = {0.0f, 1.0f, 0.0f};
        // As a child of the camera the drop point follows it: camera at (0, 1, 0) plus the local
        // offset gives (0, 1, -1) in the world.
        drop = &s.create("DropPos", eye);
        drop->transform.localPosition = {0.0f, 0.0f, -1.0f};

        auto& ui = s.create("Ui");
        // Index i means the same slot in frames, barIcons, container and imagesUi, so these lists
        // must be filled in step.
        for (std::size_t i = 0; i < Hotbar::kSlots; ++i) {
            auto& frame = s.create("Slot" + std::to_string(i), &ui);
            frames.push_back(&frame);
            barIcons.push_back(&s.create("Icon", &frame).add<eng::Image>());
            bar->container.push_back(&frame);
            bar->imagesUi.push_back(barIcons.back());
        }
        panel = &s.create("PanelInventory", &ui);
        for (int i = 0; i < bagSlots; ++i) {
            bagIcons.push_back(&s.create("Icon" + std::to_string(i), panel).add<eng::Image>());
            bag->imagesUi.push_back(bagIcons.back());
        }
        // Array and pictures start with equal lengths; a test that wants a mismatch resizes the
        // array again before start().
        bag->inventoryObject.resizeTo(static_cast<std::size_t>(bagSlots));
        // Closed to begin with, so the first Tab opens it.
        panel->setActive(false);
        count = &s.create("TextCount", &ui).add<eng::Text>();

        hand->gameVariable = gv;
        hand->pemberitahuanSistem = messages;
        hand->hotbar = bar;
        hand->inventory = bag;
        hand->dropPos = drop;
        bar->gameVariable = gv;
        bar->pickupItem = hand;
        bar->inventory = bag;
        bar->pemberitahuanSistem = messages;
        bag->gameVariable = gv;
        bag->pickupItem = hand;
        bag->hotbar = bar;
        bag->pemberitahuanSistem = messages;
        bag->platformManager = panels;
        bag->panelInventory = panel;
        bag->textCount = count;
        bag->icon = &s.create("TasIcon", &ui);
        // The catalogue is filled before any item exists, because item() looks up its entry at the
        // moment it is called.
        for (const char* nama : {"Radio", "Ceret", "Lampu", "Kipas"}) entry(nama, std::string("Icon ") + nama);
    }

    // Puts one and the same entry in both lists, so the hotbar and the bag resolve a name alike.
    // For a new name, call this before item(), or the item is left without its entry.
    Items& entry(const std::string& nama, const std::string& gambar) {
        auto& e = s.create("Katalog " + nama).add<Items>();
        e.namaItem = nama;
        e.gambar = gambar;
        bar->itemsList.push_back(&e);
        bag->itemsList.push_back(&e);
        return e;
    }
    // A world item lying two metres ahead, tied to its catalogue entry when there is one.
    eng::SceneObject& item(const std::string& nama, float price = 25.0f) {
        // Each call makes a new object, even for a name already used, so tests compare addresses
        // when names repeat.
        auto& o = s.create(nama);
        o.layer = 8;
        o.transform.localPosition = {0.0f, 0.5f, -2.0f};
        o.add<eng::BoxCollider>().size = glm::vec3(0.3f);
        auto& prefab = o.add<ItemPrefab>();
        prefab.gameVariable = gv;
        prefab.price = price;
        prefab.items = findItemEntry(bar->itemsList, nama);
        return o;
    }
    // Whatever was set before this call is what the components meet on their first frame, which is
    // how the load tests hand over restored slots.
    void start() { s.flushCreated(); s.step(); }
    // Picks up and lets the one-second window pass.
    void take(eng::SceneObject& o) {
        hand->Pickup(o);
        // The extra tenth of a second carries the run clearly past the window, so an F or Q that
        // follows is obeyed.
        s.runSeconds(PickupItem::kSelectedSeconds + 0.1);
    }
    void press(const char* key) {
        // The key goes in before the step so that this same frame sees it.
        s.input().pressKey(key);
        s.step();
    }
    // Gives one entry per slot, with "-" for an empty one. The length follows the array, so
    // comparing with a full list also checks the number of slots.
    std::vector<std::string> barNames() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < bar->hotbarObject.size(); ++i)
            out.push_back(bar->hotbarObject[i] ? bar->hotbarObject[i]->name : "-");
        return out;
    }
    std::vector<std::string> bagNames() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < bag->inventoryObject.size(); ++i)
            out.push_back(bag->inventoryObject[i] ? bag->inventoryObject[i]->name : "-");
        return out;
    }
    // Reads the hand's own itemOnHand; gv->handItem is a separate field that tests check for
    // themselves.
    std::string held() const { return hand->itemOnHand ? hand->itemOnHand->name : "-"; }
    // Messages sent to the strip (the fixture has no entry template, so each is logged).
    int said(const std::string& pesan) const {
        const auto& lines = eng::devlog().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            // Matching the end of the line means a longer message that merely starts with pesan is
            // not counted.
            return l.ends_with("not shown: " + pesan);
        }));
    }
    // Looser than said(): the text may stand anywhere in the line. Lines are counted, so two hits
    // in one line count once.
    int logged(const std::string& part) const {
        const auto& lines = eng::devlog().lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
};

}  // namespace lapak::test::pickup
