#include "game/auction/TukangLelang.h"

namespace lapak {

void TukangLelang::RotasiTukangLelang(glm::vec3) {}
eng::Routine TukangLelang::ReturnToOriginalRotation() { co_return; }
void TukangLelang::onStart() {}
void TukangLelang::describe(eng::Fields&) {}

}  // namespace lapak
