// What the tutorial costs: a headless town frame with the tutorial panel open and its moving
// picture playing, against the same town with the panel shut; and opening Kakek's talk (the
// HUD hidden, the panel opened, the first line laid out).
#include <benchmark/benchmark.h>

#include "content/TownScene.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/dialogue/DialoguePanel.h"
#include "game/core/GameVariable.h"
#include "game/tutorial/DialogHandler.h"
#include "game/tutorial/Tutorial0.h"
#include "game/tutorial/TutorialManager.h"

namespace {

// A town whose save had the first steps done: step 5 is open.
lapak::TutorialManager& tutorTown(eng::Scene& scene) {
    eng::devlog().setEcho(false);
    lapak::SceneOptions o;
    o.skipTutorial = false;
    lapak::buildTownScene(scene, o);
    lapak::GameVariable::Instance->maxNpcPembeli = 0;
    auto& tm = *scene.findObjectOfType<lapak::TutorialManager>();
    for (int i = 0; i < 5; ++i) tm.progressTutorial[static_cast<std::size_t>(i)] = true;
    tm.dialogPertamaKali = true;
    scene.run(150);  // the panel opens 2 s in
    return tm;
}

void BM_TutorialPanelFrame(benchmark::State& state) {
    eng::Scene scene;
    lapak::TutorialManager& tm = tutorTown(scene);
    const bool open = state.range(0) != 0;
    if (!open) tm.CloseTutorial();
    for (auto _ : state) scene.step();
    state.SetLabel(open ? "panel open, picture playing" : "panel shut");
}
BENCHMARK(BM_TutorialPanelFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_OpenKakeksTalk(benchmark::State& state) {
    eng::Scene scene;
    eng::devlog().setEcho(false);
    lapak::SceneOptions o;
    o.skipTutorial = false;
    lapak::buildTownScene(scene, o);
    auto& tm = *scene.findObjectOfType<lapak::TutorialManager>();
    tm.dialogPertamaKali = true;
    scene.run(400);
    tm.CloseTutorial();
    auto& nol = *scene.findObjectOfType<lapak::Tutorial0>();
    auto& handler = *scene.findObjectOfType<lapak::DialogHandler>();
    for (auto _ : state) {
        nol.DialogDenganKakek();
        scene.step();  // the first frame of the talk
        state.PauseTiming();
        handler.dialogueKit->end();
        handler.SelesaiDialog();
        scene.run(330);  // the closing fade
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenKakeksTalk)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
