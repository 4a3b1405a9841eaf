// The meshes of the first-person hand and of the three right-hand tools, built from primitives.
// The tools' meshes serve both their hand models and the tools standing in the shop.
#pragma once

#include "engine/render/Mesh.h"

namespace lapak::handmodel {

// A right hand seen from above and behind, palm up, fingers ahead (-Z), the forearm and sleeve
// running back (+Z) out of the view. `grip` curls the fingers round a handle along X.
eng::Mesh hand(bool grip);
// A fist round a handle along Y, with its wrist.
eng::Mesh fist();
// A sweeping broom: grip at the origin, the handle down -Y, the bristles' tips at -kBroomLength.
eng::Mesh broom();
// An aerosol can standing on its base at y = 0, the spout pointing -Z at the top.
eng::Mesh can();
// A baseball bat: grip at the origin, the barrel up +Y, the knob just below.
eng::Mesh bat();
// The can's spout over its base.
inline constexpr float kSpoutHeight = 0.205f;

}  // namespace lapak::handmodel
