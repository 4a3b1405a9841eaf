/*
 * Exposes the object's identity as a runtime field named "id".
 */
#include "engine/save/Saveable.h"

namespace eng {

void Saveable::describe(Fields& f) { f.value("id", id).runtime(); }

}  // namespace eng
