#include "game/apps/BankAbc.h"

#include <algorithm>
#include <cmath>

#include "engine/Inspect.h"

namespace lapak {

void BankAbc::onStart() {
    if (buttonWd) buttonWd->onClick.add(*this, [this] { Wd(); });
    if (sliderWd) sliderWd->onValueChanged.add(*this, [this](float v) { ChangeAmount(v); });
    SetData();
}

float BankAbc::saldo() const {
    const float s = gameVariable ? gameVariable->saldoBank : 0.0f;
    return std::isfinite(s) && s > 0.0f ? s : 0.0f;
}

void BankAbc::Interact() {
    // The interact key again while the counter is up keeps the amount being chosen.
    if (panelBank && panelBank->activeSelf()) return;
    SetData();
    if (platformManager) platformManager->BukaUi(panelBank.get());
}

void BankAbc::SetData() {
    if (textSaldo && gameVariable)
        textSaldo->text = "saldo kamu :" + gameVariable->warnaUang + UangConverter::ConvertUang(gameVariable->saldoBank);
    if (textAmountWd) textAmountWd->text = "0 Rz";
    // The amount goes back to 0 with the slider, whether or not the slider had moved.
    nominalWd = 0.0f;
    if (sliderWd) {
        sliderWd->setRange(0.0f, saldo());
        sliderWd->setValueWithoutNotify(0.0f);
    }
}

void BankAbc::ChangeAmount(float value) {
    // The slider never goes below 0; a script may pass anything. Nothing that is no amount is
    // kept: NaN and negatives become 0. Above the balance is kept, and refused by Wd.
    nominalWd = std::isnan(value) || value < 0.0f ? 0.0f : value;
    if (textAmountWd) textAmountWd->text = UangConverter::ConvertUang(nominalWd);
}

void BankAbc::Wd() {
    if (!gameVariable) return;
    const float s = saldo();
    if (s <= 0.0f) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("saldo kamu 0");
        return;
    }
    // nominalWd may have been written directly: read it as ChangeAmount would have kept it.
    const float nominal = std::isnan(nominalWd) || nominalWd < 0.0f ? 0.0f : nominalWd;
    if (s < nominal) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("saldo kurang dari nominal wd");
        return;
    }
    if (TutorialStep* step = tutorial13.get()) step->Complete();
    if (uang) uang->TambahUang(nominal);
    // Exactly the amount paid comes off; with nominal <= s the float difference is never below
    // 0, and the whole balance leaves exactly 0.
    gameVariable->saldoBank = nominal == s ? 0.0f : std::max(0.0f, s - nominal);
    if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("saldo berhasil di cairkan");
    SetData();
}

void BankAbc::describe(eng::Fields& f) {
    f.value("tutorial13", tutorial13);
    f.wired("uang", uang);
    f.wired("gameVariable", gameVariable);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.value("uangConverter", uangConverter);
    f.wired("platformManager", platformManager);
    f.value("panelBank", panelBank);
    f.value("textSaldo", textSaldo);
    f.value("textAmountWd", textAmountWd);
    f.value("sliderWd", sliderWd);
    f.value("buttonWd", buttonWd);
    f.value("nominalWd", nominalWd).runtime();
    f.op("Interact", this, &BankAbc::Interact);
    f.op("SetData", this, &BankAbc::SetData);
    f.op("ChangeAmount", this, &BankAbc::ChangeAmount);
    f.op("Wd", this, &BankAbc::Wd);
}

}  // namespace lapak
