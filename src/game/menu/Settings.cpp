/*
 * Ties the settings widgets to the GameVariable record in both directions. onStart loads the
 * record into the widgets, then binds their change events to MerubahValue, which reads the widgets
 * back, refreshes the labels and applies the screen effect and the volume. From then on the
 * widgets are the source: a value written to the record elsewhere is overwritten at the next
 * change. Opening and closing the panel goes through platformManager.
 */
#include "game/menu/Settings.h"

#include <cmath>
#include <cstdio>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/menu/MainMenu.h"
#include "game/menu/NavigasiPanel.h"

namespace lapak {

std::string Settings::persen(float value, float max) {
    // A maximum of zero or less gives 0 instead of a division by it. For 1 out of 8 the quotient
    // is 12.5, which std::round takes to 13, so the text is "13%"; 0.05 out of 1 is padded to
    // "05%".
    const double p = max > 0.0f ? std::round(static_cast<double>(value) / max * 100.0) : 0.0;
    char buf[32];
    // A NaN or infinite value would print as a word, so it is shown as "00%".
    std::snprintf(buf, sizeof buf, "%02.0f%%", std::isfinite(p) ? p : 0.0);
    return buf;
}

// Loading comes before the listeners are added, and without notifying: MerubahValue copies all the
// widgets at once, so a call halfway through would overwrite settings not loaded yet with what
// their widgets held before.
void Settings::onStart() {
    GameVariable* gv = gameVariable.get();
    if (gv) {
        // The sliders clamp what a save brought; the first MerubahValue writes it back.
        if (sliderSave) sliderSave->setValueWithoutNotify(gv->waktuSave);
        if (sliderSensitivitas) {
            sliderSensitivitas->setValueWithoutNotify(gv->sensitivitas);
            if (sliderSensitivitas->value() > sliderSensitivitas->maxValue())
                sliderSensitivitas->setValueWithoutNotify(sliderSensitivitas->maxValue());
        }
        if (sliderMusik) sliderMusik->setValueWithoutNotify(gv->musik);
        if (sliderFx) sliderFx->setValueWithoutNotify(gv->fx);
        // A grafik other than 0, 1 or 2 leaves all three toggles off.
        if (toggleLow) toggleLow->setIsOnWithoutNotify(gv->grafik == 0);
        if (toggleMed) toggleMed->setIsOnWithoutNotify(gv->grafik == 1);
        if (toggleHigh) toggleHigh->setIsOnWithoutNotify(gv->grafik == 2);
        if (sliderRender) sliderRender->setValueWithoutNotify(gv->renderScale);
        if (togglePostProccess) togglePostProccess->setIsOnWithoutNotify(gv->postProcess);
    }
    // The handlers ignore the value they are given, as MerubahValue reads the widgets themselves.
    for (eng::Slider* s : {sliderSensitivitas.get(), sliderMusik.get(), sliderFx.get(), sliderSave.get(), sliderRender.get()})
        if (s) s->onValueChanged.add(*this, [this](float) { MerubahValue(); });
    for (eng::Toggle* t : {toggleLow.get(), toggleMed.get(), toggleHigh.get(), togglePostProccess.get()})
        if (t) t->onValueChanged.add(*this, [this](bool) { MerubahValue(); });
    if (buttonTutup) buttonTutup->onClick.add(*this, [this] {
        if (platformManager) platformManager->TutupUi();
    });
    if (buttonKeluar) buttonKeluar->onClick.add(*this, [this] { ExitGame(); });
    // Loading was silent, so this one call by hand fills in the labels and applies the screen
    // effect and volume at the start.
    MerubahValue();
    GantiNav(0);
}

void Settings::onUpdate() {
    const eng::Input& in = scene().input();
    if (!in.keyDown("Escape") && !in.buttonDown("Setting")) return;
    // Without a mainMenu there is no stage to wait for, and the key opens the panel right away.
    if (mainMenu && mainMenu->tahap() != MainMenu::Tahap::Main) return;
    Buka();
}

void Settings::Buka() {
    if (platformManager) platformManager->BukaUi(panelUi.get());
}

// Only asks the scene to quit; nothing is saved here.
void Settings::ExitGame() {
    eng::devlog().info("settings: the player quit the game");
    scene().requestQuit();
}

void Settings::GantiNav(int index) { gantiNav(listImageButtonNav, content, index, colorNormal, colorSelected); }

// Copies the whole panel, not just the widget that changed. A widget that is not set leaves its
// field in the record as it was, and without a record nothing happens, labels included.
void Settings::MerubahValue() {
    GameVariable* gv = gameVariable.get();
    if (!gv) return;
    if (sliderSensitivitas) gv->sensitivitas = sliderSensitivitas->value();
    if (sliderMusik) gv->musik = sliderMusik->value();
    if (sliderFx) gv->fx = sliderFx->value();
    if (sliderSave) gv->waktuSave = sliderSave->value();
    // The lowest quality wins if several toggles are on. With none on, grafik keeps its value, so
    // a moment between two choices does no harm.
    if (toggleLow && toggleLow->isOn()) gv->grafik = 0;
    else if (toggleMed && toggleMed->isOn()) gv->grafik = 1;
    else if (toggleHigh && toggleHigh->isOn()) gv->grafik = 2;
    if (sliderRender) gv->renderScale = sliderRender->value();
    if (togglePostProccess) gv->postProcess = togglePostProccess->isOn();

    auto label = [](eng::Text* t, const eng::Slider* s) {
        if (t && s) t->text = persen(s->value(), s->maxValue());
    };
    label(textSensitivitas.get(), sliderSensitivitas.get());
    label(textMusik.get(), sliderMusik.get());
    label(textFx.get(), sliderFx.get());
    label(textRenderScale.get(), sliderRender.get());
    // The save interval is shown in seconds, not as a percentage: 90 gives "90 detik".
    if (textSave && sliderSave) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f detik", static_cast<double>(sliderSave->value()));
        textSave->text = buf;
    }
    // The window draws at `grafik` and `renderScale` from the record each frame.
    if (postProcess) postProcess->setActive(gv->postProcess);
    // Comes after musik and fx are stored, since the mixer takes its volumes from the record.
    if (audioManager) audioManager->UpdateVolume();
}

