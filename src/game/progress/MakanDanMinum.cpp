/*
 * Changes the food and drink amounts in the state record, then calls SetData to redraw from them:
 * the record holds the amounts, while the slider positions, percentages and icons are derived from
 * it. Food also drives Puskesmas, since reaching zero calls Pingsan; drink has no such link. The
 * faint in turn comes back through UpdateMakanan and UpdateMinuman to refill both.
 */
#include "game/progress/MakanDanMinum.h"

#include <algorithm>

#include "engine/Inspect.h"
#include "game/progress/Puskesmas.h"

namespace lapak {

MakanDanMinum* MakanDanMinum::instance = nullptr;

void MakanDanMinum::onCreate() { eng::claimSingle(instance, this); }
void MakanDanMinum::onStart() { SetData(); }
void MakanDanMinum::onDestroy() { eng::releaseSingle(instance, this); }

// The gauge's maximum is the cap; without a gauge the record's cap stands in.
float MakanDanMinum::maxOf(const eng::Ref<eng::Slider>& slider, float cap) const {
    return slider ? slider->maxValue() : cap;
}

// The flag picks the direction: true adds up to the gauge's maximum, false subtracts down to zero.
// Taking 20 or 30 from 20 both store 0 and call Pingsan; further losses at zero call it again,
// which Pingsan ignores while a faint is running.
void MakanDanMinum::UpdateMakanan(float value, bool bertambah) {
    if (!gameVariable) return;
    float& food = gameVariable->progressMakanan;
    if (bertambah) {
        food = std::min(food + value, maxOf(sliderMakanan, gameVariable->maxMakan));
        if (puskesmas) puskesmas->BatalPingsan();
    } else if (food - value > 0.0f) {
        food -= value;
    } else {
        food = 0.0f;
        if (puskesmas) puskesmas->Pingsan();
    }
    SetData();
}

// Held between zero and the maximum like food, but running dry only empties the gauge: 5 less 8
// stores 0.
void MakanDanMinum::UpdateMinuman(float value, bool bertambah) {
    if (!gameVariable) return;
    float& drink = gameVariable->progressMinuman;
    if (bertambah)
        drink = std::min(drink + value, maxOf(sliderMinuman, gameVariable->maxMinum));
    else
        drink = std::max(drink - value, 0.0f);
    SetData();
}

void MakanDanMinum::SetData() {
    if (!gameVariable) return;
    if (sliderMakanan) {
        // The record's cap becomes the slider's maximum here, which is how a raised maxMakan
        // reaches both the gauge and the limit maxOf gives to UpdateMakanan.
        sliderMakanan->setRange(sliderMakanan->minValue(), gameVariable->maxMakan);
        sliderMakanan->setValueWithoutNotify(gameVariable->progressMakanan);
        persenMakanan = Persen(*sliderMakanan);
    }
    if (sliderMinuman) {
        sliderMinuman->setRange(sliderMinuman->minValue(), gameVariable->maxMinum);
        sliderMinuman->setValueWithoutNotify(gameVariable->progressMinuman);
        persenMinuman = Persen(*sliderMinuman);
    }
    // Without a slider the percentage keeps its last value, 0 at first, so the icon then comes
    // from the lowest band.
    if (imageMakanan) imageMakanan->sprite = ChangeSprite(persenMakanan);
    if (imageMinuman) imageMinuman->sprite = ChangeSprite(persenMinuman);
}

std::string MakanDanMinum::ChangeSprite(float percent) const {
    // Each band includes its lower edge: 75 gives 0, 74.9 gives 1, 25 gives 2 and anything below
    // gives 3. A list too short for the band yields an empty name.
    const std::size_t band = percent >= 75.0f ? 0 : percent >= 50.0f ? 1 : percent >= 25.0f ? 2 : 3;
    return band < colorImage.size() ? colorImage[band] : std::string();
}

// Measured against the maximum alone, so 30 of 120 gives 25; a maximum of zero gives 0 instead of
// dividing by it.
float MakanDanMinum::Persen(const eng::Slider& slider) {
    return slider.maxValue() != 0.0f ? slider.value() / slider.maxValue() * 100.0f : 0.0f;
}

void MakanDanMinum::describe(eng::Fields& f) {
    f.wired("levelPemain", levelPemain);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("gameVariable", gameVariable);
    f.value("puskesmas", puskesmas);
    f.value("sliderMakanan", sliderMakanan);
    f.value("sliderMinuman", sliderMinuman);
    f.value("imageMakanan", imageMakanan);
    f.value("imageMinuman", imageMinuman);
    f.value("colorImage", colorImage);
    f.value("persenMakanan", persenMakanan);
    f.value("persenMinuman", persenMinuman);
    f.op("UpdateMakanan", this, &MakanDanMinum::UpdateMakanan);
    f.op("UpdateMinuman", this, &MakanDanMinum::UpdateMinuman);
    f.op("SetData", this, &MakanDanMinum::SetData);
    f.op("ChangeSprite", this, &MakanDanMinum::ChangeSprite);
    f.op("BeliMakan", this, &MakanDanMinum::BeliMakan);
    f.op("BeliMinum", this, &MakanDanMinum::BeliMinum);
}

}  // namespace lapak
