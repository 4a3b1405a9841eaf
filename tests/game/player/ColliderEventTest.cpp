/*
 * Checks that a trigger volume fires its event when an object with the wanted tag enters, and
 * stays silent for other tags and on leaving.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ColliderEvent.h"

namespace lapak::test {
namespace {

// A zone at the origin, 4 units wide and so reaching 2 units each way, whose event counts into a
// member of the fixture.
struct Volume : ::testing::Test {
    eng::Scene s;
    ColliderEvent* ev = nullptr;
    int fired = 0;

    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        auto& zone = s.create("Zona");
        auto& box = zone.add<eng::BoxCollider>();
        box.size = {4, 4, 4};
        box.isTrigger = true;
        ev = &zone.add<ColliderEvent>();
        ev->tagName = "Player";
        ev->Event.add([this] { ++fired; });
        s.flushCreated();
    }
    // A kinematic body carried into the volume.
    eng::SceneObject& walker(const char* tag) {
        auto& o = s.create("Pejalan");
        // Kept inactive until tag, position and body are set, so it never takes part half built,
        // at the origin inside the volume.
        o.setActive(false);
        o.tag = tag;
        o.transform.localPosition = {10, 0, 0};
        o.add<eng::CapsuleCollider>();
        o.add<eng::Rigidbody>().isKinematic = true;
        o.setActive(true);
        return o;
    }
};

TEST_F(Volume, FiresOnceWhenTheTaggedObjectWalksIn) {
    auto& p = walker("Player");
    // A few steps at x = 10, well outside, make the later move an entry.
    s.run(3);
    p.transform.localPosition = {0, 0, 0};
    s.run(10);
    EXPECT_EQ(fired, 1);
    p.transform.localPosition = {10, 0, 0};  // leaving fires nothing
    s.run(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(Volume, OtherTagsPassUnnoticed) {
    auto& p = walker("GameController");
    s.run(3);
    p.transform.localPosition = {0, 0, 0};
    s.run(10);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace lapak::test
