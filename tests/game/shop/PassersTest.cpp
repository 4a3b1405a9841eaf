#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/NpcCustomization.h"
#include "game/core/TownFixture.h"
#include "game/shop/NpcBiasa.h"
#include "game/shop/NpcSpawner.h"

namespace lapak::test {
namespace {

struct Street {
    Town t{false};
    NpcSpawner& spawner = t.one<NpcSpawner>();
    explicit Street(int maxNpc) {
        t.gv->maxNpc = maxNpc;
        t.gv->maxNpcPembeli = 0;
    }
    std::vector<NpcBiasa*> people() {
        std::vector<NpcBiasa*> out;
        for (NpcBiasa* n : t.s.findObjectsOfType<NpcBiasa>(true))
            if (!n->object().destroyPending()) out.push_back(n);
        return out;
    }
};

TEST(Passers, NoneWhenTheCapIsZero) {
    Street s(0);
    for (int i = 0; i < 60 * 20; ++i) {
        s.t.s.step();
        ASSERT_TRUE(s.people().empty()) << i;
    }
    EXPECT_EQ(s.spawner.jumlahSpawn, 0);
}

// At once when the spawner starts, then on the 3-second ticks (one time in two); never past the
// cap, and each leaves exactly 60 s after it came, freeing its place for the next.
TEST(Passers, ComeOnTheThreeSecondTicksUpToTheCapAndEachLivesAMinute) {
    Street s(3);
    const double t0 = s.t.s.time().time;
    struct Life {
        eng::Ref<NpcBiasa> npc;
        double born = 0.0, gone = -1.0;
    };
    std::vector<Life> lives;
    std::size_t most = 0;
    for (int i = 0; i < 60 * 150; ++i) {
        s.t.s.step();
        const double now = s.t.s.time().time;
        const auto alive = s.people();
        for (NpcBiasa* n : alive) {
            bool known = false;
            for (const Life& l : lives) known = known || l.npc.get() == n;
            if (!known) lives.push_back({n, now});
        }
        for (Life& l : lives)
            if (!l.npc && l.gone < 0.0) l.gone = now;
        most = std::max(most, alive.size());
        ASSERT_EQ(static_cast<int>(alive.size()), s.spawner.jumlahSpawn) << now;
    }
    EXPECT_EQ(most, 3u);
    ASSERT_GE(lives.size(), 4u);  // the freed places were taken again
    int ended = 0;
    for (const Life& l : lives) {
        const double tick = std::fmod(l.born - t0 + 0.02, 3.0);
        EXPECT_LT(tick, 0.06) << "born at " << l.born - t0;
        if (l.gone < 0.0) continue;
        ++ended;
        EXPECT_NEAR(l.gone - l.born, 60.0, 0.05);
    }
    EXPECT_GE(ended, 3);
}

// A passer-by walks on to another waypoint whenever it arrives, and gives up a leg it cannot walk.
TEST(Passers, WalkFromWaypointToWaypointAndGiveUpALegThatCannotBeWalked) {
    Street s(1);
    for (int i = 0; i < 60 * 20 && s.people().empty(); ++i) s.t.s.step();
    ASSERT_EQ(s.people().size(), 1u);
    NpcBiasa& p = *s.people()[0];
    const glm::vec3 here = p.transform().position();
    p.listTujuan.clear();
    for (float dx : {2.5f, -2.5f}) {
        auto& w = s.t.s.create("Titik");
        w.transform.setPosition(here + glm::vec3(dx, 0.0f, 0.0f));
        p.listTujuan.push_back(&w);
    }
    p.KeLokasi();
    for (int i = 0; i < 60 * 20; ++i) s.t.s.step();
    EXPECT_GE(p.legSelesai(), 3);
    EXPECT_EQ(p.legGagal(), 0);
    p.agent->setDestination({500.0f, 0.0f, 500.0f});
    for (int i = 0; i < 60 * 12 && p.legGagal() == 0; ++i) s.t.s.step();
    EXPECT_GT(p.legGagal(), 0);
}

// Every character of the town built from parts is dressed: passers-by, buyers, thieves and rivals.
TEST(Passers, EveryCharacterBuiltFromPartsCarriesTheCustomization) {
    Street s(0);
    s.t.s.step();
    for (const char* id : {"NpcBiasa", "NpcPembeli", "NpcMaling"}) {
        eng::SceneObject* o = s.t.s.instantiate(std::string(id));
        ASSERT_NE(o, nullptr) << id;
        auto* c = o->getInChildren<NpcCustomization>(true);
        ASSERT_NE(c, nullptr) << id;
        EXPECT_GE(c->bodyParts.size(), 2u) << id;
        s.t.s.step();
        ASSERT_TRUE(c->bodyParts[0].bodySkinnedMeshRenderer);
        EXPECT_TRUE(c->bodyParts[0].bodySkinnedMeshRenderer->mesh) << id;
        s.t.s.destroy(*o);
    }
    int rivals = 0;
    for (NpcCustomization* c : s.t.s.findObjectsOfType<NpcCustomization>(true))
        if (c->object().name == "Npc Lelang") ++rivals;
    EXPECT_GT(rivals, 0);
}

}  // namespace
}  // namespace lapak::test
