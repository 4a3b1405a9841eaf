// The shop's cleanliness and freshness: the two HUD gauges with their level icons, the
// "kotor" and "bau" warnings, the smell hanging in the shop while it is stale, and the small
// reward of experience (and cost in food and drink) for every point won back.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/progress/LevelPemain.h"
#include "game/progress/MakanDanMinum.h"
#include "game/shop/BauToko.h"

namespace lapak {

class SampahDanBau final : public eng::Component, public BauToko {
    ENG_COMPONENT(SampahDanBau)
public:
    static SampahDanBau* Instance;

    // No dirt warning this long after the start, so a load into a dirty shop is quiet.
    static constexpr float kFirstSeconds = 3.0f;
    static constexpr float kRewardExp = 0.5f;
    static constexpr float kCostMakan = 0.5f;
    static constexpr float kCostMinum = 1.0f;

    eng::TemplateRef prefabPartikelBau;
    eng::Ref<eng::SceneObject> tempatBau;  // where the smell hangs: the shop's middle
    eng::Ref<MakanDanMinum> makanDanMinum;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Slider> sliderSampah;
    eng::Ref<eng::Slider> sliderBau;
    eng::Ref<eng::Image> imageSampah;
    eng::Ref<eng::Image> imageBau;
    std::vector<std::string> colorImage;  // icon pictures: 0 from 75 %, 1 from 50 %, 2 from 25 %, 3 below
    eng::Ref<LevelPemain> levelPemain;
    bool first = false;
    float persenSampah = 0.0f;
    float persenBau = 0.0f;
    eng::Ref<eng::SceneObject> particleSystemBau;

    void UpdateSampah(int value, bool increase);
    void UpdateBau(int value, bool increase) override;
    void SetData();
    std::string ChangeSprite(float percent) const;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    // Adds `value` to `progress` up to the gauge's top, with the reward; at the top, no reward.
    void naik(float& progress, float value, const eng::Ref<eng::Slider>& slider, float cap);
};

}  // namespace lapak
