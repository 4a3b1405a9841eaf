/*
 * Fills a scene with a fixed view for timing the renderer, and counts the triangles a scene holds.
 * The builder creates a camera, a light, a sky, a ground and a grid of balls, and flushes the
 * created objects once they all have their components. The counter goes through the mesh
 * renderers, so its result can be compared with kBenchTriangles.
 */
#include "engine/platform/BenchScene.h"

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace eng {

void buildTriangleBench(Scene& scene) {
    auto& cam = scene.create("BenchCamera");
    cam.add<Camera>();
    cam.transform.localPosition = {0.0f, 9.0f, 22.0f};
    cam.transform.lookAt({0.0f, 0.0f, 0.0f});

    auto& sun = scene.create("BenchSun");
    sun.add<Light>().intensity = 1.0f;
    sun.transform.setEulerAngles({-50.0f, 30.0f, 0.0f});

    auto& sky = scene.create("BenchSky");
    auto& skyR = sky.add<MeshRenderer>();
    skyR.isSky = true;
    auto look = makeMaterial("bench-sky", {0.4f, 0.62f, 0.92f, 1.0f});
    look->horizon = {0.85f, 0.88f, 0.92f, 1.0f};
    look->ambient = {0.4f, 0.44f, 0.5f, 1.0f};
    look->fogDensity = 0.01f;
    skyR.materials = {look};

    // 99 spheres of 200 triangles and a ground of 200: 20,000 in all.
    auto ball = prim::share(prim::sphere(0.8f, 10, 11));
    auto& ground = scene.create("BenchGround");
    auto& g = ground.add<MeshRenderer>();
    g.mesh = prim::share(prim::plane({40.0f, 40.0f}, glm::vec4(1.0f), {8, 8}, 10));
    g.materials = {makeMaterial("bench-ground", {0.5f, 0.62f, 0.4f, 1.0f})};
    g.materials[0]->texture = "grass";
    // i % 11 picks the column and i / 11 the row, 2.2 apart and centred on the origin: ball 0 is
    // at x -11, z -8.8 and ball 98 at x 11, z 8.8. The height equals the radius, so the balls
    // touch y = 0.
    for (int i = 0; i < 99; ++i) {
        auto& o = scene.create("BenchBall");
        o.transform.localPosition = {static_cast<float>(i % 11 - 5) * 2.2f, 0.8f, static_cast<float>(i / 11 - 4) * 2.2f};
        auto& r = o.add<MeshRenderer>();
        r.mesh = ball;
        const float t = static_cast<float>(i) / 98.0f;
        r.materials = {makeMaterial("bench-ball", {0.9f - 0.5f * t, 0.4f + 0.4f * t, 0.3f + 0.5f * (1 - t), 1.0f})};
        if (i % 3 == 0) r.materials[0]->texture = "checker";
    }
    scene.flushCreated();
}

// A shared mesh counts once per renderer, so the 99 balls add their one mesh 99 times.
std::size_t sceneTriangles(Scene& scene) {
    std::size_t n = 0;
    for (const MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>())
        if (!r->isSky && r->mesh) n += r->mesh->triangleCount();
    return n;
}

}  // namespace eng
