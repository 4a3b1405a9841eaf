/*
 * Copies the slider's normalized position into the fill image on every late update.
 */
#include "game/progress/HudLevel.h"

namespace lapak {

void HudLevel::onLateUpdate() {
    if (slider && fill) fill->fillAmount = slider->normalized();
}

void HudLevel::describe(eng::Fields& f) {
    f.value("slider", slider);
    f.value("fill", fill);
}

}  // namespace lapak
