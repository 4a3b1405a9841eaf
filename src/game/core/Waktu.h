// The world clock: advances the time of day kept in GameVariable while it may run, shows the
// clock and day labels, switches the sky look and sun by hour band and closes the shop at
// the closing hour.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

class Waktu final : public eng::Component {
    ENG_COMPONENT(Waktu)
public:
    eng::Ref<TutorialManager> tutorialManager;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Text> textWaktu;
    eng::Ref<eng::Text> textHari;
    eng::Ref<eng::MeshRenderer> meshRenderer;
    eng::MaterialPtr pagi;
    eng::MaterialPtr siang;
    eng::MaterialPtr sore;
    eng::MaterialPtr malam;
    eng::Ref<eng::Light> dir;
    float _fSecondInAFullDay = 60.0f;
    static constexpr float ONEHOURLENGTH = 0.041666668f;
    float _fStartingHour = 0.0f;
    float menit = 0.0f;

    // Starts a new day at `value` (a fraction of the day); the bed uses 0.3, 07:12.
    void UpdateHari(float value);

    // "07:05": two-digit hour and minute.
    static std::string clockText(int hour, int minute);

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void showDay();
    void applyHourBand(float hour);
};

}  // namespace lapak
