// The small card shown while the player aims at a world item: its picture, its rarity in the
// rarity's colour, its name, the price it was found at and its condition. It fills itself only as it
// comes up, so it stays as it was while showing.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/items/Items.h"
#include "game/player/Interactable.h"

namespace lapak {

class ItemPrefab;

class KeteranganItem final : public eng::Component, public InfoCard {
    ENG_COMPONENT(KeteranganItem)
public:
    eng::Ref<eng::SceneObject> uiItem;
    eng::Ref<eng::Text> textRarity;
    eng::Ref<eng::Text> textNamaItem;
    eng::Ref<eng::Text> textKondisi;
    eng::Ref<eng::Text> textHargaPasar;
    static KeteranganItem* Instance;
    std::string warnaHarga = "<#00B400>";
    // The item's picture (its entry's `gambar`); hidden for an entry without one.
    eng::Ref<eng::Image> imageItem;

    void Setup(ItemPrefab* itemPrefab);
    void Hide() override;
    void ChangeTextColor(ItemRarity itemsItemRarity);

    bool showing() const;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
