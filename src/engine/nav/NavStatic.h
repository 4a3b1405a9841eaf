// Marks an object for the navmesh build: its MeshRenderer's triangles become walkable ground
// or obstacles, or (with `ignore`) its colliders and mesh are left out, as for doors that open
// and walls that come down later.
#pragma once

#include "engine/Component.h"

namespace eng {

class NavStatic final : public Component {
    ENG_COMPONENT(NavStatic)
public:
    bool ignore = false;
    void describe(Fields& f) override;
};

}  // namespace eng
