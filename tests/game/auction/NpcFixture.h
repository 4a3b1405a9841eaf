// A rival on a bare stage: the game-state record, one rival with its animation parameters and
// bid mark, and a small runner that plays the bidding cycle's part (the rival's decision runs
// on it, and stopping its routines is the clock running out). No mechanic unless a test adds one.
#pragma once

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Widgets.h"
#include "game/auction/MekanikLelang.h"
#include "game/auction/NpcLelang.h"
#include "game/core/GameVariable.h"

namespace lapak::test {

class Runner final : public eng::Component {
    ENG_COMPONENT(Runner)
};

struct RivalStage {
    eng::Scene s;
    GameVariable* gv = nullptr;
    Runner* runner = nullptr;

    RivalStage() {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        runner = &sistem.add<Runner>();
    }

    struct Rival {
        NpcLelang* npc;
        eng::Animator* animator;
        eng::SceneObject* fx;
        eng::Text* name;
    };
    // A rival set up for an auction starting at `hargaMulai` (steps of 10 and 20 %).
    Rival rival(float hargaMulai = 1000.0f) {
        auto& o = s.create("Npc Lelang");
        Rival r{nullptr, &o.add<eng::Animator>(), nullptr, nullptr};
        r.npc = &o.add<NpcLelang>();
        r.fx = &s.create("Fx Bid", &o);
        r.name = &s.create("Nama", &o).add<eng::Text>();
        r.npc->fx = r.fx;
        r.npc->textNamaNpc = r.name;
        r.npc->gameVariable = gv;
        s.step();
        r.npc->Setup(0.1f * hargaMulai, 0.2f * hargaMulai);
        return r;
    }

    // The cycle asks the rival with `waktu` seconds left.
    void ask(NpcLelang& npc, float waktu) { runner->startRoutine(npc.Bid(waktu)); }
    bool deciding() const { return runner->runningRoutines() > 0; }
    float transisi(const Rival& r) const { return r.animator->getFloat(NpcLelang::Transisi); }
};

}  // namespace lapak::test
