/*
 * Exposes the ignore flag as a named field through describe.
 */
#include "engine/nav/NavStatic.h"

namespace eng {

void NavStatic::describe(Fields& f) { f.value("ignore", ignore); }

}  // namespace eng
