/*
 * Checks three layers of the tween code: the easing curves, the blend of one text into another,
 * and the tweens that a scene moves forward. The curve and blend tests call plain functions, while
 * the rest start tweens through the scene's list and let the scene step, as nothing else moves
 * them. The expected values take sixty steps to a second, so a count passed to run() is a length
 * of time. Many counts stop a step short of a boundary or go a step past it, so changing the step
 * length or a duration means working them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/Widgets.h"

namespace {

using eng::Ease;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutCubic,
                   Ease::OutBack, Ease::OutBounce, Ease::Flash}) {
        // A failure inside the loop then prints the number of the ease it happened on.
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(eng::applyEase(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(eng::applyEase(e, 1.0f), 1.0f, 1e-6f);
        // Outside 0..1 the ends hold.
        EXPECT_NEAR(eng::applyEase(e, -1.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(eng::applyEase(e, 2.0f), 1.0f, 1e-6f);
    }
    // Half way, an out-quad has covered 1 - (1 - 0.5)² = 0.75 of the distance.
    EXPECT_NEAR(eng::applyEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(eng::applyEase(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(eng::applyEase(Ease::OutBack, 0.8f), 1.0f);  // overshoots on the way
}

TEST(BlendText, NewTextReplacesTheOldFromLeftToRight) {
    const std::string from = "1,234 Rz", to = "9,876 Rz";
    EXPECT_EQ(eng::blendText(from, to, 0.0f), from);
    // Half of the eight letters is four, so "9,87" comes from the new text and "4 Rz" is left from
    // the old, giving "9,874 Rz".
    EXPECT_EQ(eng::blendText(from, to, 0.5f), "9,87" + from.substr(4));
    EXPECT_EQ(eng::blendText(from, to, 1.0f), to);
    // A shorter new text: the old tail stays until the very end.
    EXPECT_EQ(eng::blendText("12,345 Rz", "5 Rz", 0.5f), "5 ,345 Rz");
    // Only at exactly 1 is the leftover tail dropped. At a half, two of the four new letters had
    // covered "12" and the other seven old letters still showed.
    EXPECT_EQ(eng::blendText("12,345 Rz", "5 Rz", 1.0f), "5 Rz");
    // A longer new text grows past the old one.
    EXPECT_EQ(eng::blendText("0 Rz", "12,345 Rz", 0.99f), "12,345 Rz");
    EXPECT_EQ(eng::blendText("", "abcd", 0.5f), "ab");
    // Characters are never cut in half.
    const std::string wide = "\xC3\xA9\xC3\xA9";  // two two-byte letters
    // Both texts are counted in letters, not bytes: half of two letters is one, so the whole
    // two-byte letter replaces "x" and "y" stays.
    EXPECT_EQ(eng::blendText("xy", wide, 0.5f), "\xC3\xA9y");
}

TEST(BlendText, PrefixGrowsSteadily) {
    const std::string from = "500 Rz", to = "1,250 Rz";
    std::size_t lastPrefix = 0;
    for (int i = 0; i <= 100; ++i) {
        // Dividing by a float gives 101 points, both ends included; whole-number division would
        // give 0 until the last.
        const std::string s = eng::blendText(from, to, i / 100.0f);
        std::size_t prefix = 0;
        while (prefix < s.size() && prefix < to.size() && s[prefix] == to[prefix]) ++prefix;
        // A letter that already matches the new text may not be lost at a later point.
        EXPECT_GE(prefix, lastPrefix);
        lastPrefix = prefix;
    }
    EXPECT_EQ(lastPrefix, to.size());
}

// Each test gets a new scene, so no tween or paused clock carries over from another test.
class Tweens : public ::testing::Test {
protected:
    eng::Scene scene;
    // Must stay below scene: members are built in the order they are declared, and this reference
    // is taken from the scene.
    eng::Tweens& tw = scene.tweens();
};

TEST_F(Tweens, ValueTweenReachesItsEndExactlyAndCallsBackOnce) {
    float v = -1.0f;
    int done = 0;
    auto t = tw.value(&v, nullptr, 0.0f, 10.0f, 1.0f, [&](float x) { v = x; }).ease(Ease::Linear).onComplete([&] {
        ++done;
    });
    scene.run(30);
    // Thirty steps are half of the second, so a linear 0 to 10 is near 5. The slack of 0.2 is a
    // little more than one step's move, 10/60 or about 0.17.
    EXPECT_NEAR(v, 5.0f, 0.2f);
    EXPECT_TRUE(t.active());
    scene.run(30);
    // Compared exactly: the last step has to write the end value itself, not a sum that lands
    // close to it.
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.active());
    scene.run(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tw.count(), 0);
}

TEST_F(Tweens, DelayAndZeroLength) {
    float v = 0.0f;
    tw.value(&v, nullptr, 0.0f, 1.0f, 0.0f, [&](float x) { v = x; }).delay(0.5f);
    // The delay of 0.5 s is thirty steps. Twenty-nine stop just short of it and two more go just
    // past, so rounding in the summed time cannot tip either check. With no length of its own, the
    // tween then jumps straight to its end.
    scene.run(29);
    EXPECT_EQ(v, 0.0f);
    scene.run(2);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(Tweens, YoyoGoesThereAndBackRestartJumpsBack) {
    float yoyo = 0.0f, restart = 0.0f;
    int yoyoDone = 0;
    tw.value(&yoyo, nullptr, 0.0f, 1.0f, 0.5f, [&](float x) { yoyo = x; })
        .ease(Ease::Linear)
        .loops(2, eng::LoopType::Yoyo)
        .onComplete([&] { ++yoyoDone; });
    // No loop type is given, so this one also pins the default, which is to start again from the
    // beginning.
    tw.value(&restart, nullptr, 0.0f, 1.0f, 0.5f, [&](float x) { restart = x; }).ease(Ease::Linear).loops(2);
    scene.run(30);
    // The slack covers one step, 1/30 of the way. The restarting value is not checked here,
    // because at the turn a single step decides whether it reads near 1 or near 0.
    EXPECT_NEAR(yoyo, 1.0f, 0.04f);
    scene.run(15);
    // After 45 steps both are half way through their second loop, one coming down through 0.5 and
    // the other going up through it.
    EXPECT_NEAR(yoyo, 0.5f, 0.04f);
    EXPECT_NEAR(restart, 0.5f, 0.04f);
    scene.run(16);
    // An even number of yoyo loops finishes where it began, while restarting loops finish at the
    // end value.
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(restart, 1.0f);
    // Completion belongs to the whole set of loops, not to each pass.
    EXPECT_EQ(yoyoDone, 1);
}

TEST_F(Tweens, EndlessLoopNeverCompletesUntilKilled) {
    float v = 0.0f;
    int done = 0;
    auto t = tw.value(&v, nullptr, 0.0f, 1.0f, 0.25f, [&](float x) { v = x; })
                 .loops(-1, eng::LoopType::Yoyo)
                 .onComplete([&] { ++done; });
    // Ten seconds is forty passes of 0.25 s, time enough for a wrong loop count to run out.
    scene.run(600);
    EXPECT_TRUE(t.active());
    EXPECT_EQ(done, 0);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    t.kill();
    EXPECT_FALSE(t.active());
    EXPECT_EQ(done, 0);
}

TEST_F(Tweens, KillByTargetAndKillAllWithAndWithoutCompleting) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int doneA = 0, doneB = 0, doneC = 0;
    auto make = [&](float& x, int& done) {
        // The lambdas hold references to the test's own variables, not to the parameters of make,
        // so they stay good after make returns. The address of x is also the target that the kills
        // look for.
        tw.value(&x, nullptr, 0.0f, 1.0f, 1.0f, [&x](float y) { x = y; }).onComplete([&done] { ++done; });
    };
    make(a, doneA);
    make(a, doneA);
    make(b, doneB);
    make(c, doneC);
    scene.run(10);
    EXPECT_EQ(tw.countFor(&a), 2);
    tw.killTarget(&a);
    EXPECT_EQ(tw.countFor(&a), 0);
    EXPECT_EQ(doneA, 0);
    // A plain kill neither jumps to the end nor calls back, so the value reached after ten steps
    // is kept to compare with later.
    const float aStopped = a;
    EXPECT_LT(aStopped, 1.0f);  // stays where it was stopped
    // With true, the kill first writes the end value and runs the callback.
    tw.killTarget(&b, true);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(doneB, 1);
    tw.killAll(true);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(doneC, 1);
    scene.run(60);
    EXPECT_EQ(a, aStopped);
    // The two are b and c; neither of the tweens on a may have called back, even a second later.
    EXPECT_EQ(doneA + doneB + doneC, 2);

    make(a, doneA);
    tw.killAll();
    scene.run(60);
    // Killed before its first step, the new tween has written nothing, not even its start value of
    // 0.
    EXPECT_EQ(a, aStopped);
    EXPECT_EQ(doneA, 0);
}

TEST_F(Tweens, CompletionCallbackMayStartAnotherTween) {
    auto& obj = scene.create("button");
    // Pop to 0.85, then back to 1: the second starts from the first's callback.
    float atTurn = 0.0f;
    tw.scale(obj, glm::vec3(0.85f), 0.2f).onComplete([&] {
        // Reads the scale inside the callback, so the end value has to be written before the
        // callback runs.
        atTurn = obj.transform.localScale.x;
        tw.scale(obj, glm::vec3(1.0f), 0.2f);
    });
    // The two tweens need 0.4 s, or 24 steps, so thirty see both out.
    scene.run(30);
    EXPECT_EQ(atTurn, 0.85f);
    EXPECT_EQ(obj.transform.localScale.x, 1.0f);
    EXPECT_EQ(tw.count(), 0);
}

TEST_F(Tweens, KillingWithCompletionWhileCallbacksStartNewTweens) {
    std::vector<float> values(64, 0.0f);
    int restarted = 0;
    // All 64 tweens share one target, and those started by the callbacks use another, so the two
    // sets can be killed apart.
    for (std::size_t i = 0; i < values.size(); ++i)
        tw.value(&values, nullptr, 0.0f, 1.0f, 1.0f, [&values, i](float x) { values[i] = x; }).onComplete([&] {
            // Each completion starts more tweens, growing the list under the kill loop.
            for (int k = 0; k < 8; ++k) tw.value(&restarted, nullptr, 0.0f, 1.0f, 1.0f, [](float) {});
            ++restarted;
        });
    // The kill must reach the tweens present when it was called and pass over the 512 added on the
    // way; the adding may move the list's storage while it is being walked.
    tw.killAll(true);
    EXPECT_EQ(restarted, 64);
    EXPECT_EQ(tw.count(), 64 * 8);  // the new ones live on
    // These have no completion callback, so this kill starts nothing new and the list can empty.
    tw.killTarget(&restarted, true);
    EXPECT_EQ(tw.count(), 0);
    for (float v : values) EXPECT_EQ(v, 1.0f);
}

TEST_F(Tweens, TweenOfADestroyedTargetStops) {
    auto& obj = scene.create("popup");
    auto& img = obj.add<eng::Image>();
    int done = 0;
    // One tween is tied to the object and the other to a component on it, and both have to notice
    // that the object is gone.
    tw.move(obj, glm::vec3(0, 10, 0), 1.0f).onComplete([&] { ++done; });
    tw.fill(img, 0.0f, 1.0f).onComplete([&] { ++done; });
    scene.run(10);
    scene.destroy(obj);
    scene.step();
    tw.killAll(true);  // completing now would reach into the freed popup
    scene.run(70);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw.count(), 0);
}

TEST_F(Tweens, UnscaledTweenRunsWhileTimeIsPaused) {
    float scaled = 0.0f, unscaled = 0.0f;
    tw.value(&scaled, nullptr, 0.0f, 1.0f, 0.5f, [&](float x) { scaled = x; });
    tw.value(&unscaled, nullptr, 0.0f, 1.0f, 0.5f, [&](float x) { unscaled = x; }).unscaled();
    scene.time().timeScale = 0.0f;
    // One step more than the half second. Only the unscaled tween gets there, as a time scale of 0
    // gives the other no time at all.
    scene.run(31);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(Tweens, WidgetShorthandsEndOnTheirTargets) {
    auto& obj = scene.create("panel");
    auto& img = obj.add<eng::Image>();
    auto& group = obj.add<eng::CanvasGroup>();
    auto& label = obj.add<eng::Text>();
    tw.fill(img, 0.25f, 0.5f);
    // The image and the label sit on the same object, yet each colour tween must change only its
    // own component.
    tw.color(img, glm::vec4(1, 0, 0, 1), 0.5f);
    tw.color(label, glm::vec4(0, 1, 0, 0.5f), 0.5f);
    tw.alpha(group, 0.0f, 0.5f);
    tw.shake(obj, 0.3f, 0.5f);
    scene.run(40);
    EXPECT_EQ(img.fillAmount, 0.25f);
    EXPECT_EQ(img.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(label.color, glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_NEAR(glm::length(obj.transform.localPosition), 0.0f, 1e-5f);  // a shake ends where it began
}

// The money label: old text replaced from left to right over 1 s with an out-quad ease.
TEST_F(Tweens, MoneyLabelTextTween) {
    auto& label = scene.create("TextUang").add<eng::Text>();
    label.text = "500 Rz";
    tw.text(label, "1,500 Rz", 1.0f).ease(Ease::OutQuad);
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        scene.step();
        seen.push_back(label.text);
    }
    EXPECT_EQ(seen.back(), "1,500 Rz");
    // Index 29 is the thirtieth step, half of the second. The ease comes first and turns 0.5 into
    // 0.75, then the blend takes six of the eight new letters, which covers all six old ones and
    // leaves "1,500 ".
    EXPECT_EQ(seen[29], eng::blendText("500 Rz", "1,500 Rz", eng::applyEase(Ease::OutQuad, 0.5f)));
    for (const auto& s : seen) EXPECT_LE(s.size(), std::string("1,500 Rz").size() + 6);
}

TEST_F(Tweens, SeveralLabelTweensTheLastToFinishDecides) {
    auto& label = scene.create("TextUang").add<eng::Text>();
    label.text = "500 Rz";
    // A gain: one tween at once and one a second later, each to the cash of its moment.
    tw.text(label, "600 Rz", 1.0f);
    scene.run(30);
    tw.text(label, "700 Rz", 1.0f);
    scene.run(30);
    // The first tween ends around this step with "600 Rz", while the second is half way. A leading
    // 7 shows that the running tween has the last word.
    EXPECT_EQ(label.text.substr(0, 1), "7");  // the first finished under the second's feet
    scene.run(30);
    EXPECT_EQ(label.text, "700 Rz");

    // Started later but shorter: the one finishing last wins even if started first.
    tw.text(label, "900 Rz", 1.0f);
    scene.run(10);
    tw.text(label, "800 Rz", 0.2f);
    // The short tween is over after about 12 steps. The long one keeps writing until its sixtieth,
    // so its text is what remains.
    scene.run(60);
    EXPECT_EQ(label.text, "900 Rz");
}

TEST_F(Tweens, StaleHandlesDoNothing) {
    float v = 0.0f;
    auto t = tw.value(&v, nullptr, 0.0f, 1.0f, 0.1f, [&](float x) { v = x; });
    scene.run(10);
    EXPECT_FALSE(t.active());
    // The tween has ended, so these calls find nothing to change. FAIL() would go off if any of
    // them brought it back or reached another one.
    t.ease(Ease::Linear).loops(3).delay(1).onComplete([] { FAIL(); });
    t.kill(true);
    // A handle made without a tween has to behave like one whose tween has ended.
    eng::Tween none;
    none.kill(true);
    EXPECT_FALSE(none.active());
    scene.run(10);
}

}  // namespace
