/*
 * Drives delayed and repeating calls through scene steps and checks on which frame they fire, how
 * they are cancelled and what becomes of them when their owner is destroyed or switched off. A
 * test makes a component, schedules callbacks on it, advances the scene and reads what the
 * callbacks recorded. The frame counts rest on 60 steps to one second of scaled time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/DelayedCalls.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Both lists grow together in hit(), so the same index in each belongs to the same call.
class Caller final : public eng::Component {
    ENG_COMPONENT(Caller)
public:
    std::vector<std::string> log;
    std::vector<std::uint64_t> frames;
    void hit(const std::string& what) {
        log.push_back(what);
        frames.push_back(scene().time().frameCount);
    }
};

class DelayedCallsTest : public ::testing::Test {
protected:
    // The scene is stepped once before the caller is handed out, so delays in the tests count from
    // a frame after its creation. The reference is good until the scene destroys the object.
    Caller& make() {
        auto& c = scene.create("caller").add<Caller>();
        scene.step();
        return c;
    }
    eng::Scene scene;
};

TEST_F(DelayedCallsTest, DelayedCallRunsOnceAfterItsDelay) {
    auto& c = make();
    c.invoke("Tutup", 1.0f, [&] { c.hit("Tutup"); });
    EXPECT_TRUE(c.isInvoking("Tutup"));
    // 59 steps fall one short of the full second, so a call that comes a frame early or late fails
    // here.
    scene.run(59);
    EXPECT_TRUE(c.log.empty());
    scene.step();
    EXPECT_EQ(c.log, std::vector<std::string>{"Tutup"});
    EXPECT_FALSE(c.isInvoking("Tutup"));
    scene.run(120);
    EXPECT_EQ(c.log.size(), 1u);
}

TEST_F(DelayedCallsTest, RepeatingCallKeepsItsPeriodUntilCancelledByName) {
    auto& c = make();
    c.invokeRepeating("SpawnPembeli", 0.5f, 1.0f, [&] { c.hit("spawn"); });
    c.invokeRepeating("SpawnMaling", 0.5f, 1.0f, [&] { c.hit("maling"); });
    scene.run(30);  // 0.5 s
    EXPECT_EQ(c.log, (std::vector<std::string>{"spawn", "maling"}));
    scene.run(180);  // 3.5 s: at 1.5, 2.5, 3.5
    EXPECT_EQ(std::count(c.log.begin(), c.log.end(), "spawn"), 4);
    // The period holds to the frame: 60 frames apart each time.
    for (std::size_t i = 2; i < c.frames.size(); i += 2) EXPECT_EQ(c.frames[i] - c.frames[i - 2], 60u);
    c.cancelInvoke("SpawnPembeli");
    EXPECT_FALSE(c.isInvoking("SpawnPembeli"));
    EXPECT_TRUE(c.isInvoking("SpawnMaling"));
    c.log.clear();
    scene.run(120);
    EXPECT_EQ(c.log, (std::vector<std::string>{"maling", "maling"}));
    c.cancelInvoke();
    EXPECT_FALSE(c.isInvoking("SpawnMaling"));
    scene.run(120);
    EXPECT_EQ(c.log.size(), 2u);
}

TEST_F(DelayedCallsTest, ACallMayCancelItselfOrScheduleMore) {
    auto& c = make();
    int n = 0;
    // The callback changes the set of calls while it is being run from it. It also goes on using
    // its captures after cancelling itself, so it must stay alive until it returns.
    c.invokeRepeating("tick", 0.0f, 0.1f, [&] {
        c.hit("tick");
        if (++n == 3) {
            c.cancelInvoke("tick");
            c.invoke("after", 0.0f, [&] { c.hit("after"); });
        }
    });
    scene.run(60);
    EXPECT_EQ(c.log, (std::vector<std::string>{"tick", "tick", "tick", "after"}));
}

TEST_F(DelayedCallsTest, CallsOfADestroyedOwnerAreDropped) {
    auto& c = make();
    int hits = 0;
    c.invoke("later", 0.5f, [&] { ++hits; });
    c.invokeRepeating("often", 0.0f, 0.1f, [&] { ++hits; });
    scene.destroy(c.object());
    scene.step();
    // Counted after the step that carries out the destruction; whether the repeating call still
    // fired in that step is left open.
    const int atDeath = hits;
    scene.run(120);
    EXPECT_EQ(hits, atDeath);
    EXPECT_EQ(scene.delayed().size(), 0u);
}

TEST_F(DelayedCallsTest, CallsOfAnInactiveOwnerWaitForIt) {
    auto& c = make();
    int hits = 0;
    c.invoke("later", 0.5f, [&] { ++hits; });
    c.object().setActive(false);
    scene.run(60);
    EXPECT_EQ(hits, 0);
    c.object().setActive(true);
    // The half second ran out while the owner was off, so the overdue call comes on the first step
    // after it is back.
    scene.step();
    EXPECT_EQ(hits, 1);
}

TEST_F(DelayedCallsTest, ScaledTimeDrivesThem) {
    auto& c = make();
    int hits = 0;
    c.invoke("later", 0.1f, [&] { ++hits; });
    scene.time().timeScale = 0.0f;
    scene.run(60);
    EXPECT_EQ(hits, 0);
    scene.time().timeScale = 1.0f;
    // At normal speed 0.1 s is 6 steps; the 60 steps at scale 0 have added nothing to it.
    scene.run(6);
    EXPECT_EQ(hits, 1);
}

}  // namespace

namespace {

// Designer data may hand over a broken period; the call must not fire every frame for ever.
TEST_F(DelayedCallsTest, NotANumberTimesFallBackToOneCallWithALogLine) {
    auto& c = make();
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    // Not-a-number compares false with everything, so a plain test for a period of 0 or less would
    // not catch it.
    c.invokeRepeating("Sampah", std::nanf(""), std::nanf(""), [&] { c.hit("Sampah"); });
    scene.run(120);
    EXPECT_EQ(c.log.size(), 1u);
    EXPECT_TRUE(eng::devlog().contains("Sampah"));
    eng::devlog().setEcho(true);
}

}  // namespace
