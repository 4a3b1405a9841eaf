/*
 * Gives a world item its catalogue entry, price and condition, and keeps the visible effects in
 * step with the `rusak` and `kotor` flags. onStart copies the effect list and rebuilds effects
 * from flags already set; Setup, started for a new item, waits for that and then decides the
 * condition by category. Interact picks a panel from the tool slots and the item's flags, and the
 * two Sudah methods clear a flag together with its effect. Condition effects go through
 * spawnEffect, which holds one slot per kind, while `partikel` merely points at the latest one.
 */
#include "game/items/ItemPrefab.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/script/ScriptPath.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

void ItemPrefab::onStart() {
    // The model may sit on the item's own object or on a child of it.
    eng::MeshRenderer* r = object().get<eng::MeshRenderer>();
    if (!r) r = object().getInChildren<eng::MeshRenderer>(true);
    meshRenderer = r;
    defaultMat = r ? r->material() : nullptr;
    // Must come before the spawns below, which index listPartikel. Without a GameVariable the list
    // stays as it was.
    if (gameVariable) listPartikel = gameVariable->listPartikel;
    // A loaded item gets its look back from its restored flags.
    if (rusak) spawnEffect(kPartikelRusak);
    if (kotor) spawnEffect(kPartikelKotor);
}

// Without a tutorial manager a step counts as not done, so Setup then gives no item a chance of
// good condition.
bool ItemPrefab::tutorialDone(int step) const {
    const TutorialManager* tm = tutorialManager.get();
    return tm && tm->stepDone(step);
}

// The reference is taken by value because the routine goes on after the caller's statement has
// ended; it is looked up only after the wait.
eng::Routine ItemPrefab::Setup(eng::Ref<Items> itemsP) {
    co_await eng::wait(0.1f);  // the start step has filled listPartikel by now
    Items* entry = itemsP.get();
    if (!entry) {
        eng::devlog().warn("ItemPrefab '" + object().name + "': Setup without a catalogue entry; left as it is");
        co_return;
    }
    items = entry;
    // A copy, so later changes to the entry's harga leave this item's price alone.
    price = entry->harga;
    // The early return for a good item comes after the entry and price are set and leaves both
    // flags untouched. That means good condition only because a fresh item starts with both false.
    if (entry->itemCategory == ItemCategory::Biasa) {
        // 49 in 100 come clean once the player has learnt to clean.
        if (tutorialDone(kTutorialBersihin) && scene().random().range(1, 101) < 50) co_return;
        spawnEffect(kPartikelKotor);
        rusak = false;
        kotor = true;
    } else if (entry->itemCategory == ItemCategory::Elektronik) {
        // The same 49 in 100 chance, tied to the repair step instead. While that step is open the
        // && skips the roll, so no random number is drawn.
        if (tutorialDone(kTutorialBenerin) && scene().random().range(1, 101) < 50) co_return;
        spawnEffect(kPartikelRusak);
        rusak = true;
        kotor = false;
    }
}

// Records the effect in `partikel` only. spawnEffect is what also ties it to a condition, so that
// finishing the work removes it.
eng::SceneObject* ItemPrefab::SpawnPartikel(const eng::TemplateRef& partikelP) {
    eng::SceneObject* effect = scene().instantiate(partikelP, &object());
    if (!effect) return nullptr;  // the scene has logged the missing template
    effect->transform.localPosition = glm::vec3(0.0f);
    partikel = effect;
    return effect;
}

eng::SceneObject* ItemPrefab::spawnEffect(int index) {
    // The list can be empty when no GameVariable was wired. Setup ignores the null result, so the
    // item still becomes dirty or broken, just without a visible effect.
    if (index >= static_cast<int>(listPartikel.size())) {
        eng::devlog().warn("ItemPrefab '" + object().name + "': no condition effect " + std::to_string(index) +
                           " in listPartikel");
        return nullptr;
    }
    eng::SceneObject* effect = SpawnPartikel(listPartikel[static_cast<std::size_t>(index)]);
    if (!effect) return nullptr;
    auto& slot = index == kPartikelRusak ? effectRusak_ : effectKotor_;
    // Done after the new effect exists, so a failed spawn leaves the old one in place.
    removeEffect(slot);  // never two effects of one kind
    slot = effect;
    partikel = effect;
    return effect;
}

