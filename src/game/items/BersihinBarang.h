// The cleaning panel: the item's picture under ten stains; each tap takes one off and adds
// 10 %, and at 100 % the item is clean, the reward shows and the player earns experience by the
// item's rarity.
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
#include "game/items/ItemPrefab.h"
#include "game/items/KeteranganItem.h"
#include "game/items/PanelBarang.h"
#include "game/progress/LevelPemain.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class BersihinBarang final : public eng::Component, public PanelBarang {
    ENG_COMPONENT(BersihinBarang)
public:
    eng::Ref<TutorialStep> tutorial5;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> panelBersihinBarang;
    eng::Ref<eng::RectTransform> rectTransformParent;  // the stains lie in here
    eng::Ref<eng::RectTransform> itemImageRect;
    eng::Ref<eng::Image> imageItem;
    eng::TemplateRef prefabNoda;  // one stain: a button with a picture
    eng::Ref<eng::Text> textProgress;
    eng::Ref<eng::Text> textExp;
    std::vector<std::string> sprites;  // the stain looks
    eng::Ref<eng::SceneObject> reward;
    eng::Ref<eng::Image> fillReward;  // the reward's badge that fills
    int exp = 0;
    eng::Ref<ItemPrefab> itemPrefab;
    eng::RefList<eng::SceneObject> listButton;  // the stains still on the panel
    int progress = 0;
    std::string templateText;
    eng::Ref<LevelPemain> levelPemain;
    // Appended to the item's picture name for its large copy, when there is one.
    std::string akhiranGambar;
    // The aimed item's card, taken down when the work is done so it shows the new condition.
    eng::Ref<KeteranganItem> keteranganItem;
    static BersihinBarang* Instance;

    static constexpr int kJumlahNoda = 10;
    static constexpr int kPersenNoda = 10;
    // Where a stain's centre may fall, from the middle of the area: x in [-180, 180), y in [-228, 228).
    static constexpr int kBatasX = 180;
    static constexpr int kBatasY = 228;

    void Setup(ItemPrefab& item) override;
    void HapusNoda(eng::SceneObject& noda);
    void ResetProgress();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void clearStains();
    void addStain();
};

}  // namespace lapak
