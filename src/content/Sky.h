// The sky and the sun the clock drives: four sky looks by hour band and one directional light.
#pragma once

#include "engine/render/Material.h"

namespace eng {
class Scene;
class MeshRenderer;
class Light;
}  // namespace eng

namespace lapak {

struct Sky {
    eng::MeshRenderer* renderer = nullptr;
    eng::Light* sun = nullptr;
    eng::MaterialPtr pagi, siang, sore, malam;
};

// Root objects "Langit" (the sky renderer) and "Matahari" (the sun).
Sky buildSky(eng::Scene& scene);

}  // namespace lapak
