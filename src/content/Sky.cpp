/*
 * Makes the four sky materials, the sky's renderer and the directional light, and returns them in
 * one Sky. The renderer starts on the morning look; the other three are only held in the struct,
 * ready to be swapped in.
 */
#include "content/Sky.h"

#include <string>

#include "engine/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace lapak {

namespace {
// The zenith goes in as the material's base colour, and unlit keeps the scene's lights from
// shading it. Ambient and fog travel with the look, so changing the material changes them
// together.
eng::MaterialPtr skyLook(const std::string& name, glm::vec3 zenith, glm::vec3 horizon, glm::vec3 ambient, float fog) {
    auto m = eng::makeMaterial(name, glm::vec4(zenith, 1.0f));
    m->unlit = true;
    m->horizon = glm::vec4(horizon, 1.0f);
    m->ambient = glm::vec4(ambient, 1.0f);
    m->fogDensity = fog;
    return m;
}
}  // namespace

// The renderer and sun pointers refer to components the scene's objects hold, so don't use them
// after those objects are gone.
Sky buildSky(eng::Scene& scene) {
    Sky sky;
    // Morning haze, a clear midday, a warm dusk and a deep blue night with thicker fog.
    sky.pagi = skyLook("pagi", {0.52f, 0.70f, 0.90f}, {1.00f, 0.80f, 0.62f}, {0.56f, 0.53f, 0.52f}, 0.012f);
    sky.siang = skyLook("siang", {0.30f, 0.58f, 0.95f}, {0.76f, 0.87f, 0.98f}, {0.64f, 0.66f, 0.70f}, 0.006f);
    sky.sore = skyLook("sore", {0.40f, 0.33f, 0.60f}, {1.00f, 0.54f, 0.28f}, {0.50f, 0.40f, 0.38f}, 0.010f);
    sky.malam = skyLook("malam", {0.02f, 0.04f, 0.12f}, {0.09f, 0.11f, 0.24f}, {0.09f, 0.11f, 0.19f}, 0.018f);

    auto& langit = scene.create("Langit");
    auto& renderer = langit.add<eng::MeshRenderer>();
    renderer.isSky = true;
    renderer.castShadows = false;
    renderer.materials = {sky.pagi};
    sky.renderer = &renderer;

    auto& matahari = scene.create("Matahari");
    matahari.transform.setEulerAngles({-50.0f, 35.0f, 0.0f});
    auto& sun = matahari.add<eng::Light>();
    sun.type = eng::Light::Type::Directional;
    sun.intensity = 0.5f;
    sky.sun = &sun;
    return sky;
}

}  // namespace lapak
