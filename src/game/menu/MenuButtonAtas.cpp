/*
 * Swaps a folded button, objShow, for an unrolled body, objIsi, by easing imageIsi's fillAmount
 * between 0 and 1 over kDetik seconds. onStart binds the buttons; settings, save and report each
 * end in Close, so the menu folds away once one is used. Parts that are not set are skipped.
 */
#include "game/menu/MenuButtonAtas.h"

#include "engine/Links.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace lapak {

void MenuButtonAtas::onStart() {
    if (buttonShow) buttonShow->onClick.add(*this, [this] { Show(); });
    if (buttonClose) buttonClose->onClick.add(*this, [this] { Close(); });
    if (buttonPengaturan) buttonPengaturan->onClick.add(*this, [this] { BukaPengaturan(); });
    if (buttonReportBug) buttonReportBug->onClick.add(*this, [this] { ReportBug(); });
    if (buttonSave) buttonSave->onClick.add(*this, [this] {
        if (saveSistem) saveSistem->SaveManual();
        Close();
    });
}

void MenuButtonAtas::Show() {
    if (objShow) objShow->setActive(false);
    if (objIsi) objIsi->setActive(true);
    if (imageIsi) {
        // A fold still running drives the same fillAmount, so it is stopped before the unroll
        // starts from 0.
        scene().tweens().killTarget(imageIsi.get());
        imageIsi->fillAmount = 0.0f;
        scene().tweens().fill(*imageIsi, 1.0f, kDetik);
    }
}

void MenuButtonAtas::Close() {
    // With no image to animate, the swap happens at once.
    if (!imageIsi) {
        if (objIsi) objIsi->setActive(false);
        if (objShow) objShow->setActive(true);
        return;
    }
    scene().tweens().killTarget(imageIsi.get());
    // The body stays active until the fill reaches 0, or the fold would not be seen. whileAlive
    // ties the callback to this component, whose members it uses.
    scene().tweens().fill(*imageIsi, 0.0f, kDetik).onComplete(eng::whileAlive(*this, [this] {
        if (objIsi) objIsi->setActive(false);
        if (objShow) objShow->setActive(true);
    }));
}

void MenuButtonAtas::BukaPengaturan() {
    if (platformManager) platformManager->BukaUi(panelPengaturan.get());
    Close();
}

void MenuButtonAtas::ReportBug() {
    eng::links().open(linkLaporan);
    Close();
}

void MenuButtonAtas::describe(eng::Fields& f) {
    f.wired("platformManager", platformManager);
    f.wired("objShow", objShow);
    f.wired("objIsi", objIsi);
    f.wired("imageIsi", imageIsi);
    f.value("buttonShow", buttonShow).runtime();
    f.value("buttonClose", buttonClose).runtime();
    f.wired("buttonPengaturan", buttonPengaturan);
    f.wired("buttonSave", buttonSave);
    f.wired("buttonReportBug", buttonReportBug);
    f.wired("panelPengaturan", panelPengaturan);
    f.value("saveSistem", saveSistem).runtime();
    f.value("linkLaporan", linkLaporan);
    f.op("Show", this, &MenuButtonAtas::Show);
    f.op("Close", this, &MenuButtonAtas::Close);
    f.op("BukaPengaturan", this, &MenuButtonAtas::BukaPengaturan);
    f.op("ReportBug", this, &MenuButtonAtas::ReportBug);
}

}  // namespace lapak
