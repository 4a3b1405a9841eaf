// Adds and takes the player's cash with what the player sees and hears: the day's tallies, the
// money bonus, the "uang" cue, a "+" or "-" pop-up and the animated cash label.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"

namespace lapak {

class Uang final : public eng::Component {
    ENG_COMPONENT(Uang)
public:
    eng::Ref<AudioManager> audioManager;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Text> textUang;
    eng::Ref<eng::RectTransform> parent;
    eng::TemplateRef uangPlus;
    eng::TemplateRef uangMinus;
    static Uang* Instance;

    static constexpr float kPopUpSeconds = 1.0f;
    static constexpr float kLabelSeconds = 1.0f;

    void TambahUang(float value);
    // Refuses silently when the cash is short: callers check and say so themselves.
    void KurangiUang(float value);
    void SetText();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    // A label tween stopped half-way by someone else (the game start stops every tween) would
    // leave a mix of two amounts ("114.7 R") until the next change of cash: once no tween runs
    // on the label, it shows the amount its last animation was heading for.
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;

private:
    std::string labelTujuan_;
    eng::Routine popUp(eng::TemplateRef which, std::string label);
};

}  // namespace lapak
