// The warehouse card shown while the player aims at a warehouse: its level, auction hours
// and starting price.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/player/Interactable.h"

namespace lapak {

class KeteranganGudang final : public eng::Component, public InfoCard {
    ENG_COMPONENT(KeteranganGudang)
public:
    eng::Ref<eng::SceneObject> uiGudang;
    eng::Ref<eng::Text> textLevel;
    eng::Ref<eng::Text> textJam;
    eng::Ref<eng::Text> textHarga;
    static KeteranganGudang* Instance;

    void Setup(int level, int jamA, int jamB, float harga);
    void Hide() override;
    bool showing() const;

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
