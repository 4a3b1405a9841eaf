/*
 * Rolls a rarity by weight and turns it into catalogue entries for one fill. CatalogueDraw holds
 * its own vector of entry pointers: next() rolls, filters that pool by rarity, picks and removes,
 * while nextCommon() reads the list itself and may repeat an entry. DrawGudangItems() drives both,
 * pool draws first and Common picks after. The rolls and picks share the scene's random source, so
 * changing the order of calls changes what a given sequence yields.
 */
#include "game/items/SelectRarity.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/items/ItemList.h"

namespace lapak {

RarityChances RarityMap(const std::vector<float>& chanceRarity) {
    if (chanceRarity.size() < static_cast<std::size_t>(kRarityCount))
        eng::devlog().warn("chanceRarity holds " + std::to_string(chanceRarity.size()) +
                           " weights, not 5; the missing rarities weigh 0");
    RarityChances out;
    for (int i = 0; i < kRarityCount; ++i)
        out.emplace_back(static_cast<ItemRarity>(i), i < static_cast<int>(chanceRarity.size()) ? chanceRarity[i] : 0.0f);
    return out;
}

// Walks the weights, subtracting each from r until r falls inside one. With weights 50, 30, 15, 4
// and 1 the total is 100; a fraction of 0.85 gives r = 85, which passes Common (35 left) and
// Uncommon (5 left) and stops at Rare, since 5 < 15. The strict comparison is what passes over a
// weight of 0. The weights must not be negative.
ItemRarity SelectRarity(const RarityChances& rarityChances, eng::Random& random) {
    float total = 0.0f;
    for (const auto& [rarity, weight] : rarityChances) total += weight;
    float r = total * random.value();
    for (const auto& [rarity, weight] : rarityChances) {
        if (r < weight) return rarity;
        r -= weight;
    }
    return ItemRarity::Common;
}

CatalogueDraw::CatalogueDraw(eng::Scene& scene, const ItemList& list, DrawCaller caller)
    : scene_(scene), list_(list), caller_(caller), pool_(list.all()) {}

bool CatalogueDraw::placeable(const Items& entry) const {
    return !entry.prefab.empty() && scene_.hasTemplate(entry.prefab.id);
}

Items* CatalogueDraw::pick(const std::vector<Items*>& from) {
    // The upper bound is exclusive, so `from` must not be empty; both callers test for that first.
    const int index = scene_.random().range(0, static_cast<int>(from.size()));
    Items* entry = from[static_cast<std::size_t>(index)];
    if (!entry || !placeable(*entry)) {
        eng::devlog().warn("Item pada index " + std::to_string(index) + " tidak punya prefab, tidak di-spawn");
        return nullptr;
    }
    return entry;
}

Items* CatalogueDraw::next(const RarityChances& rarityChances) {
    // Taking the last entry does not set the flag; the call after it does, when it meets the empty
    // pool.
    if (pool_.empty()) {
        exhausted_ = true;
        eng::devlog().warn("Tidak ada lagi item yang dapat di-spawn");
        return nullptr;
    }
    const ItemRarity rarity = SelectRarity(rarityChances, scene_.random());
    std::vector<Items*> filtered;
    for (Items* entry : pool_)
        if (entry && entry->itemRarity == rarity) filtered.push_back(entry);
    if (filtered.empty()) {
        const std::string name = rarityName(rarity);
        if (caller_ != DrawCaller::Gudang) {
            eng::devlog().warn("Tidak ada item dengan kelangkaan " + name + " yang dapat di-spawn");
            return nullptr;
        }
        eng::devlog().warn("Tidak ada item dengan kelangkaan " + name + " yang dapat di-spawn, memilih item Common.");
        // Read from the list and not from the pool, so a lot can hold the same Common entry twice.
        for (std::size_t i = 0; i < list_.itemsCommon.size(); ++i) filtered.push_back(list_.itemsCommon[i]);
        // A catalogue without Common entries has nothing to fall back on.
        if (filtered.empty()) return nullptr;
    }
    Items* entry = pick(filtered);
    // An entry without a template leaves here before the removal, so it stays in the pool and can
    // be picked again.
    if (!entry) return nullptr;
    // A Common fallback entry may already be out of the pool; then nothing is removed.
    if (auto it = std::find(pool_.begin(), pool_.end(), entry); it != pool_.end()) pool_.erase(it);
    return entry;
}

Items* CatalogueDraw::nextCommon() {
    std::vector<Items*> commons;
    for (std::size_t i = 0; i < list_.itemsCommon.size(); ++i) commons.push_back(list_.itemsCommon[i]);
    if (commons.empty()) return nullptr;
    return pick(commons);
}

bool CatalogueDraw::commonPlaceable() const {
    for (std::size_t i = 0; i < list_.itemsCommon.size(); ++i)
        if (const Items* entry = list_.itemsCommon[i]; entry && placeable(*entry)) return true;
    return false;
}

std::vector<Items*> DrawGudangItems(CatalogueDraw& draw, int count, const RarityChances& rarityChances,
                                    const std::function<void()>& beforeDraw,
                                    const std::function<void(Items&)>& place) {
    std::vector<Items*> placed;
    // A count of 0 or less passes through to the end and places nothing.
    if (count > kMaxLotItems) {
        eng::devlog().warn("lot of " + std::to_string(count) + " items cut to " + std::to_string(kMaxLotItems));
        count = kMaxLotItems;
    }
    const auto put = [&](Items* entry) {
        // A failed draw still uses up its turn in the first loop, and the fill-up closes the gap:
        // with count 5 and two failed draws, 3 are placed and 2 Common entries follow.
        if (!entry) return;
        place(*entry);
        placed.push_back(entry);
    };
    for (int i = 0; i < count && !draw.exhausted(); ++i) {
        // An empty pool is found before anything else is drawn for that item.
        if (draw.pool().empty()) {
            // Called for its effects alone: it sets the exhausted flag and logs, and no position
            // has been drawn for an item that cannot come.
            draw.next(rarityChances);
            break;
        }
        if (beforeDraw) beforeDraw();
        put(draw.next(rarityChances));
    }
    // Without a placeable Common entry the fill-up would try for ever.
    if (static_cast<int>(placed.size()) < count && !draw.commonPlaceable()) {
        eng::devlog().warn("Tidak ada item Common yang dapat di-spawn; lot berisi " + std::to_string(placed.size()) +
                           " dari " + std::to_string(count) + " item");
        return placed;
    }
    // A pick without a template places nothing; enough tries that only a catalogue of mostly
    // broken Common entries runs out.
    for (int tries = 0; static_cast<int>(placed.size()) < count && tries < kMaxLotItems * 20; ++tries) {
        // Runs on each try, even one that then places nothing; the loop gives up after 40 * 20 =
        // 800 tries.
        if (beforeDraw) beforeDraw();
        put(draw.nextCommon());
    }
    return placed;
}

}  // namespace lapak
