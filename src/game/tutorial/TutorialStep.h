// What the sixteen tutorial steps (Tutorial0 to Tutorial15) share: the step's number, its texts
// and moving picture, and the manager that keeps which steps are done. The subsystems that
// teach a step hold a typed reference to it and call Complete() when the player first does it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "game/tutorial/DetailTutorial.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {


class TutorialStep : public eng::Component {
public:
    eng::Ref<TutorialManager> tutorialManager;
    DetailTutorial detailTutorial;

    int step() const { return step_; }
    // Makes the step current: its texts and picture in the panel, plus what the step shows.
    void SetupTutorial();
    // Marks the step done, sets up the next and says "Tutorial Berhasil"; a repeat does nothing.
    void Complete();

    void describe(eng::Fields& f) override;

protected:
    explicit TutorialStep(int step) : step_(step) {}
    virtual void onSetup() {}
    // On the first completion only, before the next step is set up.
    virtual void onCompleted() {}

private:
    int step_;
    bool warned_ = false;
};

}  // namespace lapak
