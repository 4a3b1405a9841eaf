// The reward wheel: six segments, spun once a rewarded ad has closed. It slows quickly to a
// crawl, then coasts, and pays the segment under the pointer when it stops.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/Uang.h"

namespace lapak {

// One segment's prize.
struct RewardData {
    std::string m_Title = "coin";
    std::string m_Type = "coin";  // "coin", "gem" or "nothing"
    int m_Count = 10;
    std::string m_Icon;  // picture name
};

class FortuneSpinWheel final : public eng::Component {
    ENG_COMPONENT(FortuneSpinWheel)
public:
    static constexpr int kSegmen = 6;

    std::array<RewardData, kSegmen> m_RewardData;
    eng::Ref<eng::Image> m_CircleBase;
    eng::RefList<eng::Image> m_RewardPictures;
    eng::RefList<eng::Text> m_RewardCounts;
    eng::Ref<eng::SceneObject> m_RewardPanel;
    eng::Ref<eng::Text> m_RewardFinalText;
    bool m_IsSpinning = false;
    float m_SpinSpeed = 0.0f;
    float m_Rotation = 0.0f;
    eng::Ref<eng::Image> m_SpinButton;
    int m_RewardNumber = -1;
    eng::Ref<Uang> uang;
    eng::Ref<AudioManager> audioManager;
    // Layout: how far from the wheel's centre the segment pictures ride, in canvas units.
    float radiusGambar = 120.0f;

    void StartSpin();
    void Reset();
    // The segment a wheel stopped at `rotation` degrees pays: [60k, 60k + 60) wins k.
    static int segmentAt(float rotation);

    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void setUp();
    void turnTo(float degrees);
    void stop();
    void pay(const RewardData& prize);
    eng::Routine showWin(int segment);
    float pulseClock_ = 0.0f;
};

}  // namespace lapak
