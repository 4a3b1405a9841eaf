#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../core/TownFixture.h"
#include "content/Effects.h"
#include "content/HudItem.h"
#include "content/TemplateIds.h"
#include "engine/Log.h"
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

namespace {

struct EffectsFile : ::testing::Test {
    // One file per test: CTest runs the cases side by side.
    std::string path = ::testing::TempDir() + "effects_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    eng::Scene s;
    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
    }
    void TearDown() override { std::remove(path.c_str()); }
    int load(const std::string& text) {
        std::ofstream(path) << text;
        return lapak::addEffectTemplates(s, path);
    }
    int warnings(const std::string& part = "") const {
        int n = 0;
        for (const auto& l : eng::devlog().lines())
            n += l.rfind("warn", 0) == 0 && l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(EffectsFile, HostileValuesAreClampedAndUnknownKeysIgnoredOnceAtLoad) {
    const int read = load(R"({"effects": [
      {"template": "Partikel Buka", "colour": 3, "emitters": [
        {"name": "Debu", "at": [0, 99, -99], "shine": true, "fields": {
          "maxParticles": 99999, "burstCount": -4, "coneAngle": -5, "lifetimeMin": 0,
          "sizeJitter": 7, "colorStart": [2, 0.5, -1, 1], "rate": "many", "wobble": 1,
          "shape": "Cube", "sprite": "Star", "playing": true}}]},
      {"template": "Kembang Api", "emitters": []},
      {"template": "Partikel Buka", "emitters": []},
      {"template": "Fx Bid", "emitters": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}
    ]})");
    EXPECT_EQ(read, 2);
    const int atLoad = warnings();
    for (const char* part : {"'maxParticles'", "'burstCount'", "'coneAngle'", "'lifetimeMin'", "'sizeJitter'",
                             "'colorStart'", "'rate'", "'wobble'", "\"Cube\"", "'playing'", "\"colour\"", "\"shine\"",
                             "Kembang Api", "again", "more than 8", "Partikel Bau"})
        EXPECT_GE(warnings(part), 1) << part;

    eng::SceneObject* fx = s.instantiate(lapak::kTemplatePartikelBuka);
    ASSERT_NE(fx, nullptr);
    const auto systems = systemsOf(*fx);
    ASSERT_EQ(systems.size(), 1u);
    const ParticleSystem& p = *systems[0];
    EXPECT_EQ(p.maxParticles, ParticleSystem::kMaxPool);
    EXPECT_EQ(p.burstCount, 0);
    EXPECT_FLOAT_EQ(p.coneAngle, 0.0f);
    EXPECT_FLOAT_EQ(p.lifetimeMin, 0.01f);
    EXPECT_FLOAT_EQ(p.sizeJitter, 1.0f);
    EXPECT_EQ(p.colorStart, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(p.rate, ParticleSystem().rate);  // refused, the default stays
    EXPECT_EQ(p.shape, ParticleSystem::Shape::Point);
    EXPECT_EQ(p.sprite, ParticleSystem::Sprite::Star);
    EXPECT_EQ(p.object().transform.localPosition, glm::vec3(0.0f, 5.0f, -5.0f));

    // The bid mark keeps its model and takes only the first eight emitters.
    eng::SceneObject* bid = s.instantiate(lapak::kTemplateFxBid);
    ASSERT_NE(bid, nullptr);
    EXPECT_EQ(systemsOf(*bid).size(), 8u);
    EXPECT_NE(bid->find("Tanda Seru"), nullptr);
    EXPECT_EQ(warnings(), atLoad);  // copies made from checked values say nothing more
}

TEST_F(EffectsFile, MissingOrBadFileLeavesEffectsWithoutParticlesAndSaysSo) {
    for (const std::string& text : {std::string(), std::string("{\"effects\": 5}"), std::string("[1, 2")}) {
        SCOPED_TRACE(text);
        eng::devlog().clear();
        if (text.empty())
            std::remove(path.c_str());
        else
            std::ofstream(path) << text;
        EXPECT_EQ(lapak::addEffectTemplates(s, path), 0);
        EXPECT_GE(warnings("effects show no particles"), 1);
        for (const char* id : {lapak::kTemplatePartikelBuka, lapak::kTemplatePartikelBau, lapak::kTemplateFxBid}) {
            eng::SceneObject* fx = s.instantiate(id);
            ASSERT_NE(fx, nullptr) << id;
            EXPECT_TRUE(systemsOf(*fx).empty()) << id;
        }
        // The condition looks are left to whoever registered them before.
        EXPECT_EQ(s.instantiate(lapak::kTemplatePartikelRusak), nullptr);
    }
}

}  // namespace
