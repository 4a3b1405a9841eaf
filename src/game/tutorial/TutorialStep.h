// What the sixteen tutorial steps (Tutorial0 to Tutorial15) share: the step's number and the
// manager that keeps which steps are done. The subsystems that teach a step hold a typed
// reference to it and call Complete() when the player first does the thing.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

class TutorialStep : public eng::Component {
public:
    eng::Ref<TutorialManager> tutorialManager;

    int step() const { return step_; }
    // Marks the step done; a repeated call does nothing.
    void Complete();

    void describe(eng::Fields& f) override;

protected:
    explicit TutorialStep(int step) : step_(step) {}
    // What a step does beyond being marked done, on its first completion only.
    virtual void onCompleted() {}

private:
    int step_;
    bool warned_ = false;
};

}  // namespace lapak
