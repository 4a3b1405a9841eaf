// A run recorded in one town replays in another started the same way with the same checksums;
// a replay fed other input stops at the first checkpoint that differs and names what differs.
#include <gtest/gtest.h>

#include <string>

#include "app/Replay.h"
#include "content/TownScene.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/replay/ReplayFile.h"
#include "engine/platform/UiPointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHit.h"
#include "game/core/GameVariable.h"
#include "game/player/Inventory.h"

namespace lapak {
namespace {

// Walks forward, turns, walks on: the player moves and the clock runs.
void feed(eng::Input& in, std::int64_t frame) {
    in.setAxis("Vertical", frame < 90 ? 1.0f : 0.0f);
    if (frame >= 60 && frame < 80) in.addAxisDelta("Mouse X", 2.0f);
    if (frame == 100) in.pressButton("Jump");
}

eng::replay::Tape record(int frames) {
    eng::Scene scene;
    buildTownScene(scene, {});
    scene.random().setSeed(7);
    eng::replay::Tape head;
    head.gameVersion = gameVersion();
    head.seed = 7;
    head.every = 30;
    Recorder rec(scene, head);
    for (int f = 0; f < frames; ++f) {
        feed(scene.input(), f);
        rec.beforeStep();
        scene.step();
        rec.afterStep();
    }
    eng::replay::Tape tape;
    std::string why;
    EXPECT_TRUE(eng::replay::read(rec.finish(), gameVersion(), tape, why)) << why;
    return tape;
}

// Plays the tape to its end or its first difference.
Replayer::Result replay(const eng::replay::Tape& tape) {
    eng::Scene scene;
    buildTownScene(scene, {});
    scene.random().setSeed(tape.seed);
    Replayer r(scene, tape);
    while (!r.done()) {
        r.beforeStep();
        scene.step();
        r.afterStep();
    }
    return r.result();
}

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override { eng::devlog().setEcho(false); }
};

TEST_F(ReplayRun, SameStartAndInputGiveTheSameChecksums) {
    const eng::replay::Tape tape = record(150);
    ASSERT_EQ(tape.frames, 150);
    ASSERT_EQ(tape.checks.size(), 5u);
    // The first checkpoint names every part; later ones only what changed (the player walked).
    EXPECT_GT(tape.checks[0].changed.size(), 20u);
    EXPECT_LT(tape.checks[1].changed.size(), tape.checks[0].changed.size());
    const Replayer::Result r = replay(tape);
    EXPECT_FALSE(r.diverged) << r.line;
    EXPECT_EQ(r.checked, 5);
}

TEST_F(ReplayRun, OtherInputStopsAtTheFirstCheckpointThatDiffersAndNamesThePart) {
    eng::replay::Tape tape = record(150);
    // The player stops walking at frame 40 instead of 90: the checkpoint after frame 59 differs.
    tape.inputs[40].axes["Vertical"] = 0.0f;
    const Replayer::Result moved = replay(tape);
    ASSERT_TRUE(moved.diverged);
    EXPECT_EQ(moved.frame, 59);
    EXPECT_NE(moved.line.find("frame 59"), std::string::npos) << moved.line;
    EXPECT_NE(moved.line.find("/Player place"), std::string::npos) << moved.line;

    // Another seed: the town's first draws differ.
    eng::replay::Tape seeded = record(60);
    seeded.seed = 8;
    const Replayer::Result other = replay(seeded);
    EXPECT_TRUE(other.diverged);
}

// The bag opened with its key, then closed by a finger on its close button: the press goes
// through the window's pointer handling and into the recording.
TEST_F(ReplayRun, PressesOnTheUiReplayAsTheyWereMade) {
    constexpr int kW = 800, kH = 480;
    auto press = [](eng::Scene& scene, eng::UiInput::Kind kind) {
        eng::SceneObject* button = scene.findPath("/Canvas/PanelInventory/Kartu/ButtonTutup");
        eng::UiInput in;
        in.kind = kind;
        in.pointer = 7;
        in.width = kW;
        in.height = kH;
        // The canvas takes the window's shape first; the button's place follows from it.
        const eng::CanvasView view = eng::fitCanvas(*eng::canvasOf(*button), kW, kH);
        const eng::UiRect r = eng::elementRect(*button);
        in.px = view.toPixels(glm::vec2(r.x + r.w / 2, r.y + r.h / 2));
        return in;
    };
    eng::replay::Tape tape;
    {
        eng::Scene scene;
        buildTownScene(scene, {});
        eng::replay::Tape head;
        head.gameVersion = gameVersion();
        head.seed = scene.random().seed();
        head.every = 20;
        Recorder rec(scene, head);
        eng::UiPointer pointer(scene);
        pointer.setObserver([&rec](const eng::UiInput& in) { rec.uiInput(in); });
        for (int f = 0; f < 80; ++f) {
            if (f == 5) scene.input().pressKey("Tab");
            if (f == 50) pointer.apply(press(scene, eng::UiInput::Kind::Down));
            if (f == 51) pointer.apply(press(scene, eng::UiInput::Kind::Up));
            rec.beforeStep();
            scene.step();
            rec.afterStep();
            if (f == 40) {
                ASSERT_TRUE(scene.findObjectOfType<Inventory>()->bukaInventory);
            }
        }
        EXPECT_FALSE(scene.findObjectOfType<Inventory>()->bukaInventory);
        std::string why;
        ASSERT_TRUE(eng::replay::read(rec.finish(), gameVersion(), tape, why)) << why;
    }
    ASSERT_EQ(tape.ui.size(), 2u);
    auto play = [](const eng::replay::Tape& t, bool bagOpen) {
        eng::Scene scene;
        buildTownScene(scene, {});
        scene.random().setSeed(t.seed);
        eng::UiPointer pointer(scene);
        Replayer r(scene, t, [&pointer](const eng::UiInput& in) { pointer.apply(in); });
        while (!r.done()) {
            r.beforeStep();
            scene.step();
            r.afterStep();
        }
        EXPECT_EQ(scene.findObjectOfType<Inventory>()->bukaInventory, bagOpen);
        return r.result();
    };
    const Replayer::Result same = play(tape, false);
    EXPECT_FALSE(same.diverged) << same.line;
    // Without the finger the bag stays open: the checkpoint after the press tells.
    eng::replay::Tape untouched = tape;
    untouched.ui.clear();
    const Replayer::Result missed = play(untouched, true);
    EXPECT_TRUE(missed.diverged);
    EXPECT_EQ(missed.frame, 59);
}

}  // namespace
}  // namespace lapak
