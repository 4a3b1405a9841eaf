/*
 * Carries a step from open to done: set-up puts its texts in the manager's panel, and completion
 * is recorded by the manager, which then moves on to the next open step if the tutorial is
 * running.
 */
#include "game/tutorial/TutorialStep.h"

#include <string>

#include "engine/Log.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

void TutorialStep::SetupTutorial() {
    if (tutorialManager) tutorialManager->SetContentTutorial(detailTutorial);
    onSetup();
}

void TutorialStep::Complete() {
    TutorialManager* tm = tutorialManager.get();
    if (!tm) {
        if (!warned_) eng::devlog().warn(std::string(typeName()) + ": no tutorialManager; the step cannot be ticked off");
        warned_ = true;
        return;
    }
    if (!tm->completeStep(step_)) return;
    onCompleted();
    // A game started with the tutorial skipped stops here: the step is ticked off and onCompleted
    // has run.
    if (!tm->berjalan()) return;
    tm->LoadTutorial();
    tm->kabarBerhasil();
}

void TutorialStep::describe(eng::Fields& f) {
    f.wired("tutorialManager", tutorialManager);
    f.value("penjelasanSingkat", detailTutorial.penjelasanSingkat);
    f.value("penjelasanDetail", detailTutorial.penjelasanDetail);
    f.value("videoClip", detailTutorial.videoClip);
    f.op("SetupTutorial", this, &TutorialStep::SetupTutorial);
    f.op("Complete", this, &TutorialStep::Complete);
}

}  // namespace lapak
