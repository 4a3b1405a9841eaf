// The player's food and drink levels and their two HUD gauges with a coloured icon each. The
// levels only move when something tiring happens or the player eats; food running out faints.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"

namespace lapak {

class Puskesmas;

class MakanDanMinum final : public eng::Component {
    ENG_COMPONENT(MakanDanMinum)
public:
    eng::Ref<eng::Component> levelPemain;
    eng::Ref<eng::Component> pemberitahuanSistem;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<Puskesmas> puskesmas;
    eng::Ref<eng::Slider> sliderMakanan;
    eng::Ref<eng::Slider> sliderMinuman;
    eng::Ref<eng::Image> imageMakanan;
    eng::Ref<eng::Image> imageMinuman;
    std::vector<std::string> colorImage;  // icon pictures: 0 full, 1 good, 2 low, 3 critical
    float persenMakanan = 0.0f;
    float persenMinuman = 0.0f;
    static MakanDanMinum* instance;

    void UpdateMakanan(float value, bool bertambah);
    void UpdateMinuman(float value, bool bertambah);
    void SetData();
    std::string ChangeSprite(float percent) const;
    static float Persen(const eng::Slider& slider);
    void BeliMakan(float value) { UpdateMakanan(value, true); }
    void BeliMinum(float value) { UpdateMinuman(value, true); }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    float maxOf(const eng::Ref<eng::Slider>& slider, float cap) const;
};

}  // namespace lapak
