/*
 * The two gauge values live in gameVariable, where a higher number means a cleaner or fresher
 * shop. UpdateSampah and UpdateBau change one value and end in SetData, which redraws both
 * sliders, percentages and icons. The percentages are refreshed only there, so the warnings and
 * the smell inside an update are decided on the state before that change. onStart runs SetData
 * first, so the percentages are filled in from the record when play begins.
 */
#include "game/shop/SampahDanBau.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Particles.h"

namespace lapak {

SampahDanBau* SampahDanBau::Instance = nullptr;

void SampahDanBau::onCreate() { eng::claimSingle(Instance, this); }
void SampahDanBau::onDestroy() { eng::releaseSingle(Instance, this); }

void SampahDanBau::onStart() {
    SetData();
    invoke("First", kFirstSeconds, [this] { first = true; });
}

void SampahDanBau::naik(float& progress, float value, const eng::Ref<eng::Slider>& slider, float cap) {
    // The slider's maximum takes precedence over cap, and SetData is what copies the record's
    // maximum into the slider. After maxSampah or maxBau changes, SetData has to run before this
    // limit follows.
    const float top = slider ? slider->maxValue() : cap;
    // With a top of 10, a step of 1 from 9 lands on 10 and is rewarded; the same step from 10
    // would make 11, so the value stays at 10 and nothing is paid. The reward and the cost are per
    // call, whatever the size of value.
    if (progress + value <= top) {
        progress += value;
        if (levelPemain) levelPemain->UpdateProgress(kRewardExp);
        if (makanDanMinum) {
            makanDanMinum->UpdateMakanan(kCostMakan, false);
            makanDanMinum->UpdateMinuman(kCostMinum, false);
        }
    } else {
        progress = top;
    }
}

void SampahDanBau::UpdateSampah(int value, bool increase) {
    if (!gameVariable) return;
    float& bersih = gameVariable->progressSampah;
    if (increase) {
        naik(bersih, static_cast<float>(value), sliderSampah, gameVariable->maxSampah);
    } else {
        // The value stops at zero. With a maximum of 100, the step from 6 to 5 is silent because
        // persenSampah still reads 6; the step from 5 to 4 warns.
        bersih = std::max(bersih - static_cast<float>(value), 0.0f);
        // The percentage as last drawn, before this piece.
        if (first && persenSampah <= 5.0f && pemberitahuanSistem) pemberitahuanSistem->SendNotif("toko kamu kotor");
    }
    SetData();
}

void SampahDanBau::UpdateBau(int value, bool increase) {
    if (!gameVariable) return;
    float& segar = gameVariable->progressBau;
    if (increase) {
        naik(segar, static_cast<float>(value), sliderBau, gameVariable->maxBau);
        // The smell starts at 30 % or less and clears at 80 % or more, so a value wavering around
        // one edge does not switch it on and off. As persenBau is the earlier reading, with a
        // maximum of 100 a rise from 79 to 80 keeps the smell and the next rise removes it.
        if (particleSystemBau && persenBau >= 80.0f) {
            scene().destroy(*particleSystemBau);
            particleSystemBau = nullptr;
        }
    } else {
        segar = std::max(segar - static_cast<float>(value), 0.0f);
        // particleSystemBau doubles as the sign that the smell is out: while it is set, neither
        // the notice nor a second effect comes.
        if (persenBau <= 30.0f && !particleSystemBau) {
            if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("toko kamu bau");
            if (prefabPartikelBau.empty()) {
                eng::devlog().warn("SampahDanBau: no smell effect template; the shop smells unseen");
            } else if (eng::SceneObject* fx = scene().instantiate(prefabPartikelBau, tempatBau.get())) {
                fx->transform.localPosition = glm::vec3(0.0f);
                for (eng::ParticleSystem* p : fx->getAllInChildren<eng::ParticleSystem>(true)) p->play();
                particleSystemBau = fx;
            }
        }
    }
    SetData();
}

namespace {
// Times 100 first, so 3 of 10 is exactly 30 and the 30 % and 80 % edges hold as they read.
float persen(float value, float max) { return max != 0.0f ? value * 100.0f / max : 0.0f; }
}  // namespace

void SampahDanBau::SetData() {
    if (!gameVariable) return;
    if (sliderSampah) {
        // The range goes in before the value, and the percentage is read back from the slider, so
        // the icon agrees with the bar as drawn.
        sliderSampah->setRange(sliderSampah->minValue(), gameVariable->maxSampah);
        sliderSampah->setValueWithoutNotify(gameVariable->progressSampah);
        persenSampah = persen(sliderSampah->value(), sliderSampah->maxValue());
    } else {
        persenSampah = persen(gameVariable->progressSampah, gameVariable->maxSampah);
    }
    if (sliderBau) {
        sliderBau->setRange(sliderBau->minValue(), gameVariable->maxBau);
        sliderBau->setValueWithoutNotify(gameVariable->progressBau);
        persenBau = persen(sliderBau->value(), sliderBau->maxValue());
    } else {
        persenBau = persen(gameVariable->progressBau, gameVariable->maxBau);
    }
    if (imageSampah) imageSampah->sprite = ChangeSprite(persenSampah);
    if (imageBau) imageBau->sprite = ChangeSprite(persenBau);
}

std::string SampahDanBau::ChangeSprite(float percent) const {
    // The lower edge belongs to the better band: 75 gives 0, 74.9 gives 1, 25 gives 2 and 24.9
    // gives 3. A colorImage with fewer than four pictures yields an empty name for the missing
    // bands instead of a read past its end.
    const std::size_t band = percent >= 75.0f ? 0 : percent >= 50.0f ? 1 : percent >= 25.0f ? 2 : 3;
    return band < colorImage.size() ? colorImage[band] : std::string();
}

void SampahDanBau::describe(eng::Fields& f) {
    f.value("prefabPartikelBau", prefabPartikelBau);
    f.value("tempatBau", tempatBau);
    f.wired("makanDanMinum", makanDanMinum);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("gameVariable", gameVariable);
    f.wired("sliderSampah", sliderSampah);
    f.wired("sliderBau", sliderBau);
    f.wired("imageSampah", imageSampah);
    f.wired("imageBau", imageBau);
    f.value("colorImage", colorImage);
    f.wired("levelPemain", levelPemain);
    f.value("first", first).runtime();
    f.value("persenSampah", persenSampah).runtime();
    f.value("persenBau", persenBau).runtime();
    f.value("particleSystemBau", particleSystemBau).runtime();
    f.op("UpdateSampah", this, &SampahDanBau::UpdateSampah);
    f.op("UpdateBau", this, &SampahDanBau::UpdateBau);
    f.op("SetData", this, &SampahDanBau::SetData);
}

}  // namespace lapak
