// What the cleaning and the repair panel share: the progress line, the picture of the item
// they work on and the reward at 100 % (the panel with its filling badge, "+N Exp", the
// experience and the cue).
#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/items/ItemPrefab.h"
#include "game/progress/LevelPemain.h"

namespace lapak::hadiah {

// The world item a script line names by path ("Gudang.listSpawnItem[0]", "@Radio(Clone)"):
// the item, or nullptr with the reason in `why`.
ItemPrefab* itemAt(eng::Scene& scene, const std::string& path, std::string& why);

// The badge of the reward panel fills over this long.
inline constexpr float kFillSeconds = 1.0f;

// "Kebersihan (40%)".
std::string progressText(const std::string& templateText, int progress);

// The rarity value of the item's entry (Common 0 .. Legendary 4); 0 without an entry.
int rarityValue(const ItemPrefab* item);

// Shows the item's picture on `image`: the large copy named gambar + `suffix` when the
// picture library has it, else the picture itself; hidden (with a developer-log line naming
// `who`) for an item whose entry has none.
void showPicture(eng::Image* image, const ItemPrefab* item, const std::string& suffix, const char* who);

struct Reward {
    eng::SceneObject* panel = nullptr;
    eng::Image* fill = nullptr;
    eng::Text* textExp = nullptr;
    LevelPemain* level = nullptr;
    AudioManager* audio = nullptr;
};
// The reward panel up with its badge filling from 0, "+exp Exp", the experience and "menang".
void give(eng::Scene& scene, const Reward& r, int exp);

}  // namespace lapak::hadiah
