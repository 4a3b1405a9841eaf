/*
 * Turns a menu click or a script call into a paid meal. onStart binds the buttons to BeliMakan and
 * BeliMinum, and both ask bayar first: only when it returns true do they raise a level and
 * complete the tutorial step, so a refused purchase leaves both levels alone. The balance is read
 * from gameVariable, while the deduction goes through uang.
 */
#include "game/progress/Warteg.h"

#include <cmath>
#include <string>

#include "engine/Inspect.h"
#include "engine/Log.h"

namespace lapak {

namespace {
const char* const kButtonNames[Warteg::kMenuCount] = {"button1", "button2", "button3", "button4", "button5",
                                                      "button6", "button7", "button8", "button9", "button10"};
}

void Warteg::onStart() {
    for (int i = 0; i < kMenuCount; ++i) {
        eng::Button* b = buttons[static_cast<std::size_t>(i)].get();
        if (!b) continue;
        // The entry is copied and captured by value, because the click comes long after this loop
        // has ended. For i = 6 (button7) the copy is {false, 3, 40}, so a click calls BeliMinum(3,
        // 40).
        const Menu m = kMenu[static_cast<std::size_t>(i)];
        b->onClick.add(*this, [this, m] {
            if (m.makanan) BeliMakan(m.harga, m.value);
            else BeliMinum(m.harga, m.value);
        });
    }
}

void Warteg::BukaWarteg() {
    // Asked again while the menu is up (the interact key): it stays as it is.
    if (panelWarteg && panelWarteg->activeSelf()) return;
    if (platformManager) platformManager->BukaUi(panelWarteg.get());
}

bool Warteg::bayar(int harga, float value) {
    if (!gameVariable) return false;
    // The buttons only pass the menu's prices; a script line may pass anything, and a negative
    // price would pay the player for eating.
    if (harga < 0 || !std::isfinite(value) || value < 0.0f) {
        eng::devlog().warn("Warteg: refused a purchase at " + std::to_string(harga) + " for " + eng::formatNumber(value));
        return false;
    }
    // Exact cash is enough: with 5 in hand the dish at 5 can be bought, the one at 10 cannot.
    if (gameVariable->uangPemain >= static_cast<float>(harga)) {
        if (uang) uang->KurangiUang(static_cast<float>(harga));
        return true;
    }
    if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("uang kurang");
    return false;
}

void Warteg::BeliMakan(int harga, float value) {
    if (!bayar(harga, value)) return;
    if (makanDanMinum) makanDanMinum->UpdateMakanan(value, true);
    if (TutorialStep* step = tutorial3.get()) step->Complete();
}

void Warteg::BeliMinum(int harga, float value) {
    if (!bayar(harga, value)) return;
    if (makanDanMinum) makanDanMinum->UpdateMinuman(value, true);
    if (TutorialStep* step = tutorial3.get()) step->Complete();
}

void Warteg::describe(eng::Fields& f) {
    f.value("tutorial3", tutorial3);
    f.wired("platformManager", platformManager);
    f.wired("gameVariable", gameVariable);
    f.wired("uang", uang);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("makanDanMinum", makanDanMinum);
    f.value("panelWarteg", panelWarteg);
    for (int i = 0; i < kMenuCount; ++i) f.value(kButtonNames[i], buttons[static_cast<std::size_t>(i)]);
    f.op("BukaWarteg", this, &Warteg::BukaWarteg);
    f.op("BeliMakan", this, &Warteg::BeliMakan);
    f.op("BeliMinum", this, &Warteg::BeliMinum);
}

}  // namespace lapak
