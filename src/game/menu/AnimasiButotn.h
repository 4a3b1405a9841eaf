// The press of a button players press often: the click cue, the button shrinking to 0.85 and
// back over 0.2 s each way. A second press while one runs starts another; each ends at 1.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"

namespace lapak {

class AnimasiButotn final : public eng::Component {
    ENG_COMPONENT(AnimasiButotn)
public:
    eng::Ref<eng::Button> button;
    eng::Ref<AudioManager> audioManager;

    static constexpr float kSkala = 0.85f;
    static constexpr float kDetik = 0.2f;

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    void ditekan();
};

}  // namespace lapak
