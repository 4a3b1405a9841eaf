#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PlayerFixture.h"
#include "engine/ui/Widgets.h"
#include "game/player/FallRecovery.h"

namespace lapak::test {
namespace {

// The walking ground with the recovery on the player, a fade panel and a door to fall back on.
struct Fall : Ground {
    FallRecovery* recovery = nullptr;
    eng::SceneObject* fade = nullptr;
    eng::CanvasGroup* group = nullptr;
    eng::SceneObject* door = nullptr;
    float darkest = 0.0f;  // the fade's highest alpha seen

    Fall() {
        fade = &s.create("Fade");
        group = &fade->add<eng::CanvasGroup>();
        fade->setActive(false);
        door = &s.create("Pintu");
        door->transform.localPosition = {3, 1.02f, -3};
        door->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        recovery = &player->add<FallRecovery>();
        recovery->pintuToko = door;
        recovery->panelFade = fade;
        recovery->canvasGroupFade = group;
        s.flushCreated();
        settle();
    }
    // Frames until the player is back on its feet after a recovery, or the limit.
    int untilBack(int limit) {
        bool started = false;
        for (int i = 0; i < limit; ++i) {
            frames(1);
            started = started || recovery->jatuh;
            if (fade->activeSelf()) darkest = std::max(darkest, group->alpha);
            if (started && !recovery->jatuh && cc->isGrounded()) return i;
        }
        return limit;
    }
    glm::vec3 at() const { return player->transform.position(); }
};

TEST(FallRecovery, WalkedOffTheEdgeIsPutBackOnTheLastGroundBehindAFade) {
    Fall g;
    g.player->transform.setPosition({28.5f, 1.02f, 0});
    g.in().addAxisDelta("Mouse X", 90.0f);  // face +X, the floor's edge at x = 30
    g.frames(5);
    g.in().setAxis("Vertical", 1.0f);
    g.frames(60);
    g.in().setAxis("Vertical", 0.0f);
    ASSERT_LT(g.at().y, 0.0f) << "over the edge and falling";
    const glm::vec3 last = g.recovery->lastGround;
    EXPECT_LT(last.x, 30.0f) << "the middle of the capsule was still over the floor";
    EXPECT_GT(last.x, 29.0f);

    EXPECT_LT(g.untilBack(240), 240);
    EXPECT_NEAR(glm::distance(g.at(), last), 0.0f, 0.05f);
    EXPECT_GT(g.darkest, 0.95f) << "faded to black on the way";
    EXPECT_FALSE(g.fade->activeSelf());
    EXPECT_FLOAT_EQ(g.group->alpha, 0.0f);
    EXPECT_NEAR(g.pc->moveDirection.y, 0.0f, 1.0f) << "the fall's speed is not carried back";
    g.frames(60);
    EXPECT_NEAR(glm::distance(g.at(), last), 0.0f, 0.05f) << "stays put: no second fall";
    EXPECT_FALSE(g.recovery->jatuh);
}

// A box stood on that is gone by the time the player is put back: the next fall ends at the
// door, not in a loop.
TEST(FallRecovery, GroundThatIsGoneSendsTheNextFallToTheDoor) {
    Fall g;
    auto& crate = g.box("Peti", {100, -0.5f, 100}, {2, 1, 2});
    g.player->transform.setPosition({100, 1.02f, 100});
    g.frames(10);
    ASSERT_TRUE(g.recovery->adaPijakan);
    g.s.destroy(crate);
    EXPECT_LT(g.untilBack(600), 600);
    EXPECT_NEAR(glm::distance(g.at(), g.door->transform.position()), 0.0f, 0.05f);
    EXPECT_NEAR(glm::dot(g.player->transform.forward(), g.door->transform.forward()), 1.0f, 1e-3f);
}

TEST(FallRecovery, KillHeightNeverReachesTheFloorAndNothingHappensOnIt) {
    Fall g;
    g.recovery->killHeight = 5.0f;  // above the floor: held at -1
    g.frames(30);
    EXPECT_FALSE(g.recovery->jatuh);
    EXPECT_FALSE(g.fade->activeSelf());
    g.recovery->killHeight = -3.0f;
    g.player->transform.setPosition({100, -2.0f, 100});
    g.frames(5);
    EXPECT_FALSE(g.recovery->jatuh) << "above the kill height";
    g.frames(30);
    EXPECT_TRUE(g.recovery->jatuh);
}

}  // namespace
}  // namespace lapak::test
