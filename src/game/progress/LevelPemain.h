// The player's experience and level: adds experience, raises the level when the total reaches
// the current level's threshold, and keeps the level bar, its texts and the level-up panel.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"

namespace lapak {

class LevelPemain final : public eng::Component {
    ENG_COMPONENT(LevelPemain)
public:
    eng::Ref<AudioManager> audioManager;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<eng::Slider> sliderLevel;
    eng::Ref<eng::Text> textLevel;
    eng::Ref<eng::Text> textPersen;
    eng::Ref<eng::Text> textProgress;
    eng::Ref<eng::SceneObject> panelNaikLevel;
    eng::Ref<eng::Text> textLevelup;
    eng::Ref<PlatformManager> platformManager;
    // Totals (experience is never reset), indexed by the current level.
    std::vector<float> listBatasLevel;
    static LevelPemain* Instance;

    static constexpr int kLevelMax = 5;

    void UpdateProgress(float value);
    void SetLevel();

    // "05%": at least two digits, halves away from zero.
    static std::string persen(float value, float max);
    // "110/250": both ends rounded to nearest, halves to even.
    static std::string progress(float value, float max);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void showMaxLevel();
};

}  // namespace lapak
