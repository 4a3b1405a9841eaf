/*
 * Mirrors the auction clock's slider onto the fill after the frame's updates, switching the
 * colours of bar and text together at the threshold.
 */
#include "game/auction/HudLelang.h"

namespace lapak {

void HudLelang::onLateUpdate() {
    if (!slider || !fill) return;
    fill->fillAmount = slider->normalized();
    const bool hampir = slider->value() <= kHampirHabis;
    fill->color = hampir ? colorHampir : colorFill;
    if (textWaktu) textWaktu->color = hampir ? colorHampir : colorText;
}

void HudLelang::describe(eng::Fields& f) {
    f.value("slider", slider);
    f.value("fill", fill);
    f.value("textWaktu", textWaktu);
}

}  // namespace lapak
