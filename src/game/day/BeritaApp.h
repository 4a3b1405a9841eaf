// The market news of the shop computer: for each new day a selection of catalogue items whose
// price has just gone up or down by 1 to 20 per cent. Making the news is what moves the prices,
// so the changes of several days in one run add up; the entries and the day they were made for
// go into the save, so a load on the same day shows the same news and moves nothing.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/core/GameVariable.h"
#include "game/day/HariBaru.h"
#include "game/items/ItemList.h"

namespace lapak {

class ContentBerita;

class BeritaApp final : public eng::Component, public HariBaru {
    ENG_COMPONENT(BeritaApp)
public:
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<ItemList> itemList;
    eng::Ref<eng::SceneObject> parentSpawn;
    eng::TemplateRef prefabContentBerita;
    int saveDay = 0;

    // Entries per rarity group, Common to Legendary: up to 36 in all.
    static constexpr int kJumlah[kRarityCount] = {8, 8, 8, 8, 4};

    void ResetHari() override;
    void SetBerita();
    void BuatBerita(const eng::RefList<Items>& list, int count);

    // The entries now under parentSpawn, in order (those on their way out left out).
    std::vector<ContentBerita*> entries() const;

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    bool warnedTemplate_ = false;
};

}  // namespace lapak
