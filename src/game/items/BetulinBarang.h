// The repair panel: the item's picture with five targets scattered over it and five part
// icons to drag onto them; each part in place adds 20 %, and at 100 % the item is repaired,
// the reward shows and the player earns experience by the item's rarity.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/PlatformManager.h"
#include "game/items/IconDrag.h"
#include "game/items/ItemPrefab.h"
#include "game/items/KeteranganItem.h"
#include "game/items/PanelBarang.h"
#include "game/progress/LevelPemain.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class BetulinBarang final : public eng::Component, public PanelBarang {
    ENG_COMPONENT(BetulinBarang)
public:
    eng::Ref<TutorialStep> tutorial6;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> panelBetulinBarang;
    eng::Ref<eng::Image> imageBarang;
    eng::Ref<eng::RectTransform> rectTransformParent;
    eng::RefList<eng::RectTransform> listRectImage;  // the drop targets
    eng::RefList<IconDrag> listIcon;                 // the parts, each with one target
    eng::Ref<eng::Text> textProgress;
    eng::Ref<eng::Text> textExp;
    eng::Ref<eng::SceneObject> reward;
    eng::Ref<eng::Image> fillReward;
    int exp = 0;
    eng::Ref<ItemPrefab> itemPrefab;
    int progress = 0;
    std::string templateText;
    eng::Ref<LevelPemain> levelPemain;
    std::string akhiranGambar;
    // The aimed item's card, taken down when the work is done so it shows the new condition.
    eng::Ref<KeteranganItem> keteranganItem;
    static BetulinBarang* Instance;

    // Five parts make 100 %.
    static constexpr int kJumlahPart = 5;
    static constexpr int kPersenPart = 20;
    // Where a target's centre may fall, from the middle of the area.
    static constexpr int kBatasX = 180;
    static constexpr int kBatasY = 228;

    void Setup(ItemPrefab& item) override;
    void Betulin();
    void ResetProgress();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
