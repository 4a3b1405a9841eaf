// A rival bidder on a warehouse's stage: a random name each auction, idle variants, and when
// the bidding cycle asks it, the decision to bid (held back by the player's auction skill,
// less eager with every bid it made) after a random part of the time left.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"

namespace lapak {

class MekanikLelang;

class NpcLelang final : public eng::Component {
    ENG_COMPONENT(NpcLelang)
public:
    eng::Ref<eng::SceneObject> fx;  // the bid effect above the rival
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Animator> animator;
    float minBid = 0.0f;
    float maxBid = 0.0f;
    int countBidLelang = 0;
    int chanceBid = 0;
    eng::Ref<MekanikLelang> mekanikLelang;
    std::string namaNpc;
    eng::Ref<eng::Text> textNamaNpc;
    std::vector<std::string> namaIndonesia;  // 100 names, filled when created
    static constexpr const char* Transisi = "Transisi";

    // Chance by bids already made: 100, 50, 25, 10, 5, then 0.
    static int ChanceFor(int countBid);

    void RandomAnimasi();
    void GantiAnimasi();
    void Setup(float min, float max);
    void MatikanFx();
    // The decision, started and run by the mechanic, which waits for it to end.
    eng::Routine Bid(float waktu);

    void onCreate() override;
    void onStart() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
