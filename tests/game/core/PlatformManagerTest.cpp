#include <gtest/gtest.h>

#include "TownFixture.h"

namespace lapak::test {
namespace {

// Stands in for the player rig's movement collider, controller and head bob.
class RigPart final : public eng::Component {
    ENG_COMPONENT(RigPart)
};

struct Panels : ::testing::Test {
    Town t;
    PlatformManager& pm = t.one<PlatformManager>();
    // panel() creates its object in the town, so t has to be declared before both panels. Their
    // parent gives them the path /Canvas/PanelA that the script test uses.
    eng::SceneObject& a = panel("PanelA");
    eng::SceneObject& b = panel("PanelB");
    std::vector<RigPart*> rig;

    eng::SceneObject& panel(const char* name) {
        auto& p = t.s.create(name, &t.at("/Canvas"));
        p.setActive(false);
        return p;
    }
    void SetUp() override {
        auto& player = t.s.create("Player");
        // Each slot gets a part of its own, so a manager that forgets one of the three is noticed.
        for (eng::Ref<eng::Component>* slot : {&pm.characterController, &pm.playerController, &pm.headBob}) {
            rig.push_back(&player.add<RigPart>());
            *slot = rig.back();
        }
    }
    bool rigEnabled() {
        bool all = true, none = true;
        // An enabled part clears none and a disabled one clears all. A mixed rig clears both,
        // which fails the check below.
        for (auto* p : rig) (p->enabled() ? none : all) = false;
        EXPECT_TRUE(all || none) << "rig half switched";
        return all;
    }
    void expectFrozen() {
        EXPECT_FALSE(t.s.input().cursorLocked);
        EXPECT_TRUE(t.s.input().cursorVisible);
        EXPECT_FALSE(rigEnabled());
        EXPECT_FALSE(t.gv->waktu);
        EXPECT_FALSE(t.at("/Canvas/Hud/Look").activeSelf());
    }
    // The cursor is left out, because its state after closing differs between control schemes.
    void expectPlay() {
        EXPECT_TRUE(rigEnabled());
        EXPECT_TRUE(t.gv->waktu);
        EXPECT_TRUE(t.at("/Canvas/Hud/Look").activeSelf());
        EXPECT_FALSE(pm.ui);
    }
};

TEST_F(Panels, SecondPanelClosesTheFirstAndPopsIn) {
    EXPECT_TRUE(t.s.input().cursorLocked);  // desktop play holds the cursor from the start
    pm.BukaUi(&a);
    t.seconds(0.2);
    pm.BukaUi(&b);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    EXPECT_EQ(pm.ui.get(), &b);
    EXPECT_EQ(b.transform.localScale, glm::vec3(0.0f));
    expectFrozen();
    // Still growing at 0.25 seconds, and at full size by 0.55.
    t.seconds(0.25);
    EXPECT_GT(b.transform.localScale.x, 0.0f);
    EXPECT_LT(b.transform.localScale.x, 1.0f);
    t.seconds(0.3);
    EXPECT_EQ(b.transform.localScale, glm::vec3(1.0f));

    pm.TutupUi();
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(t.s.input().cursorLocked);
    expectPlay();
}

TEST_F(Panels, OpeningNothingOnlyFreezesAndStopsTheClock) {
    pm.BukaUi(nullptr);
    expectFrozen();
    EXPECT_FALSE(pm.ui);
    EXPECT_FALSE(t.at("/Canvas/Fade").activeSelf());
    const float day = t.gv->jamFloat;
    t.seconds(5);
    // Exact equality is meant: a stopped clock does not add even a small step in five seconds.
    EXPECT_EQ(t.gv->jamFloat, day);
    pm.TutupUi();
    expectPlay();
    t.s.step();
    EXPECT_GT(t.gv->jamFloat, day);
}

TEST_F(Panels, ClosingRestartsAClockStoppedForAnotherReason) {
    t.gv->waktu = false;  // e.g. asleep
    pm.BukaUi(&a);
    pm.TutupUi();
    // Closing sets waktu to true whatever it was before the panel opened; the earlier false is not
    // restored.
    EXPECT_TRUE(t.gv->waktu);
    pm.TutupUi();  // nothing open: only restores control
    expectPlay();
}

TEST(PanelsPlatform, CursorAfterClosingFollowsTheControlScheme) {
    for (bool android : {false, true}) {
        SceneOptions options;
        options.android = android;
        // Not a fixture test, since the scheme has to be chosen before the town is built.
        Town t(true, options);
        auto& pm = t.one<PlatformManager>();
        EXPECT_EQ(t.s.input().cursorLocked, !android);
        pm.BukaUi(&t.at("/Canvas/Fade"));
        EXPECT_FALSE(t.s.input().cursorLocked);
        // Set by hand to the opposite of what opening left, so that a change made by closing would
        // show.
        t.s.input().cursorVisible = false;  // CekPlatform leaves visibility alone
        pm.TutupUi();
        EXPECT_EQ(t.s.input().cursorLocked, !android) << "android " << android;
        EXPECT_FALSE(t.s.input().cursorVisible);
    }
}

TEST_F(Panels, ScriptNamesThePanelOrNone) {
    auto open = eng::findOp(pm, "BukaUi");
    ASSERT_TRUE(open);
    open->fn(eng::Args({"@fade"}));
    EXPECT_TRUE(t.at("/Canvas/Fade").activeSelf());
    open->fn(eng::Args({"/Canvas/PanelA"}));
    EXPECT_FALSE(t.at("/Canvas/Fade").activeSelf());
    EXPECT_EQ(pm.ui.get(), &a);
    // "none" closes the open panel and opens no other, while a name that cannot be found is an
    // error.
    open->fn(eng::Args({"none"}));
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(pm.ui);
    EXPECT_THROW(open->fn(eng::Args({"@TidakAda"})), eng::ArgError);
}

}  // namespace
}  // namespace lapak::test