void ItemPrefab::removeEffect(eng::Ref<eng::SceneObject>& effect) {
    // An object already marked for destruction is not destroyed again; the slot is cleared either
    // way.
    if (eng::SceneObject* o = effect.get(); o && !o->destroyPending()) scene().destroy(*o);
    effect = nullptr;
}

// The slots are tested in a fixed order and the first one set decides. With slots 2 and 3 both set
// and an item that is broken but not dirty, slot 2 ends the call and nothing opens.
void ItemPrefab::Interact() {
    GameVariable* gv = gameVariable.get();
    if (!gv) return;
    // A tool list shorter than the index reads as "not held" instead of being read past its end.
    const auto has = [gv](std::size_t i) { return i < gv->tool.size() && gv->tool[i]; };
    if (has(0)) {
        if (PemberitahuanSistem* ps = pemberitahuanSistem.get())
            ps->SendNotif("tangan kiri kosong");
        return;
    }
    if (has(2)) {
        if (kotor) open(bersihinBarang, "BersihinBarang");
        return;
    }
    if (has(3) && rusak) open(betulinBarang, "BetulinBarang");
}

void ItemPrefab::open(const eng::InterfaceRef<PanelBarang>& panel, const char* name) {
    if (PanelBarang* p = panel.get()) p->Setup(*this);
    else eng::devlog().warn("ItemPrefab '" + object().name + "': no " + name + " to open");
}

void ItemPrefab::SudahDibersihin() {
    kotor = false;
    if (effectKotor_) {
        // Compared before removeEffect, which empties the slot. If `partikel` points at the other
        // kind's effect, it is kept.
        if (partikel.get() == effectKotor_.get()) partikel = nullptr;
        removeEffect(effectKotor_);
    }
}

// Mirrors SudahDibersihin for the broken state; `kotor` and its effect stay, so an item with both
// flags still needs cleaning.
void ItemPrefab::SudahDibenerin() {
    rusak = false;
    if (effectRusak_) {
        if (partikel.get() == effectRusak_.get()) partikel = nullptr;
        removeEffect(effectRusak_);
    }
}

// The effect slots are not listed: onStart makes the effects anew from `rusak` and `kotor`.
void ItemPrefab::describe(eng::Fields& f) {
    f.saved("items", items);
    f.saved("price", price);
    f.saved("rusak", rusak);
    f.saved("kotor", kotor);
    f.value("listPartikel", listPartikel);
    f.value("meshRenderer", meshRenderer);
    f.value("defaultMat", defaultMat);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("gameVariable", gameVariable);
    f.wired("tutorialManager", tutorialManager);
    f.value("partikel", partikel);
    f.wired("bersihinBarang", bersihinBarang);
    f.wired("betulinBarang", betulinBarang);
    // Scripts name the catalogue entry by path ("@Katalog Radio Antik", "Items[3]").
    f.op("Setup", "s", [this](const eng::Args& a) {
        eng::script::PathSpec path;
        std::string why;
        if (!eng::script::parsePath(a.text(0), path, why)) return "not a path: " + why;
        const auto res = eng::script::resolvePath(scene(), path);
        // The path may name the Items component itself or the object carrying it. A path that
        // leads nowhere leaves `entry` null and is answered with the error below.
        Items* entry = dynamic_cast<Items*>(res.target.thing);
        if (!entry)
            if (auto* o = dynamic_cast<eng::SceneObject*>(res.target.thing)) entry = o->get<Items>();
        if (!entry) return std::string("no catalogue entry at ") + a.text(0);
        // The empty answer only means that Setup was started; the entry, price and condition
        // follow after its 0.1 second wait.
        startRoutine(Setup(entry));
        return std::string();
    });
    // An index past the effects list is refused, not read.
    f.op("SpawnPartikel", "i", [this](const eng::Args& a) {
        const int i = a.integer(0);
        if (i < 0 || i >= static_cast<int>(listPartikel.size())) return std::string("no such effect");
        SpawnPartikel(listPartikel[static_cast<std::size_t>(i)]);
        return std::string();
    });
    f.op("Interact", this, &ItemPrefab::Interact);
    f.op("SudahDibersihin", this, &ItemPrefab::SudahDibersihin);
    f.op("SudahDibenerin", this, &ItemPrefab::SudahDibenerin);
}

}  // namespace lapak
