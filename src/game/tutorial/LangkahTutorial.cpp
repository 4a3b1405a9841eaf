/*
 * Describes the same fields as the base step, adding none.
 */
#include "game/tutorial/LangkahTutorial.h"

namespace lapak {

void LangkahTutorial::describe(eng::Fields& f) { TutorialStep::describe(f); }

}  // namespace lapak
