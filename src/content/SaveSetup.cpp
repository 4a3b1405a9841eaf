#include "content/TownBuilders.h"

#include <memory>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/save/Saveable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/DebugController.h"
#include "game/player/Inventory.h"
#include "game/player/ItemDurability.h"
#include "game/save/SaveSistem.h"

namespace lapak {

namespace {

using namespace hudkit;

// "/Canvas/PanelSave": a dimmed screen with one card in its middle, shown for a manual save.
eng::SceneObject& buildPanelSave(eng::Scene& scene, eng::SceneObject& canvas, eng::Text*& textOut) {
    auto& panel = node(scene, "PanelSave", canvas);
    rectOf(panel).stretch();
    image(panel, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f), 0.0f).raycastTarget = true;  // play waits behind it
    auto& card = node(scene, "Kartu", panel);
    rectOf(card).place({0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 120.0f});
    image(card, glm::vec4(glm::vec3(theme::kPanel), 0.95f), theme::kRadius);  // solid: the text reads over any scene
    auto& label = node(scene, "TextSave", card);
    rectOf(label).stretch(16.0f);
    textOut = &text(label, SaveSistem::kTextMenyimpan, 26.0f, eng::TextAlign::Center, theme::kCream, false);
    panel.setActive(false);
    return panel;
}

}  // namespace

void markSaved(eng::SceneObject& obj) {
    if (!obj.get<eng::Saveable>()) obj.add<eng::Saveable>();
}

void buildSave(eng::Scene& scene, TownWiring& w, const std::string& saveDir, bool debugKeys) {
    // What the save holds: the game's record, tutorial and stores on Sistem, the player's place,
    // the warehouses, the stands; the items, boxes and bags carry their own mark from their templates.
    markSaved(*w.sistem);
    if (w.town.player) markSaved(*w.town.player);
    for (TownWarehouse& part : w.town.warehouses)
        if (part.gudang) markSaved(*part.gudang);
    // The shop's tools, for their wear. Each keeps the identity of where it was built while the
    // hand carries it, so a saved hand still finds it; one that broke is switched off for good,
    // and a load, which builds it again, switches it off again.
    for (ItemDurability* tool : scene.findObjectsOfType<ItemDurability>(true)) {
        eng::SceneObject& o = tool->object();
        if (!o.templateId.empty()) continue;
        markSaved(o);
        o.get<eng::Saveable>()->id = "alat" + o.path();
        o.get<eng::Saveable>()->saveActive = true;
    }
    // The stands, for the item each holds.
    for (auto* list : {&w.town.displayToko, &w.town.listDisplay})
        for (eng::SceneObject* stand : *list)
            if (stand) markSaved(*stand);

    eng::Text* textSave = nullptr;
    eng::SceneObject& panel = buildPanelSave(scene, *w.hud.canvas, textSave);
    auto& save = w.sistem->add<SaveSistem>();
    save.panelSave = &panel;
    save.textSave = textSave;
    save.interstitialAdController = w.interstitialAdController;
    save.gameVariable = w.gameVariable;
    save.pemberitahuanSistem = w.pemberitahuanSistem;
    if (!saveDir.empty()) save.setStore(std::make_unique<eng::save::SaveStore>(saveDir));
    w.gameVariable->autoSaveMgr = &save;
    w.saveSistem = &save;

    if (!debugKeys) return;
    auto& debug = w.sistem->add<DebugController>();
    debug.inventory = w.sistem->get<Inventory>();
    debug.pemberitahuanSistem = w.pemberitahuanSistem;
    debug.uang = w.uang;
    debug.levelPemain = w.levelPemain;
    debug.makanDanMinum = w.makanDanMinum;
    debug.saveSistem = &save;
}

}  // namespace lapak
