/*
 * Opens a container and lets its contents out. Interact() starts the derived class's SpawnItem();
 * the shared ending, Pecah(), hides the mesh, bursts the effect, awaits KeluarkanIsiWadah() and
 * then destroys the effect and the container. The weights sit in a list that several owners can
 * share: Setup() swaps the pointer, and Pecah() reads the list as the draws begin. The routines
 * run on the container, which is why it goes last.
 */
#include "game/items/Wadah.h"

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

namespace lapak {

// The body is destroyed for good, while the collider is only switched off and stays on the object.
void StopFisikaWadah(eng::SceneObject& o) {
    if (auto* body = o.get<eng::Rigidbody>()) {
        body->setEnabled(false);
        o.scene().destroy(*body);
    }
    if (auto* c = o.get<eng::BoxCollider>()) c->setEnabled(false);
}

void HideMeshWadah(eng::SceneObject& o) {
    if (auto* r = o.get<eng::MeshRenderer>()) o.scene().destroy(*r);
}

eng::SceneObject* BurstWadah(eng::SceneObject& o, const eng::TemplateRef& effect, const std::string& fx,
                             AudioManager* audio) {
    if (!fx.empty() && audio) audio->PlayFx(fx);
    eng::SceneObject* e = effect.empty() ? nullptr : o.scene().instantiate(effect, &o);
    if (e) e->transform.localPosition = glm::vec3(0.0f);
    return e;
}

eng::SceneObject* SpawnIsiWadah(eng::Component& wadah, Items& entry) {
    eng::Scene& scene = wadah.scene();
    eng::SceneObject* item = scene.instantiate(entry.prefab);
    if (!item) return nullptr;
    item->transform.setPosition(wadah.transform().position());
    item->transform.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Setup is started and not awaited: the copy is already in place and begins its pop without
    // waiting for the set-up to finish.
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
    // The first character decides: '@', '/' or a letter means a path, and anything else is read as
    // weights, such as "50 30 15 4 1". The cast matters because isalpha is undefined for a
    // negative char.
    if (!text.empty() && (text[0] == '@' || text[0] == '/' || std::isalpha(static_cast<unsigned char>(text[0])))) {
        if (!eng::script::parsePath(text, path, why)) return "not a path: " + why;
        eng::Inspectable* thing = eng::script::resolvePath(wadah.scene(), path).target.thing;
        if (auto* o = dynamic_cast<eng::SceneObject*>(thing)) {
            if (auto* g = o->get<Gudang>()) thing = g;
            else if (auto* w = o->get<Wadah>()) thing = w;
        }
        // This copies the pointer, not the numbers, so a later change inside the source's list
        // shows here too.
        if (auto* g = dynamic_cast<Gudang*>(thing)) chanceRarity = g->chanceRarity;
        else if (auto* w = dynamic_cast<Wadah*>(thing)) chanceRarity = w->chanceRarity;
        else return "no warehouse, box or bag at " + text;
        // Pecah() and describeWadah() dereference the pointer without a test, so it must not stay
        // null.
        if (!chanceRarity) chanceRarity = std::make_shared<std::vector<float>>(kRarityCount, 0.0f);
        return {};
    }
    std::istringstream in(text);
    std::vector<float> weights;
    for (float v; in >> v;) weights.push_back(v);
    // "50 30 x" stops at the x, before the end of the text, and is refused with chanceRarity
    // untouched. An empty text passes and gives an empty list, which RarityMap() turns into five
    // zero weights.
    if (!in.eof()) return "weights must be numbers: " + text;
    chanceRarity = std::make_shared<std::vector<float>>(std::move(weights));
    return {};
}

// The weights are held by value, so a change to the shared list during the pauses does not reach
// an opening under way. One CatalogueDraw serves the whole opening, which keeps an entry from
// coming out twice.
eng::Routine KeluarkanIsiWadah(eng::Component* wadah, ItemList* itemList, DrawCaller caller, RarityChances weights,
                               int count) {
    CatalogueDraw draw(wadah->scene(), *itemList, caller);
    for (int i = 0; i < count; ++i) {
        Items* entry = draw.next(weights);
        // Tested before the entry because a null entry alone does not end the opening. A lost draw
        // uses up its turn without a pause: with count 4 and one lost, 3 items come out over 0.75
        // seconds.
        if (draw.exhausted()) break;
        if (!entry || !SpawnIsiWadah(*wadah, *entry)) continue;
        co_await eng::wait(0.25f);
    }
}

void Wadah::Setup(std::shared_ptr<std::vector<float>> chanceRarityP) {
    // A missing list would leave nothing to draw with; keep the one we have.
    if (chanceRarityP) chanceRarity = std::move(chanceRarityP);
}

void Wadah::Interact() {
    if (!canInteract) return;
    // Cleared before the routine starts, so a second press during the opening is turned away
    // above.
    canInteract = false;
    startRoutine(SpawnItem());
}

ItemRarity Wadah::SelectRarity(const RarityChances& rarityChances) {
    return lapak::SelectRarity(rarityChances, scene().random());
}

eng::Routine Wadah::Pecah(DrawCaller caller, int minCount, int maxCount, float linger) {
    eng::SceneObject& self = object();
    HideMeshWadah(self);
    eng::Ref<eng::SceneObject> effect = BurstWadah(self, partikelSpawn, fxBuka, audioManager.get());
    // Without a list the container still lingers and is destroyed, so no invisible object stays
    // behind.
    if (!itemList) {
        eng::devlog().warn(std::string(typeName()) + " '" + self.name + "': no itemList; nothing comes out");
    } else {
        // With minCount 2 and maxCount 5 this gives 2, 3 or 4 draws; lost draws are not made up,
        // so fewer items may appear.
        const int count = scene().random().range(minCount, maxCount);
        co_await KeluarkanIsiWadah(this, itemList.get(), caller, RarityMap(*chanceRarity), count);
    }
    co_await eng::wait(linger);
    if (eng::SceneObject* e = effect.get()) scene().destroy(*e);
    scene().destroy(self);
}

void Wadah::describeWadah(eng::Fields& f) {
    f.value("partikelSpawn", partikelSpawn);
    f.value("itemList", itemList);
    f.wired("audioManager", audioManager);
    f.value("canInteract", canInteract);
    f.saved("chanceRarity", *chanceRarity).range(0, 1000);  // the town file's bound on weights
    f.value("fxBuka", fxBuka);
    // Setup names its catalogue entry by path; SelectRarity prints the rarity's name.
    f.op("Setup", "s", [this](const eng::Args& a) { return SetupWadahOp(*this, a.text(0), chanceRarity); });
    f.op("Interact", this, &Wadah::Interact);
    // This makes a real roll from the scene's random source, so calling it shifts the rolls that
    // follow.
    f.op("SelectRarity", "", [this](const eng::Args&) { return std::string(rarityName(SelectRarity(RarityMap(*chanceRarity)))); });
}

}  // namespace lapak
