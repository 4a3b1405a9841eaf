// The small card shown while the player aims at a display stand: the name and asking price of
// its item, or its empty face. It fills itself only as it comes up, so it stays as it was
// while showing.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/player/Interactable.h"

namespace lapak {

class ItemPrefab;

class KeteranganDisplay final : public eng::Component, public InfoCard {
    ENG_COMPONENT(KeteranganDisplay)
public:
    eng::Ref<eng::SceneObject> uiDisplay;
    eng::Ref<eng::SceneObject> isi;
    eng::Ref<eng::SceneObject> kosong;
    eng::Ref<eng::Text> textNamaItem;
    eng::Ref<eng::Text> textHarga;
    static KeteranganDisplay* Instance;

    static constexpr float kDetikMuncul = 0.5f;

    void Setup(const std::string& name, float price, ItemPrefab* item);
    void Hide() override;
    bool showing() const;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
