/*
 * Exposes a canvas's reference size and sort order as named fields.
 */
#include "engine/ui/Canvas.h"

namespace eng {

void Canvas::describe(Fields& f) {
    f.value("size", size);
    f.value("sortOrder", sortOrder);
}

}  // namespace eng
