/*
 * Makes the market news and moves the catalogue prices as it goes. On start the stored day is
 * compared with the current one: a different day rebuilds the news, the same day only redraws the
 * restored entries. A rebuild destroys the old entries, goes through the rarity groups, draws
 * different slots from each, changes the price of the item found there and hands item, direction
 * and percentage to a new entry. The new price is written to the catalogue item itself, so each
 * further rebuild works on prices already moved.
 */
#include "game/day/BeritaApp.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/day/ContentBerita.h"

namespace lapak {

namespace {
// Draws that land on an index already taken are drawn again; past this many tries per entry
// the next free index is taken, so a run of bad luck cannot stall the morning.
constexpr int kDrawTries = 64;
}  // namespace

std::vector<ContentBerita*> BeritaApp::entries() const {
    std::vector<ContentBerita*> out;
    if (!parentSpawn) return out;
    for (eng::SceneObject* o : parentSpawn->children())
        if (!o->destroyPending())
            if (auto* c = o->get<ContentBerita>()) out.push_back(c);
    return out;
}

void BeritaApp::onStart() {
    if (!gameVariable) {
        eng::devlog().warn("BeritaApp: no gameVariable; no news is made");
        return;
    }
    if (gameVariable->hari != saveDay) {
        saveDay = gameVariable->hari;
        SetBerita();
        return;
    }
    // The same day's news, restored from the save: shown again, no price moved.
    for (ContentBerita* c : entries()) c->LoadBerita();
}

// Makes news without comparing days, but stores the day first, so that a later start on the same
// day reloads the entries instead of moving the prices again.
void BeritaApp::ResetHari() {
    if (gameVariable) saveDay = gameVariable->hari;
    SetBerita();
}

void BeritaApp::SetBerita() {
    if (parentSpawn) {
        // A copy of the child list is walked, so destroying entries cannot disturb the loop.
        const std::vector<eng::SceneObject*> old = parentSpawn->children();
        for (eng::SceneObject* o : old)
            if (!o->destroyPending()) scene().destroy(*o);
    }
    if (!itemList) {
        eng::devlog().warn("BeritaApp: no itemList; the news stays empty");
        return;
    }
    for (int r = 0; r < kRarityCount; ++r) BuatBerita(itemList->list(static_cast<ItemRarity>(r)), kJumlah[r]);
}

void BeritaApp::BuatBerita(const eng::RefList<Items>& list, int count) {
    const int size = static_cast<int>(list.size());
    // A group smaller than its quota gives each slot once. Without this cap the search for a free
    // index below would never end once all slots were taken.
    count = std::min(count, size);
    if (count <= 0) return;
    eng::Random& rng = scene().random();
    std::vector<bool> drawn(static_cast<std::size_t>(size), false);
    for (int made = 0; made < count; ++made) {
        int index = rng.range(0, size);
        for (int tries = 1; drawn[static_cast<std::size_t>(index)] && tries < kDrawTries; ++tries) index = rng.range(0, size);
        while (drawn[static_cast<std::size_t>(index)]) index = (index + 1) % size;
        drawn[static_cast<std::size_t>(index)] = true;

        // Drawn before the slot is tested, so an empty slot still uses up its random numbers and
        // one of the count.
        const int naikTurun = rng.range(0, 2);
        const float persentase = rng.range(1.0f, 20.0f);
        Items* item = list[static_cast<std::size_t>(index)];
        if (!item) continue;  // an emptied slot of the catalogue: nothing to report
        // The change applies to the current price: 100 raised by 10 per cent is 110, and a later
        // fall of 10 per cent gives 99, not 100.
        if (naikTurun == ContentBerita::kNaik) item->harga = item->harga + persentase / 100.0f * item->harga;
        else item->harga = item->harga - persentase / 100.0f * item->harga;

        eng::SceneObject* obj = parentSpawn ? scene().instantiate(prefabContentBerita, parentSpawn.get()) : nullptr;
        ContentBerita* entry = obj ? obj->get<ContentBerita>() : nullptr;
        if (!entry) {
            // Warns once per component; otherwise a missing template could log up to 36 times in
            // one rebuild.
            if (!warnedTemplate_)
                eng::devlog().warn("BeritaApp: no entry template '" + prefabContentBerita.id +
                                   "' or no parentSpawn; prices move but the news is not shown");
            warnedTemplate_ = true;
            if (obj) scene().destroy(*obj);
            continue;
        }
        // Comes after the price change, because the entry reads the price from the item and must
        // show the new one.
        entry->Setup(item, naikTurun, persentase);
    }
}

void BeritaApp::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.wired("itemList", itemList);
    f.wired("parentSpawn", parentSpawn);
    f.value("prefabContentBerita", prefabContentBerita).runtime();
    f.saved("saveDay", saveDay);
    f.op("ResetHari", this, &BeritaApp::ResetHari);
    f.op("SetBerita", this, &BeritaApp::SetBerita);
}

}  // namespace lapak
