// The wear counter on a breakable tool (broom, air freshener, bat, screwdriver): every use takes
// the state record's wear for that tool, and at 0 or less the tool breaks, leaves the hand with
// "barang telah rusak" and is gone a quarter second after that (switched off for good; the save
// keeps a built tool switched off, since a load builds the town's tools again).
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"

namespace lapak {

class PickupItem;

class ItemDurability final : public eng::Component {
    ENG_COMPONENT(ItemDurability)
public:
    // The break waits this long after the use that wore the tool out, and the removal this
    // long after the break.
    static constexpr float kBreakSeconds = 1.0f;
    static constexpr float kRemoveSeconds = 0.25f;
    static constexpr int kMaxDurability = 100000;

    int Durability = 10;
    bool sapu = false;
    bool airFresher = false;
    bool bat = false;
    bool obeng = false;
    eng::Ref<GameVariable> gameVariabel;
    eng::Ref<PickupItem> pickupItem;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    int minusDurability = 0;
    // Broken and taken out of the game; saved, so a load never brings a broken tool back.
    bool rusak = false;

    // One use of the tool.
    void UpdateDurability();
    // The tool breaks: out of the hand (or its slot), out of every interaction, then removed.
    void Break();
    bool breaking() const { return breaking_; }

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    // Waits out the break and the removal. The tool's own object is hidden while it is held,
    // and a hidden object's calls wait, so the hand's list runs it.
    eng::Routine breakLater();
    bool breaking_ = false;
    bool removing_ = false;
};

}  // namespace lapak
