/*
 * Checks how coroutine routines started on a component are resumed, chained, stopped and freed
 * while a scene is stepped frame by frame. Small components record what ran as frame counts,
 * strings, counters or stack addresses, and the tests step the scene and compare those records.
 * startRoutine runs a routine up to its first wait before it returns; later resumptions happen
 * inside scene.step() or scene.run(). The tests around Doomed share the global resumedAfterDeath,
 * so each of them sets it to zero before it starts anything.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace {

// Frames completed when each step of a routine ran.
class Timer final : public eng::Component {
    ENG_COMPONENT(Timer)
public:
    std::vector<std::uint64_t> marks;
    void mark() { marks.push_back(scene().time().frameCount); }

    eng::Routine waitThenMark(float seconds) {
        mark();
        co_await eng::wait(seconds);
        mark();
    }
    // Unlike waitThenMark this makes no mark before it waits, so one finished call adds one mark
    // and not two.
    eng::Routine realtimeThenMark(float seconds) {
        co_await eng::waitRealtime(seconds);
        mark();
    }
    eng::Routine framesThenMark(int frames) {
        // With frames at zero the loop never suspends and the mark is made inside startRoutine
        // itself.
        for (int i = 0; i < frames; ++i) co_await eng::nextFrame();
        mark();
    }
    bool ready = false;
    eng::Routine untilReady() {
        // The lambda captures this and reads the member afresh at each check, so setting ready
        // from outside is enough to end the wait.
        co_await eng::waitUntil([this] { return ready; });
        mark();
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override { eng::devlog().setEcho(false); }
    // Starts a bare component and settles the first frame.
    template <class T>
    T& make(const char* name = "owner") {
        // The reference points into an object the scene owns and is good only until that object is
        // destroyed. The step below moves the whole scene, so a test that counts frames must read
        // its start count after this call.
        auto& c = scene.create(name).add<T>();
        scene.step();
        return c;
    }
    eng::Scene scene;
};

TEST_F(Routines, TwoSecondWaitResumesOnExactlyFrame120) {
    auto& t = make<Timer>();
    const std::uint64_t start = scene.time().frameCount;
    // A non-zero id means the routine is still waiting after its first stretch; zero is what
    // startRoutine gives for one that finished at once or was refused.
    EXPECT_NE(t.startRoutine(t.waitThenMark(2.0f)), 0u);
    ASSERT_EQ(t.marks.size(), 1u);  // ran synchronously to its first wait
    scene.run(119);
    EXPECT_EQ(t.marks.size(), 1u);
    scene.step();
    ASSERT_EQ(t.marks.size(), 2u);
    EXPECT_EQ(t.marks[1] - start, 119u);  // resumed during the 120th frame (frameCount counts finished ones)
    EXPECT_EQ(t.runningRoutines(), 0);
}

TEST_F(Routines, WaitLengthsInFrames) {
    // The counts assume 60 frames a second. 0.02 s is 1.2 frames and so takes 2, while 0.1 s must
    // give 6 and not 7, although the float nearest to 0.1 lies slightly above it.
    struct Case {
        float seconds;
        int frames;
    };
    // Zero still yields one frame; a length between frames rounds up.
    for (Case c : {Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.02f, 2}, Case{0.1f, 6}, Case{0.5f, 30}, Case{1.0f, 60},
                   Case{3.0f, 180}}) {
        eng::Scene s;
        auto& t = s.create("t").add<Timer>();
        s.step();
        t.startRoutine(t.waitThenMark(c.seconds));
        int frames = 0;
        // startRoutine has already made the first mark, so the second one ends the loop. The cap
        // of 1000 turns a wait that never ends into a failed comparison instead of a hang.
        while (t.marks.size() < 2 && frames < 1000) {
            s.step();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.seconds << " s";
    }
}

TEST_F(Routines, ScaledWaitsHoldWhileTimeIsPausedRealtimeWaitsDoNot) {
    auto& t = make<Timer>();
    t.startRoutine(t.waitThenMark(0.5f));
    t.startRoutine(t.realtimeThenMark(0.5f));
    // Time stops after both waits have begun, so the scaled one has to follow timeScale as it
    // goes. The 30 frames below are 0.5 s of real time, which ends only the realtime wait; the
    // scaled one still needs its full 30 frames once time runs again.
    scene.time().timeScale = 0.0f;
    scene.run(30);
    ASSERT_EQ(t.marks.size(), 2u);  // the first mark and the realtime one
    scene.run(300);
    EXPECT_EQ(t.marks.size(), 2u);
    scene.time().timeScale = 1.0f;
    scene.run(30);
    EXPECT_EQ(t.marks.size(), 3u);
}

TEST_F(Routines, NextFrameAndCondition) {
    auto& t = make<Timer>();
    t.startRoutine(t.framesThenMark(3));
    t.startRoutine(t.untilReady());
    scene.run(2);
    EXPECT_TRUE(t.marks.empty());
    scene.step();
    EXPECT_EQ(t.marks.size(), 1u);
    scene.run(10);
    EXPECT_EQ(t.marks.size(), 1u);
    // Nothing resumes at this assignment: the condition is checked again in the next step, which
    // is where the second mark comes from.
    t.ready = true;
    scene.step();
    EXPECT_EQ(t.marks.size(), 2u);
    // A condition already true does not wait at all.
    t.startRoutine(t.untilReady());
    EXPECT_EQ(t.marks.size(), 3u);
}

class Chain final : public eng::Component {
    ENG_COMPONENT(Chain)
public:
    std::vector<std::string> log;
    // The name is taken by value so that it lives in the coroutine frame and is still there for
    // the ".end" line after the wait.
    eng::Routine inner(std::string name) {
        log.push_back(name + ".begin");
        co_await eng::wait(0.1f);
        log.push_back(name + ".end");
    }
    eng::Routine middle() {
        log.push_back("middle.begin");
        co_await inner("a");
        co_await inner("b");
        log.push_back("middle.end");
    }
    eng::Routine outer() {
        co_await middle();
        log.push_back("outer.end");
    }
    // The co_return is what makes this a coroutine; it has no wait, so it is over before
    // startRoutine returns.
    eng::Routine instant() { co_return; }
};

TEST_F(Routines, AwaitingAnotherRoutineRunsItToTheEndFirst) {
    auto& c = make<Chain>();
    EXPECT_NE(c.startRoutine(c.outer()), 0u);
    EXPECT_EQ(c.log, (std::vector<std::string>{"middle.begin", "a.begin"}));
    EXPECT_EQ(c.runningRoutines(), 1);  // nested routines share the slot of the one started
    // 0.1 s is six frames. In the sixth, inner("a") ends and middle goes straight on into
    // inner("b"), whose own six frames start there; the next six end b, middle and outer together.
    scene.run(6);
    EXPECT_EQ(c.log.back(), "b.begin");
    scene.run(6);
    EXPECT_EQ(c.log, (std::vector<std::string>{"middle.begin", "a.begin", "a.end", "b.begin", "b.end", "middle.end",
                                               "outer.end"}));
    EXPECT_EQ(c.runningRoutines(), 0);
    EXPECT_EQ(c.startRoutine(c.instant()), 0u);  // finished at once
}

// Address of the caller's stack frame, outside any coroutine frame.
__attribute__((noinline)) std::uintptr_t stackHere() {
    // noinline gives this function a frame of its own on the real stack. Inlined, the builtin
    // would give the frame of whatever function it was merged into.
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
}

class Deep final : public eng::Component {
    ENG_COMPONENT(Deep)
public:
    // The bounds start the wrong way round, so the first sample sets both; high minus low is then
    // the spread of stack depth over the samples taken.
    std::uintptr_t low = UINTPTR_MAX, high = 0;
    int leaves = 0;
    void sample() {
        const std::uintptr_t s = stackHere();
        low = std::min(low, s);
        high = std::max(high, s);
    }
    eng::Routine leaf() {
        sample();
        ++leaves;
        co_return;
    }
    eng::Routine loopOfInstantChildren(int n) {
        // Each child ends without suspending, so control comes back here at once. If every such
        // return left a call behind, the samples in leaf would drift apart with each turn of the
        // loop.
        for (int i = 0; i < n; ++i) co_await leaf();
        sample();
    }
    eng::Routine nested(int depth) {
        // Only the bottom level samples and counts: once on the way down, inside startRoutine, and
        // once when a later step resumes it. The levels above merely finish one after another when
        // it ends.
        if (depth == 0) {
            sample();
            co_await eng::nextFrame();
            sample();
            ++leaves;
            co_return;
        }
        co_await nested(depth - 1);
    }
};

TEST_F(Routines, TenThousandChainedAwaitsDoNotGrowTheStack) {
    auto& d = make<Deep>();
    d.startRoutine(d.loopOfInstantChildren(10000));
    EXPECT_EQ(d.leaves, 10000);
    // 64 KiB over 10000 awaits is under 7 bytes for each, less than any call frame, so growth by
    // even one frame per await breaks the limit.
    EXPECT_LT(d.high - d.low, 64u * 1024u);

    // Ten thousand routines deep, suspended at the bottom and resumed from there.
    d.low = UINTPTR_MAX;
    d.high = 0;
    d.leaves = 0;
    EXPECT_NE(d.startRoutine(d.nested(10000)), 0u);
    scene.step();
    EXPECT_EQ(d.leaves, 1);
    EXPECT_EQ(d.runningRoutines(), 0);
    EXPECT_LT(d.high - d.low, 64u * 1024u);
}

TEST_F(Routines, StoppingADeepChainMidWayFreesEveryFrame) {
    auto& d = make<Deep>();
    // The chain is suspended at its bottom level when it is stopped by the id of its outermost
    // routine. leaves staying at 0 shows that the bottom was not resumed, and scene.routines()
    // covers the whole scene, not just this component.
    const auto id = d.startRoutine(d.nested(10000));
    d.stopRoutine(id);
    scene.run(3);
    EXPECT_EQ(d.leaves, 0);
    EXPECT_EQ(d.runningRoutines(), 0);
    EXPECT_EQ(scene.routines().size(), 0u);
}

// Resuming a routine of a freed component writes to freed memory: ASan reports it.
int resumedAfterDeath = 0;
class Doomed final : public eng::Component {
    ENG_COMPONENT(Doomed)
public:
    int counter = 0;
    // The vector's storage is a separate allocation, so a late resume would write to two freed
    // blocks, the component and this one.
    std::vector<int> heap = std::vector<int>(8);
    eng::Routine waitAndTouch(float seconds) {
        co_await eng::wait(seconds);
        ++counter;
        heap[0] = counter;
        ++resumedAfterDeath;
    }
    eng::Routine frameAndTouch() {
        while (true) {
            co_await eng::nextFrame();
            ++counter;
            heap[1] = counter;
            ++resumedAfterDeath;
        }
    }
    eng::Routine conditionAndTouch() {
        // The check itself writes to the component, so merely polling it after death would be
        // caught. No test here comes near the 100000 checks it takes to become true.
        co_await eng::waitUntil([this] { return ++counter > 100000; });
        ++resumedAfterDeath;
    }
    eng::Routine childAndTouch() {
        // Two levels wait on the same component here: both the child and this routine would add to
        // resumedAfterDeath if the chain ran to its end.
        co_await waitAndTouch(1.0f);
        heap[2] = 1;
        ++resumedAfterDeath;
    }
};

TEST_F(Routines, OwnerDestroyedWhileWaitingNeverRunsAgain) {
    resumedAfterDeath = 0;
    auto& d = make<Doomed>();
    d.startRoutine(d.waitAndTouch(0.5f));
    d.startRoutine(d.frameAndTouch());
    d.startRoutine(d.conditionAndTouch());
    d.startRoutine(d.childAndTouch());
    scene.step();
    EXPECT_EQ(resumedAfterDeath, 1);  // the frame routine ran once
    resumedAfterDeath = 0;
    scene.destroy(d.object());
    scene.step();  // the frame in which destruction was asked still runs it
    EXPECT_EQ(resumedAfterDeath, 1);
    resumedAfterDeath = 0;
    // 120 frames outlast the 0.5 s and 1 s waits (30 and 60 frames), so a routine that had
    // survived would have counted by now.
    scene.run(120);
    EXPECT_EQ(resumedAfterDeath, 0);
    EXPECT_EQ(scene.routines().size(), 0u);
}

TEST_F(Routines, OwnerDestroyedByTheSceneGoingAwayFreesItsRoutines) {
    resumedAfterDeath = 0;
    {
        eng::Scene s;
        auto& d = s.create("d").add<Doomed>();
        s.step();
        d.startRoutine(d.childAndTouch());
        d.startRoutine(d.frameAndTouch());
    }
    // The component is gone with its scene by now, which is why the count is read from a global
    // and not from a member.
    EXPECT_EQ(resumedAfterDeath, 0);
}

TEST_F(Routines, OwnerDeactivatedWhileWaitingNeverRunsAgain) {
    resumedAfterDeath = 0;
    auto& parent = scene.create("parent");
    auto& d = scene.create("child", &parent).add<Doomed>();
    scene.step();
    d.startRoutine(d.waitAndTouch(0.5f));
    d.startRoutine(d.childAndTouch());
    d.startRoutine(d.frameAndTouch());
    // Switching off the parent is enough to stop the child's routines, and at once: the count is
    // checked before any step. Switching it on again does not bring them back, so even the frame
    // routine leaves counter at 0.
    parent.setActive(false);
    EXPECT_EQ(d.runningRoutines(), 0);
    scene.run(10);
    parent.setActive(true);
    scene.run(120);
    EXPECT_EQ(resumedAfterDeath, 0);
    EXPECT_EQ(d.counter, 0);
    // Starting one on an inactive object is refused with a log line.
    parent.setActive(false);
    eng::devlog().clear();
    EXPECT_EQ(d.startRoutine(d.waitAndTouch(0.1f)), 0u);
    EXPECT_TRUE(eng::devlog().contains("routine not started"));
}

TEST_F(Routines, DisabledComponentKeepsItsRoutines) {
    auto& t = make<Timer>();
    t.startRoutine(t.waitThenMark(0.1f));
    // A disabled component differs from one on an inactive object: its routines go on, and the 0.1
    // s wait still ends after six frames.
    t.setEnabled(false);
    scene.run(6);
    EXPECT_EQ(t.marks.size(), 2u);
}

// A member routine is its component's, whichever list runs it: one component starts or
// awaits another's routine, the other goes, and nothing of it runs again.
class Runner final : public eng::Component {
    ENG_COMPONENT(Runner)
public:
    std::vector<std::string> log;
    eng::Routine awaitOther(Doomed* other, bool viaChild) {
        log.push_back("before");
        // other is used only to make the awaited routine and is not touched after the co_await,
        // when it may already be freed. viaChild puts the wait one level deeper, so the owner dies
        // under a nested chain as well as a single routine.
        if (viaChild)
            co_await other->childAndTouch();
        else
            co_await other->waitAndTouch(1.0f);
        log.push_back("after");
        co_await eng::nextFrame();
        log.push_back("end");
    }
};

TEST_F(Routines, AnotherComponentsRoutineDiesWithThatComponent) {
    resumedAfterDeath = 0;
    auto& a = make<Runner>("a");
    auto& b = scene.create("b").add<Doomed>();
    scene.step();
    a.startRoutine(b.waitAndTouch(0.5f));
    a.startRoutine(b.conditionAndTouch());
    a.startRoutine(b.childAndTouch());
    EXPECT_EQ(a.runningRoutines(), 3);  // counted on the list that runs them
    EXPECT_EQ(b.runningRoutines(), 0);
    scene.destroy(b.object());
    scene.step();
    scene.run(120);  // before: resumed on the freed component (ASan: heap-use-after-free)
    EXPECT_EQ(resumedAfterDeath, 0);
    EXPECT_EQ(a.runningRoutines(), 0);
    EXPECT_EQ(scene.routines().size(), 0u);
}

TEST_F(Routines, AnAwaitedRoutineWhoseComponentDiesEndsAndItsAwaiterGoesOn) {
    for (bool viaChild : {false, true}) {
        resumedAfterDeath = 0;
        eng::Scene s;
        auto& a = s.create("a").add<Runner>();
        auto& b = s.create("b").add<Doomed>();
        s.step();
        a.startRoutine(a.awaitOther(&b, viaChild));
        // Ten frames are well short of the 1 s wait, so "after" can only come from the awaited
        // routine being ended early.
        s.run(10);
        s.destroy(b.object());
        s.step();
        EXPECT_EQ(a.log, (std::vector<std::string>{"before"})) << viaChild;
        s.step();  // the awaiter learns of it in the next tick and goes on at once
        EXPECT_EQ(a.log, (std::vector<std::string>{"before", "after"})) << viaChild;
        s.run(120);
        EXPECT_EQ(a.log.back(), "end");
        EXPECT_EQ(resumedAfterDeath, 0) << viaChild;
        EXPECT_EQ(s.routines().size(), 0u);
    }
}

TEST_F(Routines, TheListThatRunsAnotherComponentsRoutineStillStopsIt) {
    resumedAfterDeath = 0;
    auto& a = make<Runner>("a");
    auto& b = scene.create("b").add<Doomed>();
    scene.step();
    a.startRoutine(b.frameAndTouch());
    scene.step();
    EXPECT_EQ(resumedAfterDeath, 1);
    // b is still alive here, so only the stop on a's list can end the routine.
    a.stopAllRoutines();
    scene.run(5);
    EXPECT_EQ(resumedAfterDeath, 1);
    EXPECT_EQ(scene.routines().size(), 0u);
}

class Stopper final : public eng::Component {
    ENG_COMPONENT(Stopper)
public:
    int ticks = 0;
    int afterStop = 0;
    // Set by the test once startRoutine has returned; that works because stopsItself waits a frame
    // before it reads the id.
    eng::RoutineId self = 0;
    eng::Routine ticker() {
        while (true) {
            co_await eng::nextFrame();
            ++ticks;
        }
    }
    eng::Routine stopsItself() {
        co_await eng::nextFrame();
        stopRoutine(self);
        ++afterStop;  // runs on to its next wait, then ends
        co_await eng::nextFrame();
        ++afterStop;
    }
    eng::Routine stopsAllOfThem() {
        co_await eng::nextFrame();
        stopAllRoutines();
        co_await eng::nextFrame();
        ++afterStop;
    }
};

TEST_F(Routines, StopOneStopAllAndStopItself) {
    auto& s = make<Stopper>();
    const auto a = s.startRoutine(s.ticker());
    const auto b = s.startRoutine(s.ticker());
    EXPECT_NE(a, b);
    scene.run(2);
    EXPECT_EQ(s.ticks, 4);
    s.stopRoutine(a);
    s.stopRoutine(a);  // twice is harmless
    // Zero is never the id of a running routine, so stopping it must change nothing.
    s.stopRoutine(0);
    scene.run(2);
    // Two tickers over two frames gave 4; the one left adds 2 more.
    EXPECT_EQ(s.ticks, 6);
    EXPECT_EQ(s.runningRoutines(), 1);
    s.stopAllRoutines();
    scene.run(2);
    EXPECT_EQ(s.ticks, 6);
    EXPECT_EQ(s.runningRoutines(), 0);

    s.self = s.startRoutine(s.stopsItself());
    scene.run(5);
    EXPECT_EQ(s.afterStop, 1);
    EXPECT_EQ(s.runningRoutines(), 0);

    s.afterStop = 0;
    s.startRoutine(s.ticker());
    s.startRoutine(s.stopsAllOfThem());
    const int before = s.ticks;
    scene.run(5);
    EXPECT_EQ(s.afterStop, 0);
    // The ticker was started first and may tick once in the frame in which the other routine stops
    // them all, so one extra tick is allowed and a second is not.
    EXPECT_LE(s.ticks - before, 1);
    EXPECT_EQ(scene.routines().size(), 0u);
}

class Destroyer final : public eng::Component {
    ENG_COMPONENT(Destroyer)
public:
    eng::SceneObject* victim = nullptr;
    eng::Routine destroyThenWait() {
        co_await eng::nextFrame();
        // On its own, destroy lets the victim play out the current frame, and its routine, due
        // later in this same tick, would still run.
        scene().destroy(*victim);
        victim->setActive(false);  // stops the victim's routines at once
        co_await eng::wait(1.0f);
    }
    eng::Routine deactivateSelf() {
        co_await eng::nextFrame();
        // The routine switches off its own object while it is running: it goes on to the next wait
        // and ends there, so the count after that wait must stay untouched.
        object().setActive(false);
        co_await eng::nextFrame();
        ++resumedAfterDeath;
    }
};

TEST_F(Routines, RoutineThatStopsOthersOrItselfMidTick) {
    resumedAfterDeath = 0;
    auto& victim = scene.create("victim").add<Doomed>();
    auto& killer = scene.create("killer").add<Destroyer>();
    killer.victim = &victim.object();
    scene.step();
    // The victim's routine sits after the killer's in the list, so it is due in the same tick.
    killer.startRoutine(killer.destroyThenWait());
    victim.startRoutine(victim.frameAndTouch());
    killer.startRoutine(killer.deactivateSelf());
    scene.run(5);
    EXPECT_EQ(resumedAfterDeath, 0);
    // This also needs deactivateSelf to have ended the killer's own 1 s wait, as five frames are
    // far too few for it to run out.
    EXPECT_EQ(scene.routines().size(), 0u);
}

class Throws final : public eng::Component {
    ENG_COMPONENT(Throws)
public:
    eng::Routine failing() {
        co_await eng::nextFrame();
        throw std::runtime_error("boom");
    }
};

TEST_F(Routines, AFailingRoutineEndsAloneWithALogLine) {
    auto& t = make<Throws>();
    eng::devlog().clear();
    t.startRoutine(t.failing());
    // The exception must not come out of run(): it ends that routine only, and its text goes to
    // the log.
    scene.run(2);
    EXPECT_TRUE(eng::devlog().contains("boom"));
    EXPECT_EQ(t.runningRoutines(), 0);
    scene.run(2);
}

}  // namespace
