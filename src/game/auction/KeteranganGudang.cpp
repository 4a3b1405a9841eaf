/*
 * Fills in the warehouse card, lets it grow into view and takes it down again. Whether the card
 * object is active is the only state: Setup does nothing while it is up, so another warehouse's
 * figures appear only after Hide.
 */
#include "game/auction/KeteranganGudang.h"

#include <string>

#include <glm/vec3.hpp>

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/core/UangConverter.h"

namespace lapak {

KeteranganGudang* KeteranganGudang::Instance = nullptr;

namespace {
// Whole hours with one decimal place: 8 reads "8.0".
std::string jamText(int jam) { return std::to_string(jam) + ".0"; }
}  // namespace

void KeteranganGudang::onCreate() { eng::claimSingle(Instance, this); }
void KeteranganGudang::onDestroy() { eng::releaseSingle(Instance, this); }

bool KeteranganGudang::showing() const { return uiGudang && uiGudang->activeSelf(); }

void KeteranganGudang::Setup(int level, int jamA, int jamB, float harga) {
    // The ray asks on every landing; while the card is up it stays as it is.
    if (showing() || !uiGudang) return;
    uiGudang->setActive(true);
    uiGudang->transform.localScale = glm::vec3(0.0f);
    // A scale tween still running on the card would fight the new growth from zero to full size.
    scene().tweens().killTarget(uiGudang.get());
    scene().tweens().scale(*uiGudang, glm::vec3(1.0f), 0.5f);
    if (textLevel) textLevel->text = "Gudang Level " + std::to_string(level);
    if (textJam) textJam->text = "jam lelang : " + jamText(jamA) + "-" + jamText(jamB);
    if (textHarga) textHarga->text = UangConverter::ConvertUang(harga);
}

void KeteranganGudang::Hide() {
    if (!showing()) return;
    // Stopped first, so that no tween goes on scaling a hidden card.
    scene().tweens().killTarget(uiGudang.get());
    uiGudang->setActive(false);
}

void KeteranganGudang::describe(eng::Fields& f) {
    f.value("uiGudang", uiGudang);
    f.value("textLevel", textLevel);
    f.value("textJam", textJam);
    f.value("textHarga", textHarga);
    f.op("Setup", this, &KeteranganGudang::Setup);
    f.op("Hide", this, &KeteranganGudang::Hide);
}

}  // namespace lapak
