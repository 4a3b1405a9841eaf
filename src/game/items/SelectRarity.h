// The rarity roll and the catalogue draw, shared by the warehouse lot, boxes and trash bags.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/items/Items.h"

namespace eng {
class Random;
class Scene;
}  // namespace eng

namespace lapak {

class ItemList;

// Weights in the order they are walked: Common, Uncommon, Rare, Epic, Legendary.
using RarityChances = std::vector<std::pair<ItemRarity, float>>;

// From a `chanceRarity` list: index 0 is Common ... 4 Legendary. A list shorter than five is
// a developer-log warning and the missing rarities weigh 0; extra values are not used.
RarityChances RarityMap(const std::vector<float>& chanceRarity);

// Picks a rarity by weight: only the ratios count, a weight of 0 is never picked, and Common
// comes back when every weight is 0 or the random fraction is exactly 1.
ItemRarity SelectRarity(const RarityChances& rarityChances, eng::Random& random);

// Who fills: they differ when the rolled rarity has no entry left.
enum class DrawCaller { Gudang, Kardus, Sampah };

// The pool of one fill. Each draw rolls a rarity, picks a random entry of it and takes it out
// of the pool, so one fill places each catalogue entry at most once.
class CatalogueDraw {
public:
    CatalogueDraw(eng::Scene& scene, const ItemList& list, DrawCaller caller);

    // The entry whose template the caller places now, or nullptr: the pool is empty (see
    // exhausted(); the fill should stop), the rarity has no entry (box and trash bag lose the
    // draw; the warehouse picks among all its Common entries instead), or the picked entry has
    // no template. Each case is a developer-log line.
    Items* next(const RarityChances& rarityChances);
    bool exhausted() const { return exhausted_; }

    // The warehouse's fill-up: any Common entry, the pool untouched; nullptr (with a warning)
    // when the picked one has no template.
    Items* nextCommon();
    // Some Common entry can be placed: without one the fill-up could never finish.
    bool commonPlaceable() const;

    const std::vector<Items*>& pool() const { return pool_; }

private:
    bool placeable(const Items& entry) const;
    Items* pick(const std::vector<Items*>& from);
    eng::Scene& scene_;
    const ItemList& list_;
    DrawCaller caller_;
    std::vector<Items*> pool_;
    bool exhausted_ = false;
};

// The most loose items one lot holds, and the most boxes or bags it gets, whatever data or a
// script asks: the lot is filled in one frame.
inline constexpr int kMaxLotItems = 40;
inline constexpr int kMaxLotContainers = 10;

// A warehouse lot's loose items: `count` (at most kMaxLotItems) draws, then the fill-up with Common entries until
// `count` are placed. `beforeDraw` runs before each roll or pick (the warehouse draws the
// position there); `place` places a copy of the entry's template. Returns the entries placed.
std::vector<Items*> DrawGudangItems(CatalogueDraw& draw, int count, const RarityChances& rarityChances,
                                    const std::function<void()>& beforeDraw,
                                    const std::function<void(Items&)>& place);

}  // namespace lapak
