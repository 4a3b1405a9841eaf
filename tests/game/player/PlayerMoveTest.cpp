#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PlayerFixture.h"

namespace lapak::test {
namespace {

float highest(Ground& g, int frames) {
    float top = g.feet();
    for (int i = 0; i < frames; ++i) {
        g.frames(1);
        top = std::max(top, g.feet());
    }
    return top;
}

TEST(PlayerMove, WalksForwardAlongTheBodyAtTheWalkingSpeed) {
    Ground g;
    g.in().addAxisDelta("Mouse X", 90.0f);  // face +X
    g.frames(1);
    g.in().setAxis("Vertical", 1.0f);
    const glm::vec3 start = g.player->transform.position();
    g.frames(60);
    const glm::vec3 d = g.player->transform.position() - start;
    EXPECT_NEAR(d.x, 4.0f, 0.15f);  // moveSpeed 4 for one second
    EXPECT_NEAR(d.z, 0.0f, 0.05f);
    EXPECT_TRUE(g.pc->moving);
    EXPECT_TRUE(g.cc->isGrounded());
}

TEST(PlayerMove, JumpsOnlyFromTheGround) {
    Ground g;
    ASSERT_TRUE(g.cc->isGrounded());
    g.in().pressButton("Jump");
    EXPECT_GT(highest(g, 30), 0.5f);  // 6 up against 20 down: about 0.9 high
    g.frames(60);
    ASSERT_TRUE(g.cc->isGrounded());

    // Pressed again in mid-air: no second push.
    g.in().pressButton("Jump");
    g.frames(10);
    ASSERT_FALSE(g.cc->isGrounded());
    const float peak = highest(g, 20);
    g.in().pressButton("Jump");
    EXPECT_LE(highest(g, 30), peak + 1e-3f);
}

TEST(PlayerMove, NoJumpOnALadder) {
    Ground g;
    g.pc->onTriggerEnter(g.ladder({30, 3, 30}));
    g.in().pressButton("Jump");
    EXPECT_LT(highest(g, 30), 0.05f);
}

TEST(PlayerMove, FallsWhenNothingIsUnderneath) {
    Ground g(3.0f);
    g.frames(60);
    EXPECT_NEAR(g.feet(), 0.0f, 0.05f);
    EXPECT_TRUE(g.cc->isGrounded());
}

TEST(PlayerCrouch, GoesDownWhileHeldAndBackUpWhenLetGo) {
    Ground g;
    const float eye = g.eyeY();
    g.in().setKey("LeftControl", true);
    g.frames(120);
    EXPECT_TRUE(g.pc->_isCrough);
    EXPECT_NEAR(g.cc->height, 1.0f, 0.01f);
    EXPECT_NEAR(g.pc->walkingValue, 1.0f, 0.01f);
    EXPECT_NEAR(g.feet(), 0.0f, 0.05f);  // the feet stay on the floor
    // The eye keeps its depth under the top of the capsule: it drops by the whole change.
    EXPECT_NEAR(g.eyeY(), eye - 1.0f, 0.05f);
    EXPECT_LT(g.eyeY(), g.feet() + g.cc->height);

    g.in().setKey("LeftControl", false);
    g.frames(180);
    EXPECT_FALSE(g.pc->_isCrough);
    EXPECT_FLOAT_EQ(g.cc->height, 2.0f);
    EXPECT_NEAR(g.pc->walkingValue, 4.0f, 0.01f);
    EXPECT_NEAR(g.eyeY(), eye, 0.05f);
}

TEST(PlayerCrouch, OnScreenButtonCrouchesToo) {
    Ground g;
    g.in().setButton("Crouch", true);
    g.frames(60);
    EXPECT_TRUE(g.pc->_isCrough);
    EXPECT_LT(g.cc->height, 1.2f);
}

TEST(PlayerCrouch, StaysDownUnderALowCeilingUntilTheWayUpIsFree) {
    // The slab's underside above the crouched eye: within the 0.8 head check, and past it but
    // still below where the standing head would be.
    for (float gap : {0.6f, 0.9f}) {
        Ground g;
        g.in().setKey("LeftControl", true);
        g.frames(120);
        const float crouched = g.cc->height;
        ASSERT_LT(g.eyeY() + gap, g.feet() + 2.0f) << gap;
        auto& slab = g.box("Rak", {0, g.eyeY() + gap + 0.1f, 0}, {4, 0.2f, 4});
        g.in().setKey("LeftControl", false);
        g.frames(120);
        EXPECT_TRUE(g.pc->_isCrough) << gap;
        EXPECT_FLOAT_EQ(g.cc->height, crouched) << gap;
        EXPECT_NEAR(g.pc->walkingValue, 1.0f, 0.01f) << gap;

        // Walking out from under it lets the player stand.
        g.in().setAxis("Horizontal", 1.0f);
        g.frames(180);
        g.in().setAxis("Horizontal", 0.0f);
        g.frames(180);
        EXPECT_GT(g.player->transform.position().x, 2.5f) << gap;
        EXPECT_FALSE(g.pc->_isCrough) << gap;
        EXPECT_FLOAT_EQ(g.cc->height, 2.0f) << gap;
        (void)slab;
    }
}

TEST(PlayerCrouch, ARaisedMoveSpeedReachesTheWalkingSpeedWhenStandingUp) {
    Ground g;
    g.gv->moveSpeed = 6.0f;
    g.frames(10);
    EXPECT_FLOAT_EQ(g.pc->walkingValue, 4.0f);  // standing: taken only at start and on standing up
    g.in().setKey("LeftControl", true);
    g.frames(30);
    g.in().setKey("LeftControl", false);
    g.frames(240);
    EXPECT_NEAR(g.pc->walkingValue, 6.0f, 0.01f);
}

// The hand is lowered once when a wall comes within reach ahead and raised once when it is gone.
TEST(PlayerHide, SentOnlyWhenTheWallResultChanges) {
    Ground g;
    g.box("Tembok", {0, 1, -3.0f}, {6, 4, 0.4f});  // face at z = -2.8, eye at z = 0
    g.frames(10);
    EXPECT_EQ(g.hand->sends, 0);
    g.in().setAxis("Vertical", 1.0f);  // walk up to it
    g.frames(30);
    g.in().setAxis("Vertical", 0.0f);
    g.frames(10);
    EXPECT_TRUE(g.pc->_wallDistance);
    EXPECT_TRUE(g.hand->hide);
    EXPECT_EQ(g.hand->sends, 1);
    g.frames(30);
    EXPECT_EQ(g.hand->sends, 1);  // still there: nothing more sent

    g.in().addAxisDelta("Mouse X", 180.0f);  // turn away
    g.frames(10);
    EXPECT_FALSE(g.hand->hide);
    EXPECT_EQ(g.hand->sends, 2);
}

TEST(PlayerHide, NothingSentWhenSwitchedOff) {
    Ground g;
    g.pc->canHideDistanceWall = false;
    g.box("Tembok", {0, 1, -1.5f}, {6, 4, 0.4f});
    g.frames(20);
    EXPECT_EQ(g.hand->sends, 0);
    EXPECT_FALSE(g.pc->_wallDistance);
}

TEST(PlayerLadder, ClimbsWithTheViewAndLeavesEverythingAsItWas) {
    Ground g;
    g.box("Dinding", {0, 4, -3.5f}, {6, 8, 0.6f});  // the wall the ladder stands against
    g.ladder({0, 3, -2.0f});                       // its volume, from the floor to 6 high
    g.in().setAxis("Vertical", 1.0f);
    g.frames(40);
    ASSERT_TRUE(g.pc->_isClimbing);
    EXPECT_FALSE(g.pc->canRunning);
    EXPECT_FLOAT_EQ(g.pc->walkingValue, 2.0f);

    // Level view: pushing forward does not climb.
    const float level = g.feet();
    g.frames(30);
    EXPECT_NEAR(g.feet(), level, 0.05f);

    g.in().addAxisDelta("Mouse Y", 60.0f);  // look up
    g.frames(90);
    const float up = g.feet();
    EXPECT_GT(up, level + 0.5f);

    g.in().addAxisDelta("Mouse Y", -120.0f);  // look down: the same push descends
    g.frames(45);
    EXPECT_LT(g.feet(), up - 0.2f);

    // Back off the ladder and out of the volume.
    g.hand->hide = true;
    const int sent = g.hand->sends;
    g.pc->PandanganLurus();
    g.in().setAxis("Vertical", -1.0f);
    g.frames(120);
    EXPECT_FALSE(g.pc->_isClimbing);
    EXPECT_TRUE(g.pc->canRunning);
    EXPECT_FLOAT_EQ(g.pc->walkingValue, 4.0f);
    EXPECT_FALSE(g.hand->hide);  // cleared on leaving
    EXPECT_GT(g.hand->sends, sent);
}

// The clinic transfer switches the controller off before the capsule and moves the player away:
// the leaving contact never reaches the controller, yet it must not stay on the ladder.
TEST(PlayerLadder, SwitchedOffOnALadderAndMovedAwayWalksNormallyAgain) {
    Ground g;
    g.ladder({0, 3, 0});
    g.frames(5);
    ASSERT_TRUE(g.pc->_isClimbing);
    g.pc->setEnabled(false);
    g.cc->setEnabled(false);
    g.player->transform.setPosition({15, 1.02f, 15});
    g.pc->setEnabled(true);
    g.cc->setEnabled(true);
    g.frames(30);
    EXPECT_FALSE(g.pc->_isClimbing);
    EXPECT_TRUE(g.pc->canRunning);
    EXPECT_FLOAT_EQ(g.pc->walkingValue, 4.0f);
    EXPECT_TRUE(g.cc->isGrounded());

    // Switched off and on again while still inside: on the ladder once more, speed halved once.
    g.player->transform.setPosition({0, 1.02f, 0});
    g.frames(5);
    g.pc->setEnabled(false);
    g.cc->setEnabled(false);
    g.pc->setEnabled(true);
    g.cc->setEnabled(true);
    g.frames(5);
    EXPECT_TRUE(g.pc->_isClimbing);
    EXPECT_FLOAT_EQ(g.pc->walkingValue, 2.0f);
}

TEST(PlayerLadder, IgnoredWhenClimbingIsOffOrTheTagDiffers) {
    Ground g;
    auto& crate = g.box("Peti", {30, 3, 30}, {1, 1, 1}, true);
    g.pc->onTriggerEnter(crate);
    EXPECT_FALSE(g.pc->_isClimbing);
    g.pc->canClimbing = false;
    auto& ladder = g.ladder({-30, 3, -30});
    g.pc->onTriggerEnter(ladder);
    g.pc->onTriggerExit(ladder);
    EXPECT_FALSE(g.pc->_isClimbing);
    EXPECT_FLOAT_EQ(g.pc->walkingValue, 4.0f);
    EXPECT_EQ(g.hand->sends, 0);
}

}  // namespace
}  // namespace lapak::test
