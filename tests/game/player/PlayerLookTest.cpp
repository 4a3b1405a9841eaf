#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "PlayerFixture.h"

namespace lapak::test {
namespace {

// Pitch of the camera node in degrees, positive looking up.
float pitchUp(const Ground& g) {
    glm::vec3 fwd = g.head->transform.localRotation * glm::vec3(0, 0, -1);
    return glm::degrees(std::asin(fwd.y));
}
// Heading of the body in degrees, positive turned right.
float yawRight(const Ground& g) {
    glm::vec3 fwd = g.player->transform.forward();
    return glm::degrees(std::atan2(fwd.x, -fwd.z));
}

struct LookCase {
    const char* name;
    bool phone;
    const char* axisY;
    float input;       // per frame
    float expectRotX;  // after many frames
};

class PitchLimit : public ::testing::TestWithParam<LookCase> {};

TEST_P(PitchLimit, NeverPassesTheLimitEitherWay) {
    const LookCase& c = GetParam();
    Ground g;
    g.gv->android = c.phone;
    g.gv->sensitivitas = 3.0f;
    for (int i = 0; i < 120; ++i) {
        g.in().addAxisDelta(c.axisY, c.input);
        g.frames(1);
        ASSERT_LE(std::abs(g.pc->_rotationX), 80.0f);
        ASSERT_LE(std::abs(pitchUp(g)), 80.0f + 1e-3f);
    }
    EXPECT_FLOAT_EQ(g.pc->_rotationX, c.expectRotX);
    // A negative pitch value looks up.
    EXPECT_NEAR(pitchUp(g), -c.expectRotX, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Player, PitchLimit,
                         ::testing::Values(LookCase{"DesktopUp", false, "Mouse Y", 2.0f, -80.0f},
                                           LookCase{"DesktopDown", false, "Mouse Y", -2.0f, 80.0f},
                                           LookCase{"PhoneUp", true, "MouseNew Y", 2.0f, -80.0f},
                                           LookCase{"PhoneDown", true, "MouseNew Y", -2.0f, 80.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerLook, YawIsUnlimitedAndEachSchemeReadsOnlyItsOwnAxes) {
    Ground g;
    g.gv->sensitivitas = 2.0f;
    // Desktop: 10 frames of 10 units at sensitivity 2 turn 200 degrees to the right.
    for (int i = 0; i < 10; ++i) {
        g.in().addAxisDelta("Mouse X", 10.0f);
        g.in().addAxisDelta("MouseNew X", -50.0f);  // the phone's look pad is not read
        g.frames(1);
    }
    EXPECT_NEAR(yawRight(g), 200.0f - 360.0f, 1e-2f);
    EXPECT_FLOAT_EQ(g.pc->lookhorizontal, 10.0f);

    g.gv->android = true;
    g.in().addAxisDelta("Mouse X", 30.0f);
    g.in().addAxisDelta("MouseNew X", 5.0f);
    g.frames(1);
    EXPECT_NEAR(yawRight(g), 210.0f - 360.0f, 1e-2f);
    EXPECT_FLOAT_EQ(g.pc->_rotationX, 0.0f);  // the body turns, the camera does not pitch
}

TEST(PlayerLook, PandanganLurusLevelsTheViewAndKeepsTheHeading) {
    Ground g;
    g.in().addAxisDelta("Mouse X", 35.0f);
    g.in().addAxisDelta("Mouse Y", 25.0f);
    g.frames(1);
    ASSERT_NEAR(pitchUp(g), 25.0f, 1e-3f);
    g.pc->PandanganLurus();
    EXPECT_EQ(g.pc->_rotationX, 0.0f);
    EXPECT_EQ(g.pc->lookvertical, 0.0f);
    EXPECT_EQ(g.pc->lookhorizontal, 0.0f);
    EXPECT_NEAR(pitchUp(g), 0.0f, 1e-5f);
    EXPECT_NEAR(yawRight(g), 35.0f, 1e-3f);
}

// Both locks: the state record's stops moving and looking yet still computes the speeds; the
// component's own zeroes the speeds and stops the look.
struct LockCase {
    const char* name;
    bool recordCanMove;
    bool ownCanMove;
    float expectVertical;
};

class Locked : public ::testing::TestWithParam<LockCase> {};

TEST_P(Locked, NothingMovesOrTurns) {
    const LockCase& c = GetParam();
    Ground g;
    const glm::vec3 start = g.player->transform.position();
    g.gv->canMove = c.recordCanMove;
    g.pc->canMove = c.ownCanMove;
    g.in().setAxis("Vertical", 1.0f);
    g.in().setAxis("Horizontal", 1.0f);
    for (int i = 0; i < 30; ++i) {
        g.in().addAxisDelta("Mouse X", 5.0f);
        g.in().addAxisDelta("Mouse Y", 5.0f);
        if (i == 10) g.in().pressButton("Jump");
        g.frames(1);
    }
    const glm::vec3 now = g.player->transform.position();
    EXPECT_NEAR(now.x, start.x, 1e-4f);
    EXPECT_NEAR(now.z, start.z, 1e-4f);
    EXPECT_NEAR(now.y, start.y, 0.05f);
    EXPECT_EQ(g.pc->_rotationX, 0.0f);
    EXPECT_NEAR(yawRight(g), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(g.pc->vertical, c.expectVertical);
    EXPECT_FLOAT_EQ(g.pc->horizontal, c.expectVertical);

    // Let go: a jump pressed while held still is not kept for later.
    g.gv->canMove = true;
    g.pc->canMove = true;
    g.in().setAxis("Vertical", 0.0f);
    g.in().setAxis("Horizontal", 0.0f);
    g.frames(20);
    EXPECT_NEAR(g.player->transform.position().y, start.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Player, Locked,
                         ::testing::Values(LockCase{"StateRecord", false, true, 4.0f},
                                           LockCase{"OwnSwitch", true, false, 0.0f},
                                           LockCase{"Both", false, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerLook, SwitchedOffDoesNothing) {
    Ground g;
    g.pc->setEnabled(false);
    g.in().setAxis("Vertical", 1.0f);
    g.in().addAxisDelta("Mouse Y", 10.0f);
    const glm::vec3 start = g.player->transform.position();
    g.frames(10);
    EXPECT_EQ(g.pc->vertical, 0.0f);
    EXPECT_EQ(g.pc->_rotationX, 0.0f);
    EXPECT_NEAR(glm::distance(g.player->transform.position(), start), 0.0f, 1e-4f);
}

// Running needs Left Shift, no crouch and no ladder; the view widens only while also moving.
struct RunCase {
    const char* name;
    bool crouch;
    bool ladder;
    float forward;
    bool expectRunning;
    bool expectWide;
};

class Running : public ::testing::TestWithParam<RunCase> {};

TEST_P(Running, OnlyWhenAllowedAndWiderOnlyWhileMoving) {
    const RunCase& c = GetParam();
    Ground g;
    ASSERT_FLOAT_EQ(g.pc->_installFOV, 60.0f);
    g.pc->runingSpeed = 6.0f;  // above walking, so a running speed shows
    if (c.ladder) g.pc->onTriggerEnter(g.ladder({30, 3, 30}));  // far away: only the handler counts
    g.in().setKey("LeftControl", c.crouch);
    g.frames(1);  // crouched before Shift comes down
    g.in().setKey("LeftShift", true);
    g.in().setAxis("Vertical", c.forward);
    g.frames(90);
    EXPECT_EQ(g.pc->isRunning, c.expectRunning);
    if (c.expectWide) EXPECT_GT(g.cam->fieldOfView, 64.0f);
    else EXPECT_FLOAT_EQ(g.cam->fieldOfView, 60.0f);
    if (c.expectRunning) EXPECT_GT(g.pc->_runningValue, g.pc->walkingValue);
    else EXPECT_NEAR(g.pc->_runningValue, g.pc->walkingValue, 0.01f);  // the crouch moves it after
}

INSTANTIATE_TEST_SUITE_P(Player, Running,
                         ::testing::Values(RunCase{"Moving", false, false, 1.0f, true, true},
                                           RunCase{"StandingStill", false, false, 0.0f, true, false},
                                           RunCase{"Crouched", true, false, 1.0f, false, false},
                                           RunCase{"OnLadder", false, true, 1.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerRun, SpeedBuildsUpAndTheViewNarrowsBackWhenEitherStops) {
    Ground g;
    g.gv->moveSpeed = 2.0f;
    g.pc->walkingValue = 2.0f;
    g.pc->runingSpeed = 6.0f;
    g.in().setKey("LeftShift", true);
    g.in().setAxis("Vertical", 1.0f);
    g.frames(30);
    // Half a second in, still building up from the walking speed.
    EXPECT_GT(g.pc->_runningValue, 2.5f);
    EXPECT_LT(g.pc->_runningValue, 5.5f);
    g.frames(300);
    EXPECT_NEAR(g.pc->_runningValue, 6.0f, 0.01f);
    EXPECT_NEAR(g.pc->vertical, 6.0f, 0.01f);
    EXPECT_NEAR(g.cam->fieldOfView, 65.0f, 0.01f);

    g.in().setAxis("Vertical", 0.0f);  // still running, no longer moving
    g.frames(300);
    EXPECT_NEAR(g.cam->fieldOfView, 60.0f, 0.01f);

    g.in().setAxis("Vertical", 1.0f);
    g.frames(300);
    g.in().setKey("LeftShift", false);  // moving, no longer running
    g.frames(1);
    EXPECT_FLOAT_EQ(g.pc->_runningValue, 2.0f);
    g.frames(300);
    EXPECT_NEAR(g.cam->fieldOfView, 60.0f, 0.01f);
}

// Shift never slows the player down: once the walking skill lifts the walk past runingSpeed,
// the run follows it up at kRunOverWalk times the walk.
TEST(PlayerRun, NeverSlowerThanTheWalkWhateverTheWalkWasRaisedTo) {
    struct Case {
        float walk, run, expected;
    } cases[] = {{3.5f, 6.0f, 6.0f}, {5.0f, 6.0f, 7.5f}, {8.0f, 6.0f, 12.0f}, {8.0f, 4.0f, 12.0f}};
    for (const Case& c : cases) {
        Ground g;
        g.gv->moveSpeed = c.walk;
        g.pc->walkingValue = c.walk;
        g.pc->runingSpeed = c.run;
        g.pc->timeToRunning = 20.0f;  // at full speed within a few frames: the floor is only so big
        auto covered = [&](int frames) {
            const float z = g.player->transform.position().z;
            g.frames(frames);
            return z - g.player->transform.position().z;
        };
        g.in().setAxis("Vertical", 1.0f);
        g.frames(5);
        const float walked = covered(60);
        g.in().setKey("LeftShift", true);
        g.frames(30);
        const float ran = covered(60);
        EXPECT_NEAR(walked, c.walk, 0.1f) << c.walk << " " << c.run;
        EXPECT_NEAR(ran, c.expected, 0.15f) << c.walk << " " << c.run;
        EXPECT_GE(ran, walked * 1.45f) << c.walk << " " << c.run;
    }
}

}  // namespace
}  // namespace lapak::test
