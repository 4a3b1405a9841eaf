/*
 * On every late update, copies two sliders' normalized values into their fill images; a pair with
 * either end unset is skipped without affecting the other.
 */
#include "game/progress/HudNeeds.h"

namespace lapak {

void HudNeeds::onLateUpdate() {
    if (sliderMakanan && fillMakanan) fillMakanan->setFill(sliderMakanan->normalized());
    if (sliderMinuman && fillMinuman) fillMinuman->setFill(sliderMinuman->normalized());
}

void HudNeeds::describe(eng::Fields& f) {
    f.value("sliderMakanan", sliderMakanan);
    f.value("sliderMinuman", sliderMinuman);
    f.value("fillMakanan", fillMakanan);
    f.value("fillMinuman", fillMinuman);
}

}  // namespace lapak
