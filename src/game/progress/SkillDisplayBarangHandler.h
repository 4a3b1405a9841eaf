// The stand skill: the shop's extra display stands are shown in order, one per level; the
// second teaches the tutorial's stand step.
#pragma once

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "game/tutorial/TutorialStep.h"

namespace lapak {

class SkillDisplayBarangHandler final : public eng::Component {
    ENG_COMPONENT(SkillDisplayBarangHandler)
public:
    static SkillDisplayBarangHandler* Instance;
    eng::Ref<TutorialStep> tutorial11;
    eng::RefList<eng::SceneObject> listDisplay;  // the extra stands, in the order they are added

    void SetLevel(int level);

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
