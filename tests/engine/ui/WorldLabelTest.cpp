/*
 * Checks a label on a canvas that follows a point in the 3D scene. `project` is first tested
 * alone, as plain arithmetic from a world point to canvas units. The other tests build a
 * `LabelScene`, change the target, the label or the canvas, run `step()` and then read where the
 * tag landed and whether its plate is active. The step matters: the label does its work during the
 * scene's frame, so a change shows in the results after it.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"

namespace {

// A camera at the origin looking down -Z, a 1280 x 720 canvas, a target and a tag following it.
struct LabelScene {
    eng::Scene s;
    // Plain pointers to things that live in `s`, there for the tests to change. `target` must not
    // be used once a test has destroyed it.
    eng::Camera* cam = nullptr;
    eng::SceneObject* target = nullptr;
    eng::SceneObject* tag = nullptr;
    eng::SceneObject* plate = nullptr;
    eng::WorldLabel* label = nullptr;
    eng::RectTransform* rect = nullptr;

    LabelScene() {
        cam = &s.create("Kamera").add<eng::Camera>();
        cam->fieldOfView = 60.0f;
        auto& canvas = s.create("Canvas");
        canvas.add<eng::Canvas>();
        target = &s.create("Orang");
        target->transform.localPosition = {0.0f, 0.0f, -10.0f};
        tag = &s.create("Label", &canvas);
        rect = &tag->add<eng::RectTransform>();
        // With no size, the rectangle is a single point, so its position can be compared directly
        // with the projected one. The plate below it has the visible size.
        rect->sizeDelta = {0, 0};
        label = &tag->add<eng::WorldLabel>();
        label->target = target;
        plate = &s.create("Plat", tag);
        plate->add<eng::RectTransform>().sizeDelta = {100, 30};
    }
    // In canvas units, from the top left with y growing downwards, as long as the tag sits
    // directly in the canvas; inside a panel it is relative to that panel.
    glm::vec2 at() const { return rect->anchoredPosition; }
};

TEST(WorldLabel, ProjectsOntoTheCanvasWithYDown) {
    eng::Scene s;
    auto& cam = s.create("Kamera").add<eng::Camera>();
    cam.fieldOfView = 90.0f;  // tan(45) = 1: the view's edge is as far to the side as it is ahead
    const glm::vec2 canvas{1280, 720};
    // The field of view is the vertical one, so the side edge lies further out by this ratio: at
    // 10 ahead the top edge is 10 up and the right edge about 17.8 across. For the point 5 down,
    // 360 + 360 * 5 / 10 = 540.
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        glm::vec3 world;
        bool seen;
        glm::vec2 expected;
    } cases[] = {
        {{0, 0, -10}, true, {640, 360}},
        {{0, 10, -10}, true, {640, 0}},              // top edge
        {{0, -5, -10}, true, {640, 540}},            // halfway down
        {{10 * aspect, 0, -10}, true, {1280, 360}},  // right edge
        {{0, 0, 10}, false, {}},                     // behind
        {{3, 0, 0}, false, {}},                      // beside, on the camera's plane
    };
    for (const Case& c : cases) {
        // The position is compared only for points that are seen. A point on the camera's own
        // plane has a depth of zero, where the perspective division has no answer, so it counts as
        // not seen, like one behind.
        glm::vec2 out{-1, -1};
        EXPECT_EQ(eng::WorldLabel::project(cam, canvas, c.world, out), c.seen);
        if (c.seen) {
            EXPECT_NEAR(out.x, c.expected.x, 0.05f);
            EXPECT_NEAR(out.y, c.expected.y, 0.05f);
        }
    }
    // A moved and turned camera: a point straight ahead of it is in the middle.
    cam.transform().localPosition = {5, 2, 5};
    cam.transform().setLocalEulerAngles({0, 90, 0});
    glm::vec2 out;
    // The point is built from the camera's own `forward()`, so the middle is expected whichever
    // way a positive yaw turns.
    ASSERT_TRUE(eng::WorldLabel::project(cam, canvas, cam.transform().position() + 4.0f * cam.transform().forward(), out));
    EXPECT_NEAR(out.x, 640, 0.05f);
    EXPECT_NEAR(out.y, 360, 0.05f);
}

TEST(WorldLabel, FollowsTheTargetEveryFrameWithItsOffset) {
    LabelScene ls;
    ls.label->offset = {0, 2, 0};
    ls.s.step();
    EXPECT_TRUE(ls.plate->activeSelf());
    EXPECT_NEAR(ls.at().x, 640, 0.05f);
    // With a 60 degree view, half the height at 10 ahead is 10 * tan(30) = 5.77, so 2 units up
    // lift the label by 360 * 2 / 5.77, about 125, to a y near 235.
    EXPECT_LT(ls.at().y, 360);  // above the target's feet
    const glm::vec2 first = ls.at();
    ls.target->transform.localPosition.x = 2.0f;
    ls.s.step();
    EXPECT_GT(ls.at().x, first.x);
    // The move is sideways, so the depth along the view stays 10 and the height on the canvas does
    // not change, although the straight distance to the camera has grown.
    EXPECT_NEAR(ls.at().y, first.y, 0.05f);
}

TEST(WorldLabel, HidesBehindTheCameraWhenTheTargetIsHiddenOrGoneAndBeyondItsRange) {
    LabelScene ls;
    ls.s.step();
    ASSERT_TRUE(ls.plate->activeSelf());

    ls.target->transform.localPosition = {0, 0, 10};
    ls.s.step();
    EXPECT_FALSE(ls.plate->activeSelf());
    EXPECT_FALSE(ls.label->shown());
    ls.target->transform.localPosition = {0, 0, -10};
    // The label has to go on working while its plate is hidden, or it could not bring it back
    // here.
    ls.s.step();
    EXPECT_TRUE(ls.plate->activeSelf());

    ls.target->setActive(false);
    ls.s.step();
    EXPECT_FALSE(ls.plate->activeSelf());
    ls.target->setActive(true);
    ls.s.step();
    EXPECT_TRUE(ls.plate->activeSelf());

    // The target is 10 away, twice the range.
    ls.label->maxDistance = 5.0f;
    ls.s.step();
    EXPECT_FALSE(ls.plate->activeSelf());
    // The range of 5 is taken off so that the last check rests on the missing target and not on
    // the distance.
    ls.label->maxDistance = 0.0f;

    ls.s.destroy(*ls.target);
    // Two frames, so the result does not depend on whether the label runs before or after the
    // target is removed in the first one.
    ls.s.step();
    ls.s.step();
    EXPECT_FALSE(ls.plate->activeSelf());
}

// A sign's plate: hidden by a wall between the camera and the point, never by the sign's own
// collider or by anything behind the point, and only when asked.
TEST(WorldLabel, AskedToItHidesWhileSomethingSolidStandsInFront) {
    LabelScene ls;
    ls.target->add<eng::BoxCollider>().size = {2, 2, 2};  // the point sits inside its own collider
    auto& far = ls.s.create("Belakang");
    far.transform.localPosition = {0, 0, -14};
    far.add<eng::BoxCollider>().size = {4, 4, 1};
    ls.label->hideWhenBlocked = true;
    // The target's own box has its near face at z = -9, in front of the point at -10, so a ray
    // from the camera meets it first and it must be left out. The far box starts at -13.5, past
    // the point, and must not count either.
    ls.s.step();
    EXPECT_TRUE(ls.plate->activeSelf());

    auto& wall = ls.s.create("Tembok");
    wall.transform.localPosition = {0, 0, -5};
    wall.add<eng::BoxCollider>().size = {4, 4, 0.2f};
    ls.s.step();
    EXPECT_FALSE(ls.plate->activeSelf());

    ls.label->hideWhenBlocked = false;
    ls.s.step();
    EXPECT_TRUE(ls.plate->activeSelf());
    ls.label->hideWhenBlocked = true;
    // The wall is switched off while the check is on again, which shows that an inactive collider
    // does not block the view.
    wall.setActive(false);
    ls.s.step();
    EXPECT_TRUE(ls.plate->activeSelf());
}

TEST(WorldLabel, ANamedContentIsWhatShowsAndHides) {
    LabelScene ls;
    auto& other = ls.s.create("Lain", ls.tag);
    // With no content named, as in the other tests, the plate is hidden just by being the tag's
    // child. Naming it narrows that to the plate, so its sibling stays on while the target is
    // inactive.
    ls.label->content = ls.plate;
    ls.target->setActive(false);
    ls.s.step();
    EXPECT_FALSE(ls.plate->activeSelf());
    EXPECT_TRUE(other.activeSelf());
}

TEST(WorldLabel, PlacedInsideAnOffsetParentItStillLandsOnThePoint) {
    LabelScene plain;
    plain.s.step();
    const glm::vec2 expected = plain.at();

    // The same scene with the tag inside a panel inset 100 units from the canvas's edges.
    LabelScene inset;
    auto& panel = inset.s.create("Panel");
    panel.add<eng::RectTransform>().stretch(100.0f);
    // The order matters: the tag's parent is still the canvas here. Had the tag been moved first,
    // this would make the panel its own parent.
    panel.setParent(inset.tag->parent());
    inset.tag->setParent(&panel);
    inset.s.step();
    // The panel's corner is at (100, 100) on the canvas, so the point at (640, 360) is (540, 260)
    // inside it, while the world rectangle still reads 640.
    EXPECT_NEAR(inset.at().x, expected.x - 100.0f, 0.05f);
    EXPECT_NEAR(inset.at().y, expected.y - 100.0f, 0.05f);
    EXPECT_NEAR(inset.rect->worldRect().x, expected.x, 0.05f);
}

TEST(WorldLabel, MovedToAnotherCanvasItLandsOnThatOneAndOffEveryCanvasItHides) {
    LabelScene ls;
    ls.s.step();
    EXPECT_NEAR(ls.at().x, 640, 0.05f);
    auto& small = ls.s.create("Canvas Kecil");
    // Half the size in both directions, so the middle moves from (640, 360) to (320, 180). The
    // label must look up its canvas again after a move instead of keeping the first one.
    small.add<eng::Canvas>().size = {640, 360};
    ls.tag->setParent(&small);
    ls.s.step();
    EXPECT_TRUE(ls.plate->activeSelf());
    EXPECT_NEAR(ls.at().x, 320, 0.05f);
    EXPECT_NEAR(ls.at().y, 180, 0.05f);
    // At the top of the scene there is no canvas to give a position on, so the plate is hidden
    // although the target is in plain view.
    ls.tag->setParent(nullptr);
    ls.s.step();
    EXPECT_FALSE(ls.plate->activeSelf());
}

}  // namespace
