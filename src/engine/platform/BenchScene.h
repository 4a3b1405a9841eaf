// The world of `--bench-scene triangles`: 20,000 lit triangles in front of a camera, to
// measure the renderer apart from the game's own scene.
#pragma once

#include <cstddef>

namespace eng {

class Scene;

constexpr std::size_t kBenchTriangles = 20000;
void buildTriangleBench(Scene& scene);
// Triangles of every active, non-sky mesh renderer.
std::size_t sceneTriangles(Scene& scene);

}  // namespace eng