// The names are separate strings, so renaming a member does not rename its entry here.
void Settings::describe(eng::Fields& f) {
    f.value("colorNormal", colorNormal).runtime();
    f.value("colorSelected", colorSelected).runtime();
    f.value("listImageButtonNav", listImageButtonNav).runtime();
    f.value("content", content).runtime();
    f.wired("gameVariable", gameVariable);
    f.wired("audioManager", audioManager);
    f.wired("platformManager", platformManager);
    f.wired("panelUi", panelUi);
    f.wired("sliderSensitivitas", sliderSensitivitas);
    f.wired("sliderMusik", sliderMusik);
    f.wired("sliderFx", sliderFx);
    f.wired("sliderSave", sliderSave);
    f.wired("toggleLow", toggleLow);
    f.wired("toggleMed", toggleMed);
    f.wired("toggleHigh", toggleHigh);
    f.value("toggleGroup", toggleGroup).runtime();
    f.wired("sliderRender", sliderRender);
    f.wired("togglePostProccess", togglePostProccess);
    f.wired("textSensitivitas", textSensitivitas);
    f.wired("textMusik", textMusik);
    f.wired("textFx", textFx);
    f.wired("textSave", textSave);
    f.wired("textRenderScale", textRenderScale);
    f.value("postProcess", postProcess).runtime();
    f.value("buttonTutup", buttonTutup).runtime();
    f.value("buttonKeluar", buttonKeluar).runtime();
    f.value("mainMenu", mainMenu).runtime();
    f.op("Buka", this, &Settings::Buka);
    f.op("ExitGame", this, &Settings::ExitGame);
    f.op("GantiNav", this, &Settings::GantiNav);
    f.op("MerubahValue", this, &Settings::MerubahValue);
}

}  // namespace lapak
