#include "game/items/ItemSampah.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/AudioManager.h"
#include "game/items/ItemKardus.h"

namespace lapak {

void ItemSampah::onCreate() { object().name = kObjectName; }

void ItemSampah::onStart() {
    if (partikelBau.empty()) return;
    if (eng::SceneObject* bau = scene().instantiate(partikelBau, &object())) {
        bau->transform.localPosition = glm::vec3(0.0f);
        bau_ = bau;
    }
}

void ItemSampah::Setup(std::shared_ptr<std::vector<float>> chanceRarityP) {
    if (chanceRarityP) chanceRarity = std::move(chanceRarityP);
}

void ItemSampah::Interact() {
    if (!canInteract) return;
    canInteract = false;
    startRoutine(SpawnItem());
}

ItemRarity ItemSampah::SelectRarity(const RarityChances& rarityChances) {
    return lapak::SelectRarity(rarityChances, scene().random());
}

eng::Routine ItemSampah::SpawnItem() {
    eng::SceneObject& self = object();
    if (auto* body = self.get<eng::Rigidbody>()) {
        body->setEnabled(false);
        scene().destroy(*body);
    }
    if (auto* c = self.get<eng::BoxCollider>()) c->setEnabled(false);
    scene().tweens().shake(self, 0.2f, 1.0f);
    co_await eng::wait(0.5f);

    if (auto* r = self.get<eng::MeshRenderer>()) scene().destroy(*r);
    if (!fxBuka.empty() && AudioManager::Instance) AudioManager::Instance->PlayFx(fxBuka);
    eng::Ref<eng::SceneObject> effect;
    if (!partikelSpawn.empty())
        if (eng::SceneObject* e = scene().instantiate(partikelSpawn, &self)) {
            e->transform.localPosition = glm::vec3(0.0f);
            effect = e;
        }
    if (!itemList) {
        eng::devlog().warn("ItemSampah '" + self.name + "': no itemList; nothing comes out");
    } else {
        CatalogueDraw draw(scene(), *itemList, DrawCaller::Sampah);
        const RarityChances weights = RarityMap(*chanceRarity);
        const int count = scene().random().range(0, 2);
        for (int i = 0; i < count; ++i) {
            Items* entry = draw.next(weights);
            if (draw.exhausted()) break;
            if (!entry || !SpawnIsiWadah(*this, *entry)) continue;
            co_await eng::wait(0.25f);
        }
    }
    co_await eng::wait(0.5f);
    if (eng::SceneObject* e = effect.get()) scene().destroy(*e);
    scene().destroy(self);  // the smell goes with it
}

void ItemSampah::describe(eng::Fields& f) {
    f.value("partikelSpawn", partikelSpawn);
    f.value("partikelBau", partikelBau);
    f.value("itemList", itemList);
    f.value("canInteract", canInteract);
    f.saved("chanceRarity", *chanceRarity);
    f.value("fxBuka", fxBuka);
    f.op("Setup", "s", [this](const eng::Args& a) { return SetupWadahOp(*this, a.text(0), chanceRarity); });
    f.op("Interact", "", [this](const eng::Args&) {
        Interact();
        return std::string();
    });
    f.op("SelectRarity", "", [this](const eng::Args&) { return std::string(rarityName(SelectRarity(RarityMap(*chanceRarity)))); });
}

}  // namespace lapak
