// The level on the HUD: the experience bar with the level, percentage and total under the
// clock, the level-up panel, and the `LevelPemain` that keeps them.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace eng {
class Scene;
}  // namespace eng

namespace lapak {

struct Hud;
class AudioManager;
class GameVariable;
class LevelPemain;
class PlatformManager;

// Draws the experience slider as a rounded amber fill in the HUD's look: the slider itself is
// switched off so it is neither drawn with a knob nor dragged while a panel frees the cursor.
class HudLevel final : public eng::Component {
    ENG_COMPONENT(HudLevel)
public:
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Image> fill;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

// Builds "/Canvas/Hud/PanelLevel" and "/Canvas/PanelNaikLevel" (under the fade screen) and adds
// the level component to `on`. Call once the panel manager exists.
LevelPemain& buildHudLevel(eng::Scene& scene, const Hud& hud, eng::SceneObject& on, GameVariable& gv,
                           AudioManager& audio, PlatformManager& panels);

}  // namespace lapak
