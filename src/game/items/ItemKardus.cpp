#include "game/items/ItemKardus.h"

#include <cctype>
#include <sstream>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/script/ScriptPath.h"
#include "game/auction/Gudang.h"
#include "game/core/AudioManager.h"
#include "game/items/ItemPrefab.h"
#include "game/items/ItemSampah.h"

namespace lapak {

namespace {

// Opening takes the container out of the physics: nothing pushes it while it lifts and shakes.
void stopPhysics(eng::SceneObject& o) {
    if (auto* body = o.get<eng::Rigidbody>()) {
        body->setEnabled(false);
        o.scene().destroy(*body);
    }
    if (auto* c = o.get<eng::BoxCollider>()) c->setEnabled(false);
}

void hideMesh(eng::SceneObject& o) {
    if (auto* r = o.get<eng::MeshRenderer>()) o.scene().destroy(*r);
}

eng::SceneObject* burst(eng::SceneObject& o, const eng::TemplateRef& effect, const std::string& fx) {
    if (!fx.empty() && AudioManager::Instance) AudioManager::Instance->PlayFx(fx);
    eng::SceneObject* e = effect.empty() ? nullptr : o.scene().instantiate(effect, &o);
    if (e) e->transform.localPosition = glm::vec3(0.0f);
    return e;
}

}  // namespace

eng::SceneObject* SpawnIsiWadah(eng::Component& wadah, Items& entry) {
    eng::Scene& scene = wadah.scene();
    eng::SceneObject* item = scene.instantiate(entry.prefab);
    if (!item) return nullptr;
    item->transform.setPosition(wadah.transform().position());
    item->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (auto* prefab = item->get<ItemPrefab>())
        wadah.startRoutine(prefab->Setup(&entry));
    else
        eng::devlog().warn("template '" + entry.prefab.id + "' has no ItemPrefab; the item is not set up");
    eng::devlog().info(entry.prefab.id);
    item->transform.localScale = glm::vec3(0.0f);
    scene.tweens().scale(*item, glm::vec3(1.0f), 1.0f).ease(eng::Ease::OutBounce);
    return item;
}

std::string SetupWadahOp(eng::Component& wadah, const std::string& text,
                         std::shared_ptr<std::vector<float>>& chanceRarity) {
    eng::script::PathSpec path;
    std::string why;
    if (!text.empty() && (text[0] == '@' || text[0] == '/' || std::isalpha(static_cast<unsigned char>(text[0])))) {
        if (!eng::script::parsePath(text, path, why)) return "not a path: " + why;
        eng::Inspectable* thing = eng::script::resolvePath(wadah.scene(), path).target.thing;
        if (auto* o = dynamic_cast<eng::SceneObject*>(thing)) {
            if (auto* g = o->get<Gudang>()) thing = g;
            else if (auto* k = o->get<ItemKardus>()) thing = k;
            else if (auto* s = o->get<ItemSampah>()) thing = s;
        }
        if (auto* g = dynamic_cast<Gudang*>(thing)) chanceRarity = g->chanceRarity;
        else if (auto* k = dynamic_cast<ItemKardus*>(thing)) chanceRarity = k->chanceRarity;
        else if (auto* s = dynamic_cast<ItemSampah*>(thing)) chanceRarity = s->chanceRarity;
        else return "no warehouse, box or bag at " + text;
        if (!chanceRarity) chanceRarity = std::make_shared<std::vector<float>>(kRarityCount, 0.0f);
        return {};
    }
    std::istringstream in(text);
    std::vector<float> weights;
    for (float v; in >> v;) weights.push_back(v);
    if (!in.eof()) return "weights must be numbers: " + text;
    chanceRarity = std::make_shared<std::vector<float>>(std::move(weights));
    return {};
}

void ItemKardus::onCreate() { object().name = kObjectName; }

void ItemKardus::Setup(std::shared_ptr<std::vector<float>> chanceRarityP) {
    // A missing list would leave nothing to draw with; keep the one we have.
    if (chanceRarityP) chanceRarity = std::move(chanceRarityP);
}

void ItemKardus::Interact() {
    if (!canInteract) return;
    canInteract = false;
    startRoutine(SpawnItem());
}

ItemRarity ItemKardus::SelectRarity(const RarityChances& rarityChances) {
    return lapak::SelectRarity(rarityChances, scene().random());
}

eng::Routine ItemKardus::SpawnItem() {
    eng::SceneObject& self = object();
    stopPhysics(self);
    scene().tweens().move(self, self.transform.localPosition + glm::vec3(0.0f, 1.0f, 0.0f), 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5f);

    scene().tweens().shake(self, 0.2f, 1.0f);
    co_await eng::wait(0.5f);

    hideMesh(self);
    eng::Ref<eng::SceneObject> effect = burst(self, partikelSpawn, fxBuka);
    if (!itemList) {
        eng::devlog().warn("ItemKardus '" + self.name + "': no itemList; nothing comes out");
    } else {
        CatalogueDraw draw(scene(), *itemList, DrawCaller::Kardus);
        const RarityChances weights = RarityMap(*chanceRarity);
        const int count = scene().random().range(1, 3);
        for (int i = 0; i < count; ++i) {
            Items* entry = draw.next(weights);
            if (draw.exhausted()) break;
            if (!entry || !SpawnIsiWadah(*this, *entry)) continue;
            co_await eng::wait(0.25f);
        }
    }
    co_await eng::wait(0.3f);
    if (eng::SceneObject* e = effect.get()) scene().destroy(*e);
    scene().destroy(self);
}

void ItemKardus::describe(eng::Fields& f) {
    f.value("partikelSpawn", partikelSpawn);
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
