#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/TownFixture.h"
#include "content/HudItem.h"
#include "content/TemplateIds.h"
#include "engine/render/Particles.h"

namespace {

using eng::ParticleSystem;

std::vector<ParticleSystem*> systemsOf(eng::SceneObject& o) { return o.getAllInChildren<ParticleSystem>(true); }

// What each effect must be, in the town as built: the burst is over before its container is
// gone for long; the others keep going for as long as what they hang on lasts.
TEST(Effects, EachTemplateIsParticlesThatBurstOnceOrKeepGoing) {
    lapak::test::Town town;
    struct Case {
        const char* id;
        bool looping;
    };
    for (const Case c : {Case{lapak::kTemplatePartikelBuka, false}, Case{lapak::kTemplatePartikelBau, true},
                         Case{lapak::kTemplateFxBid, true}, Case{lapak::kTemplatePartikelRusak, true},
                         Case{lapak::kTemplatePartikelKotor, true}}) {
        SCOPED_TRACE(c.id);
        eng::SceneObject* fx = town.s.instantiate(c.id);
        ASSERT_NE(fx, nullptr);
        const auto systems = systemsOf(*fx);
        ASSERT_FALSE(systems.empty());  // the particle look, not the plain model it replaced
        town.s.step();
        int live = 0;
        for (ParticleSystem* ps : systems) {
            EXPECT_EQ(ps->looping, c.looping);
            live += ps->liveCount();
        }
        EXPECT_GT(live, 0);  // something shows on the first frame already
        if (!c.looping) {
            town.s.runSeconds(0.2);  // a box takes its effect away 0.3 s after placing it
            live = 0;
            for (ParticleSystem* ps : systems) live += ps->liveCount();
            EXPECT_GT(live, 0);
            town.s.runSeconds(1.0);
            for (ParticleSystem* ps : systems) EXPECT_FALSE(ps->isAlive());
        } else {
            town.s.runSeconds(5.0);  // past every loop's duration
            live = 0;
            for (ParticleSystem* ps : systems) {
                EXPECT_TRUE(ps->isPlaying());
                live += ps->liveCount();
            }
            EXPECT_GT(live, 0);
        }
        town.s.destroy(*fx);
    }
}

}  // namespace
