#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/ColliderEvent.h"

namespace lapak::test {
namespace {

// A target with a named operation, as scene components declare them.
class Counter final : public eng::Component {
    ENG_COMPONENT(Counter)
public:
    int calls = 0;
    float last = 0.0f;
    void describe(eng::Fields& f) override {
        f.op("Tambah", "f", [this](const eng::Args& a) {
            last = a.number(0);
            ++calls;
            return std::string();
        });
    }
};

struct Volume : ::testing::Test {
    eng::Scene s;
    ColliderEvent* ev = nullptr;
    Counter* counter = nullptr;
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
        counter = &s.create("Papan").add<Counter>();
        ev->target = counter;
        ev->operation = "Tambah";
        ev->arguments = {"2.5"};
        s.flushCreated();
    }
    // A kinematic body carried into the volume.
    eng::SceneObject& walker(const char* tag) {
        auto& o = s.create("Pejalan");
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
    s.run(3);
    p.transform.localPosition = {0, 0, 0};
    s.run(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_FLOAT_EQ(counter->last, 2.5f);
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
    EXPECT_EQ(counter->calls, 0);
}

TEST_F(Volume, ABadBindingIsLoggedAndTheListenersStillRun) {
    auto& p = s.create("Pemain");
    p.tag = "Player";
    ev->operation = "TidakAda";
    ev->onTriggerEnter(p);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(eng::devlog().contains("no operation TidakAda"));

    ev->operation = "Tambah";
    ev->arguments = {"bukan angka"};
    ev->onTriggerEnter(p);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(counter->calls, 0);

    ev->target = nullptr;
    ev->onTriggerEnter(p);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(eng::devlog().contains("has no target"));
}

}  // namespace
}  // namespace lapak::test
