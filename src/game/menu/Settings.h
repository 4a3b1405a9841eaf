// The settings panel: look sensitivity, music and effect volume, the auto-save interval, the
// graphics quality, the render scale and the screen effect. Every change goes at once into the
// game-state record, which the renderer, the mixer and the controller read.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"

namespace lapak {

class MainMenu;

class Settings final : public eng::Component {
    ENG_COMPONENT(Settings)
public:
    glm::vec4 colorNormal{1.0f, 0.97f, 0.9f, 1.0f};
    glm::vec4 colorSelected{1.0f, 0.7f, 0.0f, 1.0f};
    eng::RefList<eng::Image> listImageButtonNav;
    eng::RefList<eng::SceneObject> content;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<AudioManager> audioManager;
    eng::Ref<PlatformManager> platformManager;
    eng::Ref<eng::SceneObject> panelUi;
    eng::Ref<eng::Slider> sliderSensitivitas;
    eng::Ref<eng::Slider> sliderMusik;
    eng::Ref<eng::Slider> sliderFx;
    eng::Ref<eng::Slider> sliderSave;
    eng::Ref<eng::Toggle> toggleLow;
    eng::Ref<eng::Toggle> toggleMed;
    eng::Ref<eng::Toggle> toggleHigh;
    eng::Ref<eng::ToggleGroup> toggleGroup;
    eng::Ref<eng::Slider> sliderRender;
    eng::Ref<eng::Toggle> togglePostProccess;
    eng::Ref<eng::Text> textSensitivitas;
    eng::Ref<eng::Text> textMusik;
    eng::Ref<eng::Text> textFx;
    eng::Ref<eng::Text> textSave;
    eng::Ref<eng::Text> textRenderScale;
    // The screen effect's volume; the renderer grades the picture while it is active.
    eng::Ref<eng::SceneObject> postProcess;
    // Buttons that close the panel and that end the program (the desktop's "Keluar Game").
    eng::Ref<eng::Button> buttonTutup;
    eng::Ref<eng::Button> buttonKeluar;
    // The title menu: Escape opens settings only once play has begun.
    eng::Ref<MainMenu> mainMenu;

    void Buka();
    void ExitGame();
    void GantiNav(int index);
    void MerubahValue();

    // "50%": a slider's value as a whole percentage of its maximum, at least two digits.
    static std::string persen(float value, float max);

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
