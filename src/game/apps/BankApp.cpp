/*
 * Writes the bank balance, formatted by UangConverter, into a text once at start and again
 * whenever Refresh is called.
 */
#include "game/apps/BankApp.h"

#include "engine/Inspect.h"

namespace lapak {

void BankApp::Refresh() {
    if (textSaldo && gameVariable) textSaldo->text = UangConverter::ConvertUang(gameVariable->saldoBank);
}

void BankApp::describe(eng::Fields& f) {
    f.value("uangConverter", uangConverter);
    f.wired("gameVariable", gameVariable);
    f.value("textSaldo", textSaldo);
    f.op("Refresh", this, &BankApp::Refresh);
}

}  // namespace lapak
