// The player rig as the town builds it, walking the real town: both curbs of the street, the
// designer's walking and running speeds, the crouched eye, and a fall off the edge of the world.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/core/TownFixture.h"
#include "game/player/FallRecovery.h"
#include "game/player/PlayerController.h"

namespace lapak::test {
namespace {

struct Rig {
    Town t;
    PlayerController& pc = t.one<PlayerController>();
    eng::SceneObject& player = pc.object();
    eng::CharacterController& cc = *pc.characterController;
    float feet() const { return player.transform.position().y + cc.center.y - cc.height * 0.5f; }
};

// The shop's pavement ends in a curb at z = 4, the far one (food stall, bank, clinic) at z = 12;
// both are 16 cm up from the road. Walking at either from any heading, the player is up on the
// pavement by the time its middle is over the curb.
TEST(PlayerInTown, StepsUpBothCurbsAtOnceFromAnyHeading) {
    constexpr float kTop = 0.16f, kStart = 1.2f;  // metres out from the curb, along its normal
    for (float curb : {4.0f, 12.0f})
        for (float heading : {0.0f, 35.0f, 60.0f, 75.0f})
            for (float x : {-14.5f, 2.0f, 18.0f}) {  // clear of the lamp posts and bus stops
                Rig r;
                const float toward = curb < 8.0f ? -1.0f : 1.0f;  // the pavement's side
                r.player.transform.setPosition({x, 0.05f, curb - toward * kStart});
                // Yaw 0 faces -Z; the heading turns away from straight at the curb.
                r.pc.setView((toward < 0 ? 0.0f : 180.0f) + heading, 0.0f);
                r.t.s.run(10);
                ASSERT_TRUE(r.cc.isGrounded());
                ASSERT_LT(r.feet(), 0.05f) << "on the road";
                r.t.s.input().setAxis("Vertical", 1.0f);
                const float speed = r.pc.walkingValue * std::cos(glm::radians(heading));
                const int due = static_cast<int>(std::ceil(kStart / speed * 60.0f)) + 12;
                int frame = 0;
                while (frame < due && r.feet() < kTop - 0.005f) {
                    r.t.s.run(1);
                    ++frame;
                }
                EXPECT_GE(r.feet(), kTop - 0.005f) << "curb " << curb << " heading " << heading << " x " << x;
            }
}

TEST(PlayerInTown, RunningIsClearlyFasterThanWalking) {
    Rig r;
    r.pc.setView(90.0f, 0.0f);  // along the pavement, -X
    r.t.s.run(5);
    EXPECT_FLOAT_EQ(r.pc.walkingValue, 3.5f);
    EXPECT_FLOAT_EQ(r.pc.runTarget(), 6.0f);
    auto covered = [&](int frames) {
        const glm::vec3 from = r.player.transform.position();
        r.t.s.run(frames);
        return glm::distance(from, r.player.transform.position());
    };
    r.t.s.input().setAxis("Vertical", 1.0f);
    const float walked = covered(60);
    r.t.s.input().setKey("LeftShift", true);
    r.t.s.run(150);  // the run builds up over a couple of seconds
    const float ran = covered(60);
    EXPECT_NEAR(walked, 3.5f, 0.15f);
    EXPECT_GT(ran, 5.7f);
}

TEST(PlayerInTown, TheCrouchedEyeStaysInsideTheCapsule) {
    Rig r;
    auto& eye = *r.pc._cam;
    auto eyeAboveFeet = [&] { return eye.transform().position().y - r.feet(); };
    const float standing = eyeAboveFeet();
    ASSERT_LT(standing, r.cc.height);
    const float below = r.cc.height - standing;  // the eye's depth under the top of the head
    r.t.s.input().setKey("LeftControl", true);
    r.t.s.run(120);
    EXPECT_NEAR(r.cc.height, r.pc.croughHeight, 0.01f);
    EXPECT_NEAR(eyeAboveFeet(), r.cc.height - below, 0.03f);
    EXPECT_LT(eyeAboveFeet(), r.cc.height);
    r.t.s.input().setKey("LeftControl", false);
    r.t.s.run(180);
    EXPECT_NEAR(eyeAboveFeet(), standing, 0.01f);
}

// Past the fence there is no ground: the player is caught and put back where it last stood.
TEST(PlayerInTown, FallingOutsideTheFenceEndsBackOnTheLastGround) {
    Rig r;
    r.t.s.run(10);
    const glm::vec3 stood = r.player.transform.position();
    auto& recovery = *r.player.get<FallRecovery>();
    ASSERT_TRUE(recovery.adaPijakan);
    r.player.transform.setPosition({0.0f, 0.2f, 45.0f});
    bool caught = false;
    for (int i = 0; i < 300 && !(caught && !recovery.jatuh); ++i) {
        r.t.s.run(1);
        caught = caught || recovery.jatuh;
        ASSERT_GT(r.feet(), -30.0f) << "falling for ever";
    }
    EXPECT_TRUE(caught);
    EXPECT_FALSE(recovery.jatuh);
    EXPECT_NEAR(glm::distance(r.player.transform.position(), stood), 0.0f, 0.05f);
    EXPECT_FALSE(r.t.at("/Canvas/Fade").activeSelf());
    r.t.s.run(30);
    EXPECT_TRUE(r.cc.isGrounded());
}

}  // namespace
}  // namespace lapak::test
