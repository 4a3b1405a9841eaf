/*
 * Lists the volume's tint and vignette with their 0..1 ranges.
 */
#include "engine/render/PostProcess.h"

namespace eng {

void PostProcessVolume::describe(Fields& f) {
    f.value("tint", tint).range(0.0, 1.0);
    f.value("vignette", vignette).range(0.0, 1.0);
}

}  // namespace eng
