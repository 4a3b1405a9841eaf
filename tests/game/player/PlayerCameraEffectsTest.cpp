#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PlayerFixture.h"
#include "game/player/CameraEffects.h"

namespace lapak::test {
namespace {

// The rig with the effects on a view node under the pitching node, and a hand below that.
struct Rig : Ground {
    eng::SceneObject* view = nullptr;
    eng::SceneObject* handModel = nullptr;
    CameraEffects* fx = nullptr;

    Rig() {
        view = &s.create("Pandangan", head);
        handModel = &s.create("Tangan", view);
        handModel->transform.localPosition = {0.3f, -0.3f, -0.5f};
        fx = &view->add<CameraEffects>();
        fx->hand = handModel;
        settle();
    }
    // Largest distance of the view from its rest point over some frames.
    float swing(int n) {
        float most = 0.0f;
        for (int i = 0; i < n; ++i) {
            frames(1);
            most = std::max(most, glm::length(view->transform.localPosition));
        }
        return most;
    }
};

TEST(PlayerCameraEffects, BobsWhileWalkingAndSettlesWhenStopped) {
    Rig r;
    EXPECT_EQ(r.fx->controller.get(), r.pc);  // found up the parents
    EXPECT_LT(r.swing(30), 1e-5f);            // standing still: no bob

    r.in().setAxis("Vertical", 1.0f);
    EXPECT_GT(r.swing(60), 0.02f);
    EXPECT_GT(r.handModel->transform.localPosition.z, -0.5f);  // the hand lags behind the walk

    r.in().setAxis("Vertical", 0.0f);
    r.frames(120);
    EXPECT_LT(glm::length(r.view->transform.localPosition), 1e-3f);
    EXPECT_NEAR(r.handModel->transform.localPosition.z, -0.5f, 1e-3f);
}

TEST(PlayerCameraEffects, LeansIntoSidewaysWalking) {
    Rig r;
    r.in().setAxis("Horizontal", 1.0f);  // to the right
    r.frames(60);
    EXPECT_LT(r.fx->tilt, -1.0f);
    const glm::vec3 side = r.view->transform.localRotation * glm::vec3(1, 0, 0);
    EXPECT_LT(side.y, 0.0f);  // the right side dips
    EXPECT_NEAR(r.pc->_rotationX, 0.0f, 1e-6f);  // the pitch node is not touched
}

TEST(PlayerCameraEffects, SwitchedOffPutsTheViewBackAtRest) {
    Rig r;
    r.in().setAxis("Vertical", 1.0f);
    r.in().setAxis("Horizontal", 1.0f);
    r.frames(20);
    ASSERT_GT(glm::length(r.view->transform.localPosition), 1e-4f);
    r.fx->setEnabled(false);  // as the panel manager does
    EXPECT_EQ(r.view->transform.localPosition, glm::vec3(0.0f));
    EXPECT_EQ(r.view->transform.localRotation, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(r.handModel->transform.localPosition, glm::vec3(0.3f, -0.3f, -0.5f));
    r.frames(20);
    EXPECT_EQ(r.view->transform.localPosition, glm::vec3(0.0f));
}

}  // namespace
}  // namespace lapak::test
