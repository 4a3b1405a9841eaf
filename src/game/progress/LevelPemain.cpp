/*
 * Adds experience to the running total in the state record and lets the level slider judge it: the
 * total is written to the slider, and the slider's value and maximum then supply the texts and
 * decide the level-up. SetLevel gives the slider the current level's threshold as its range, so it
 * has to run before UpdateProgress can compare against that threshold; onStart and each level-up
 * see to this. Once the level reaches kLevelMax, no more experience is added.
 */
#include "game/progress/LevelPemain.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"

namespace lapak {

LevelPemain* LevelPemain::Instance = nullptr;

void LevelPemain::onCreate() { eng::claimSingle(Instance, this); }
void LevelPemain::onStart() { SetLevel(); }
void LevelPemain::onDestroy() { eng::releaseSingle(Instance, this); }

std::string LevelPemain::persen(float value, float max) {
    // A bar of no length counts as full rather than dividing by zero.
    const double percent = max > 0.0f ? static_cast<double>(value) * 100.0 / max : 100.0;
    char buf[32];
    // Rounded before printing because printf's own rounding would normally take an exact half to
    // the even digit: 30 of 240 is 12.5, shown as 13% rather than 12%.
    std::snprintf(buf, sizeof buf, "%02.0f%%", std::round(percent));
    return buf;
}

std::string LevelPemain::progress(float value, float max) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f/%.0f", std::nearbyint(value), std::nearbyint(max));
    return buf;
}

void LevelPemain::showMaxLevel() {
    if (textLevel) textLevel->text = "max level";
    if (textPersen) textPersen->text.clear();
}

void LevelPemain::UpdateProgress(float value) {
    if (!gameVariable) return;
    // Level 4 is the last that still gains; from level 5 on the call ends here, before the total
    // is touched.
    if (gameVariable->levelPemain > kLevelMax - 1) {
        showMaxLevel();
        if (textProgress) textProgress->text.clear();
        return;
    }
    // With the crown a gain of 10 adds 20. The total grows even without a slider, but the level
    // can't rise then, since the threshold is read from the slider.
    gameVariable->progressLevel += gameVariable->crown ? 2.0f * value : value;
    if (!sliderLevel) return;
    sliderLevel->setValue(gameVariable->progressLevel);
    const float v = sliderLevel->value(), m = sliderLevel->maxValue();
    if (textPersen) textPersen->text = persen(v, m);
    if (textProgress) textProgress->text = progress(v, m);
    if (v < m) return;

    // The total is not reduced on a level-up: 110 reached against a threshold of 100 carries on as
    // 110/250 if the next threshold is 250.
    gameVariable->levelPemain += 1;
    if (audioManager) audioManager->PlayFx("levelup");
    if (textLevelup) textLevelup->text = std::to_string(gameVariable->levelPemain);
    if (platformManager && panelNaikLevel) platformManager->BukaUi(panelNaikLevel.get());
    SetLevel();
}

void LevelPemain::SetLevel() {
    if (!gameVariable) return;
    const int level = gameVariable->levelPemain;
    if (level > kLevelMax - 1) {
        showMaxLevel();
        return;
    }
    if (level < 0 || static_cast<std::size_t>(level) >= listBatasLevel.size()) {
        // A gap in the designer's table: leave the bar as it is rather than read past it.
        eng::devlog().error("LevelPemain: listBatasLevel has no threshold for level " + std::to_string(level));
        return;
    }
    if (sliderLevel) {
        // The range goes in before the value, so the total is placed against this level's
        // threshold and not the previous one.
        sliderLevel->setRange(0.0f, listBatasLevel[static_cast<std::size_t>(level)]);
        sliderLevel->setValue(gameVariable->progressLevel);
    }
    if (textLevel) textLevel->text = "LEVEL " + std::to_string(level);
    if (!sliderLevel) return;
    const float v = sliderLevel->value(), m = sliderLevel->maxValue();
    if (textProgress) textProgress->text = progress(v, m);
    // Zero is written out by hand because persen pads to two digits and would give 00%.
    if (textPersen) textPersen->text = v == 0.0f ? "0%" : persen(v, m);
}

void LevelPemain::describe(eng::Fields& f) {
    f.wired("audioManager", audioManager);
    f.wired("gameVariable", gameVariable);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.value("sliderLevel", sliderLevel);
    f.value("textLevel", textLevel);
    f.value("textPersen", textPersen);
    f.value("textProgress", textProgress);
    f.value("panelNaikLevel", panelNaikLevel);
    f.value("textLevelup", textLevelup);
    f.wired("platformManager", platformManager);
    f.value("listBatasLevel", listBatasLevel);
    f.op("UpdateProgress", this, &LevelPemain::UpdateProgress);
    f.op("SetLevel", this, &LevelPemain::SetLevel);
}

}  // namespace lapak
