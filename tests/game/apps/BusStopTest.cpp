// The bus stops in the real town: the destination panel, the 2 + 1 + 2 s trip with the bus seen
// pulling up before black, 36 game minutes a trip even to where the player stands, midnight,
// the two places not served, and a destination whose arrival point is missing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../core/TownFixture.h"
#include "engine/ui/Widgets.h"
#include "game/apps/Bis.h"
#include "game/apps/BusStopManager.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test {
namespace {

struct Bus : ::testing::Test {
    Town t;
    BusStopManager& bus = t.one<BusStopManager>();
    eng::SceneObject& player = *bus.player;
    void SetUp() override {
        // The clock stands still of itself: what moves it here is the trip.
        t.waktu->_fSecondInAFullDay = 1e9f;
        t.gv->jamFloat = 0.5f;
        // Waiting at the shop's stop.
        player.transform.setPosition({14.0f, 0.3f, 4.2f});
        t.one<RaycastMaster>().busStopManager->Interact();
        t.s.audio().clearEvents();
    }
    // Along the ground: the capsule settles onto the pavement under the arrival point.
    static float flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
    float distanceTo(const eng::Ref<eng::SceneObject>& spot) const {
        return flat(player.transform.position(), spot->transform.position());
    }
};

TEST_F(Bus, ATripFadesMovesThePlayerAndAddsThirtySixMinutesAtItsStep) {
    ASSERT_EQ(t.one<PlatformManager>().ui.get(), bus.panelHalte.get());
    ASSERT_TRUE(bus.buttonGudang->click());
    EXPECT_EQ(t.oneShots(), std::vector<std::string>{"bis"});
    EXPECT_TRUE(bus.panelLoad->activeSelf());
    EXPECT_FALSE(t.gv->waktu);

    // The bus stands at the stop while the screen is still not black.
    t.seconds(BusStopManager::kFadeSeconds * 0.9);
    Bis& bis = *bus.bis;
    ASSERT_TRUE(bis.object().activeSelf());
    const eng::SceneObject* stop = bis.berhentiDekat({14.0f, 0.0f, 4.0f});
    EXPECT_LT(glm::distance(bis.transform().position(), stop->transform.position()), 0.05f);
    EXPECT_LT(bus.canvasGroupLoad->alpha, 0.99f);
    EXPECT_GT(distanceTo(bus.posisiGudang), 10.0f);

    // Black: moved, the panel closed, the clock still held for the pause.
    t.seconds(BusStopManager::kFadeSeconds * 0.1 + 0.05);
    EXPECT_LT(distanceTo(bus.posisiGudang), 0.01f);
    EXPECT_EQ(t.one<PlatformManager>().ui.get(), nullptr);
    EXPECT_FALSE(bus.panelHalte->activeSelf());
    EXPECT_FALSE(t.gv->waktu);
    EXPECT_FLOAT_EQ(t.gv->jamFloat, 0.5f);

    t.seconds(BusStopManager::kPauseSeconds);
    EXPECT_TRUE(t.gv->waktu);
    EXPECT_NEAR(t.gv->jamFloat, 0.525f, 1e-5);
    t.seconds(BusStopManager::kFadeSeconds + 0.05);
    EXPECT_FALSE(bus.panelLoad->activeSelf());
    EXPECT_FALSE(bus.berangkat);
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu").substr(0, 4), "12:3");
    // The next stop's panel opens whole again.
    bus.Interact();
    EXPECT_FLOAT_EQ(bus.panelHalte->get<eng::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(Bus, TheShopFromTheShopStillCostsTheTrip) {
    player.transform.setPosition(bus.posisiStore->transform.position());
    ASSERT_TRUE(bus.buttonStore->click());
    t.seconds(5.1);
    EXPECT_LT(distanceTo(bus.posisiStore), 0.01f);
    EXPECT_NEAR(t.gv->jamFloat, 0.525f, 1e-5);
}

TEST_F(Bus, ATripJustBeforeMidnightEndsOnTheNextDay) {
    t.gv->jamFloat = 0.99f;
    const int hari = t.gv->hari;
    ASSERT_TRUE(bus.buttonRumah->click());
    t.seconds(5.1);
    EXPECT_EQ(t.gv->hari, hari + 1);
    EXPECT_LT(t.gv->jamFloat, 0.01f);
    EXPECT_EQ(t.text("/Canvas/Hud/TextHari"), "H" + std::to_string(hari + 1));
}

TEST_F(Bus, ThePlacesNotServedYetAreCoveredAndTheirButtonsDoNothing) {
    for (auto* b : {bus.buttonBlackMarket.get(), bus.buttonStadion.get()}) {
        EXPECT_EQ(b->onClick.size(), 0u);
        b->click();
    }
    t.seconds(0.5);
    EXPECT_FALSE(bus.berangkat);
    EXPECT_TRUE(t.oneShots().empty());
    EXPECT_FALSE(bus.panelLoad->activeSelf());
    // Their plates lie over them and take the pointer.
    for (auto* block : {bus.blockingBlackMarket.get(), bus.blockingStadion.get()}) {
        EXPECT_TRUE(block->activeInHierarchy());
        EXPECT_TRUE(block->get<eng::Image>()->raycastTarget);
    }
    EXPECT_GT(bus.blockingBlackMarket->siblingIndex(), bus.buttonBlackMarket->object().siblingIndex());
}

TEST_F(Bus, AMissingArrivalPointLeavesThePlayerAndTheClockAndSaysSoInTheLog) {
    const glm::vec3 before = player.transform.position();
    bus.posisiRumah = nullptr;
    ASSERT_TRUE(bus.buttonRumah->click());
    t.seconds(5.1);
    EXPECT_LT(flat(player.transform.position(), before), 0.01f);
    EXPECT_FLOAT_EQ(t.gv->jamFloat, 0.5f);
    EXPECT_FALSE(bus.berangkat);
    EXPECT_FALSE(bus.panelLoad->activeSelf());
    EXPECT_TRUE(t.oneShots().empty());
    EXPECT_TRUE(eng::devlog().contains("BusStopManager: a destination has no arrival point"));
    // One that goes away during the fade: the player stays, no minutes, the screen clears.
    eng::SceneObject& spot = t.s.create("Posisi Sementara");
    spot.transform.setPosition({0.0f, 0.3f, 4.0f});
    bus.FadePanel(&spot);
    t.seconds(1.0);
    t.s.destroy(spot);
    t.seconds(4.2);
    EXPECT_LT(flat(player.transform.position(), before), 0.01f);
    EXPECT_FLOAT_EQ(t.gv->jamFloat, 0.5f);
    EXPECT_TRUE(t.gv->waktu);
    EXPECT_FALSE(bus.panelLoad->activeSelf());
}

TEST_F(Bus, ASecondChoiceDuringATripIsIgnored) {
    ASSERT_TRUE(bus.buttonGudang->click());
    t.seconds(0.5);
    bus.buttonRumah->click();
    bus.Interact();
    t.seconds(5.0);
    EXPECT_LT(distanceTo(bus.posisiGudang), 0.01f);
    EXPECT_NEAR(t.gv->jamFloat, 0.525f, 1e-5);
    EXPECT_EQ(t.oneShots(), std::vector<std::string>{"bis"});
}

}  // namespace
}  // namespace lapak::test
