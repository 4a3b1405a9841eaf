// The effect templates. Each is an empty root with a few particle systems (and, for the bid
// mark, a small glowing model) placed over the thing it is attached to: the root sits at that
// thing's origin, which for boxes, bags and items is the bottom of the model, and for the bid
// mark just over the rival's head. The item and bag looks fit themselves to the model's size.
#include "content/Effects.h"

#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/HudItem.h"
#include "content/TemplateIds.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"

namespace lapak {

namespace {

using eng::ParticleSystem;
using glm::vec3;
using glm::vec4;
using Shape = ParticleSystem::Shape;
using Sprite = ParticleSystem::Sprite;

ParticleSystem& emitter(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, vec3 at) {
    auto& o = scene.create(name, &parent);
    o.transform.localPosition = at;
    return o.add<ParticleSystem>();
}

// A box or bag bursting: a puff of dust and cardboard bits flung out. The container removes
// the effect a third to half a second later (its particles with it), so it is all over by then.
eng::SceneObject& partikelBuka(eng::Scene& scene) {
    auto& root = scene.create(kTemplatePartikelBuka);

    // High enough that the puffs do not cut into the floor.
    ParticleSystem& dust = emitter(scene, "Debu", root, {0.0f, 0.38f, 0.0f});
    dust.looping = false;
    dust.duration = 0.05f;
    dust.maxParticles = 40;
    dust.burstCount = 28;
    dust.shape = Shape::Sphere;
    dust.shapeSize = {0.28f, 0.1f, 0.24f};
    dust.coneAngle = 110.0f;  // out and up, little into the floor
    dust.speedMin = 1.2f;
    dust.speedMax = 2.6f;
    dust.drag = 5.0f;
    dust.gravity = {0.0f, 0.6f, 0.0f};
    dust.lifetimeMin = 0.28f;
    dust.lifetimeMax = 0.5f;
    dust.sizeStart = 0.3f;
    dust.sizeEnd = 0.65f;
    dust.sizeJitter = 0.3f;
    dust.colorStart = {0.80f, 0.72f, 0.58f, 0.7f};
    dust.colorStartAlt = {0.66f, 0.60f, 0.50f, 0.6f};
    dust.colorEnd = {0.82f, 0.78f, 0.70f, 0.0f};
    dust.fadeIn = 0.05f;
    dust.sprite = Sprite::Soft;

    ParticleSystem& bits = emitter(scene, "Serpihan", root, {0.0f, 0.25f, 0.0f});
    bits.looping = false;
    bits.duration = 0.05f;
    bits.maxParticles = 28;
    bits.burstCount = 24;
    bits.shape = Shape::Box;
    bits.shapeSize = {0.22f, 0.12f, 0.18f};
    bits.coneAngle = 75.0f;
    bits.speedMin = 2.6f;
    bits.speedMax = 4.2f;
    bits.gravity = {0.0f, -9.0f, 0.0f};
    bits.lifetimeMin = 0.32f;
    bits.lifetimeMax = 0.5f;
    bits.spinMin = 240.0f;
    bits.spinMax = 720.0f;
    bits.sizeStart = 0.065f;
    bits.sizeEnd = 0.05f;
    bits.sizeJitter = 0.4f;
    bits.colorStart = {0.58f, 0.42f, 0.22f, 1.0f};
    bits.colorStartAlt = {0.86f, 0.76f, 0.54f, 1.0f};
    bits.colorEnd = {0.62f, 0.46f, 0.28f, 0.0f};
    bits.fadeIn = 0.0f;
    bits.sprite = Sprite::Square;
    bits.sortNearer = 1.0f;
    return root;
}

// The smell over a trash bag: slow green-brown wisps curling up, and a couple of flies.
eng::SceneObject& partikelBau(eng::Scene& scene) {
    auto& root = scene.create(kTemplatePartikelBau);

    ParticleSystem& wisps = emitter(scene, "Asap Bau", root, {0.0f, 0.5f, 0.0f});
    wisps.fitToMesh = true;
    wisps.fitAnchor = {0.0f, 0.7f, 0.0f};
    wisps.fitShape = {0.55f, 0.15f, 0.55f};
    wisps.looping = true;
    wisps.prewarm = true;
    wisps.duration = 3.0f;
    wisps.maxParticles = 40;
    wisps.rate = 8.0f;
    wisps.shape = Shape::Sphere;
    wisps.shapeSize = {0.18f, 0.06f, 0.16f};
    wisps.coneAngle = 18.0f;
    wisps.speedMin = 0.2f;
    wisps.speedMax = 0.36f;
    wisps.drift = {0.03f, 0.0f, 0.02f};
    wisps.orbitSpeed = 0.7f;
    wisps.lifetimeMin = 2.2f;
    wisps.lifetimeMax = 3.2f;
    wisps.sizeStart = 0.18f;
    wisps.sizeEnd = 0.6f;
    wisps.sizeJitter = 0.3f;
    wisps.colorStart = {0.40f, 0.60f, 0.10f, 0.65f};
    wisps.colorStartAlt = {0.48f, 0.40f, 0.14f, 0.6f};
    wisps.colorEnd = {0.52f, 0.58f, 0.30f, 0.0f};
    wisps.fadeIn = 0.25f;
    wisps.sprite = Sprite::Soft;

    ParticleSystem& flies = emitter(scene, "Lalat", root, {0.0f, 0.62f, 0.0f});
    flies.fitToMesh = true;
    flies.fitAnchor = {0.0f, 1.1f, 0.0f};
    flies.fitShape = {1.0f, 0.3f, 0.0f};
    flies.looping = true;
    flies.prewarm = true;
    flies.duration = 2.0f;
    flies.maxParticles = 6;
    flies.rate = 2.0f;
    flies.worldSpace = false;
    flies.shape = Shape::Ring;
    flies.shapeSize = {0.26f, 0.08f, 0.0f};
    flies.coneAngle = 180.0f;
    flies.speedMin = 0.05f;
    flies.speedMax = 0.15f;
    flies.orbitSpeed = 4.0f;
    flies.lifetimeMin = 2.0f;
    flies.lifetimeMax = 3.0f;
    flies.sizeStart = 0.035f;
    flies.sizeEnd = 0.035f;
    flies.colorStart = {0.05f, 0.05f, 0.04f, 1.0f};
    flies.colorEnd = {0.05f, 0.05f, 0.04f, 1.0f};
    flies.fadeIn = 0.1f;
    flies.sprite = Sprite::Disc;
    return root;
}

// Over a rival whose bid leads: a turning ring of gold glints round a glowing "!".
eng::SceneObject& fxBid(eng::Scene& scene) {
    auto& root = scene.create(kTemplateFxBid);

    // The root sits just over the head and the rival's name floats some 0.4 above it: the
    // mark fits in between, the glints circle the head like a crown.
    constexpr float kLift = 0.0f;
    // Tapering stem and dot, big enough to read from the player's spot, with a dark rim (a
    // grown copy turned inside out) so it reads against a bright sky as well.
    const vec4 gold{1.0f, 0.74f, 0.12f, 1.0f};
    const glm::mat4 stem =
        glm::rotate(town::at({0.0f, kLift + 0.23f, 0.0f}, 45.0f), 3.14159265f, vec3(1.0f, 0.0f, 0.0f));
    const glm::mat4 dot = town::at({0.0f, kLift + 0.05f, 0.0f}, 45.0f);
    eng::Mesh mark;
    mark.append(eng::prim::cone(0.07f, 0.22f, 4, gold), stem);
    mark.append(eng::prim::box({0.075f, 0.075f, 0.075f}, gold), dot);
    mark.flatShade();
    eng::Mesh rim;
    rim.append(eng::prim::cone(0.07f, 0.22f, 4), glm::scale(stem, vec3(1.35f, 1.15f, 1.35f)));
    rim.append(eng::prim::box({0.075f, 0.075f, 0.075f}), glm::scale(dot, vec3(1.35f)));
    for (std::size_t i = 0; i + 2 < rim.indices.size(); i += 3) std::swap(rim.indices[i + 1], rim.indices[i + 2]);

    auto mat = eng::makeMaterial("fx bid", vec4(1.0f));
    mat->emission = {0.45f, 0.28f, 0.02f, 1.0f};
    auto& markObj = scene.create("Tanda Seru", &root);
    auto& r = markObj.add<eng::MeshRenderer>();
    r.mesh = eng::prim::share(std::move(mark));
    r.materials = {mat};
    r.castShadows = false;
    auto rimMat = eng::makeMaterial("fx bid tepi", {0.3f, 0.14f, 0.02f, 1.0f});
    rimMat->unlit = true;
    auto& rimObj = scene.create("Tepi", &markObj);
    auto& rr = rimObj.add<eng::MeshRenderer>();
    rr.mesh = eng::prim::share(std::move(rim));
    rr.materials = {rimMat};
    rr.castShadows = false;

    ParticleSystem& ring = emitter(scene, "Cincin", root, {0.0f, -0.1f, 0.0f});
    ring.looping = true;
    ring.prewarm = true;
    ring.duration = 1.0f;
    ring.maxParticles = 48;
    ring.rate = 30.0f;
    ring.worldSpace = false;
    ring.shape = Shape::Ring;
    ring.shapeSize = {0.24f, 0.03f, 0.0f};
    ring.coneAngle = 15.0f;
    ring.speedMin = 0.08f;
    ring.speedMax = 0.2f;
    ring.orbitSpeed = 2.4f;
    ring.lifetimeMin = 0.5f;
    ring.lifetimeMax = 1.0f;
    ring.sizeStart = 0.16f;
    ring.sizeEnd = 0.05f;
    ring.sizeJitter = 0.3f;
    // Blended, not added: gold stays gold against a bright sky.
    ring.colorStart = {1.0f, 0.80f, 0.18f, 1.0f};
    ring.colorStartAlt = {1.0f, 0.93f, 0.55f, 1.0f};
    ring.colorEnd = {1.0f, 0.6f, 0.1f, 0.15f};
    ring.flicker = 0.25f;
    ring.sprite = Sprite::Star;
    ring.glow = true;

    ParticleSystem& halo = emitter(scene, "Kilau", root, {0.0f, kLift + 0.16f, 0.0f});
    halo.looping = true;
    halo.prewarm = true;
    halo.duration = 1.0f;
    halo.maxParticles = 6;
    halo.rate = 4.0f;
    halo.worldSpace = false;
    halo.speedMin = 0.0f;
    halo.speedMax = 0.0f;
    halo.lifetimeMin = 0.9f;
    halo.lifetimeMax = 1.1f;
    halo.sizeStart = 0.45f;
    halo.sizeEnd = 0.55f;
    halo.colorStart = {1.0f, 0.78f, 0.3f, 0.3f};
    halo.colorEnd = {1.0f, 0.7f, 0.2f, 0.0f};
    halo.fadeIn = 0.4f;
    halo.sprite = Sprite::Soft;
    halo.glow = true;
    return root;
}

// A broken item: little spark spits now and then and a thin dark smoke.
eng::SceneObject& partikelRusak(eng::Scene& scene) {
    auto& root = scene.create(kTemplatePartikelRusak);

    // Drawn blended with their own light, so they stay yellow and orange on a pale floor.
    ParticleSystem& sparks = emitter(scene, "Percikan", root, {0.0f, 0.22f, 0.0f});
    sparks.fitToMesh = true;
    sparks.fitAnchor = {0.0f, 1.0f, 0.0f};
    sparks.fitShape = {0.5f, 0.1f, 0.5f};
    sparks.looping = true;
    sparks.duration = 0.7f;
    sparks.maxParticles = 40;
    sparks.burstCount = 10;
    sparks.rate = 10.0f;
    sparks.shape = Shape::Sphere;
    sparks.shapeSize = {0.08f, 0.05f, 0.08f};
    sparks.coneAngle = 70.0f;
    sparks.speedMin = 0.9f;
    sparks.speedMax = 2.0f;
    sparks.gravity = {0.0f, -6.0f, 0.0f};
    sparks.lifetimeMin = 0.25f;
    sparks.lifetimeMax = 0.5f;
    sparks.sizeStart = 0.075f;
    sparks.sizeEnd = 0.025f;
    sparks.colorStart = {1.0f, 0.95f, 0.55f, 1.0f};
    sparks.colorStartAlt = {1.0f, 0.7f, 0.2f, 1.0f};
    sparks.colorEnd = {1.0f, 0.4f, 0.05f, 0.2f};
    sparks.fadeIn = 0.0f;
    sparks.sprite = Sprite::Disc;
    sparks.glow = true;

    // The flash each spit of sparks starts with.
    ParticleSystem& flash = emitter(scene, "Kilat", root, {0.0f, 0.22f, 0.0f});
    flash.fitToMesh = true;
    flash.fitAnchor = {0.0f, 1.0f, 0.0f};
    flash.fitShape = {0.3f, 0.05f, 0.3f};
    flash.looping = true;
    flash.duration = 0.7f;
    flash.maxParticles = 4;
    flash.burstCount = 1;
    flash.shape = Shape::Sphere;
    flash.speedMin = 0.0f;
    flash.speedMax = 0.0f;
    flash.lifetimeMin = 0.12f;
    flash.lifetimeMax = 0.18f;
    flash.sizeStart = 0.35f;
    flash.sizeEnd = 0.2f;
    flash.colorStart = {1.0f, 0.85f, 0.45f, 0.8f};
    flash.colorEnd = {1.0f, 0.6f, 0.2f, 0.0f};
    flash.fadeIn = 0.0f;
    flash.sprite = Sprite::Soft;
    flash.additive = true;
    flash.glow = true;

    ParticleSystem& smoke = emitter(scene, "Asap", root, {0.0f, 0.25f, 0.0f});
    smoke.fitToMesh = true;
    smoke.fitAnchor = {0.2f, 1.0f, 0.1f};
    smoke.fitShape = {0.2f, 0.05f, 0.2f};
    smoke.looping = true;
    smoke.prewarm = true;
    smoke.duration = 2.0f;
    smoke.maxParticles = 24;
    smoke.rate = 5.0f;
    smoke.shape = Shape::Sphere;
    smoke.shapeSize = {0.05f, 0.02f, 0.05f};
    smoke.coneAngle = 12.0f;
    smoke.speedMin = 0.2f;
    smoke.speedMax = 0.32f;
    smoke.drift = {0.02f, 0.0f, 0.0f};
    smoke.lifetimeMin = 1.4f;
    smoke.lifetimeMax = 2.0f;
    smoke.sizeStart = 0.08f;
    smoke.sizeEnd = 0.34f;
    smoke.colorStart = {0.18f, 0.18f, 0.2f, 0.6f};
    smoke.colorEnd = {0.45f, 0.45f, 0.48f, 0.0f};
    smoke.fadeIn = 0.2f;
    smoke.sprite = Sprite::Soft;
    return root;
}

// A dirty item: dust motes hanging about it and a fly or two circling.
eng::SceneObject& partikelKotor(eng::Scene& scene) {
    auto& root = scene.create(kTemplatePartikelKotor);

    // Born on a ring round the item, so they hang in the air about it rather than inside it.
    ParticleSystem& motes = emitter(scene, "Debu", root, {0.0f, 0.16f, 0.0f});
    motes.fitToMesh = true;
    motes.fitAnchor = {0.0f, 0.0f, 0.0f};
    motes.fitShape = {1.5f, 0.9f, 0.0f};
    motes.looping = true;
    motes.prewarm = true;
    motes.duration = 2.0f;
    motes.maxParticles = 32;
    motes.rate = 11.0f;
    motes.shape = Shape::Ring;
    motes.shapeSize = {0.24f, 0.14f, 0.0f};
    motes.orbitSpeed = 0.5f;
    motes.coneAngle = 180.0f;
    motes.speedMin = 0.02f;
    motes.speedMax = 0.08f;
    motes.drift = {0.0f, 0.04f, 0.0f};
    motes.lifetimeMin = 1.5f;
    motes.lifetimeMax = 2.5f;
    motes.sizeStart = 0.08f;
    motes.sizeEnd = 0.05f;
    motes.sizeJitter = 0.35f;
    // Dark and pale ones, so some show against any background.
    motes.colorStart = {0.22f, 0.17f, 0.09f, 1.0f};
    motes.colorStartAlt = {0.78f, 0.7f, 0.52f, 1.0f};
    motes.colorEnd = {0.5f, 0.42f, 0.3f, 0.0f};
    motes.fadeIn = 0.15f;
    motes.sprite = Sprite::Disc;

    // A thin brown haze hugging the item.
    ParticleSystem& haze = emitter(scene, "Kabut", root, {0.0f, 0.14f, 0.0f});
    haze.fitToMesh = true;
    haze.fitAnchor = {0.0f, 0.2f, 0.0f};
    haze.fitShape = {1.1f, 0.7f, 0.0f};
    haze.looping = true;
    haze.prewarm = true;
    haze.duration = 2.0f;
    haze.maxParticles = 16;
    haze.rate = 5.0f;
    haze.shape = Shape::Ring;
    haze.shapeSize = {0.18f, 0.1f, 0.0f};
    haze.coneAngle = 180.0f;
    haze.speedMin = 0.01f;
    haze.speedMax = 0.04f;
    haze.drift = {0.0f, 0.03f, 0.0f};
    haze.lifetimeMin = 2.0f;
    haze.lifetimeMax = 3.0f;
    haze.sizeStart = 0.2f;
    haze.sizeEnd = 0.32f;
    haze.colorStart = {0.45f, 0.37f, 0.24f, 0.28f};
    haze.colorEnd = {0.5f, 0.44f, 0.32f, 0.0f};
    haze.fadeIn = 0.35f;
    haze.sprite = Sprite::Soft;

    ParticleSystem& flies = emitter(scene, "Lalat", root, {0.0f, 0.32f, 0.0f});
    flies.fitToMesh = true;
    flies.fitAnchor = {0.0f, 0.9f, 0.0f};
    flies.fitShape = {1.7f, 0.5f, 0.0f};
    flies.looping = true;
    flies.prewarm = true;
    flies.duration = 2.0f;
    flies.maxParticles = 4;
    flies.rate = 1.0f;
    flies.worldSpace = false;
    flies.shape = Shape::Ring;
    flies.shapeSize = {0.2f, 0.06f, 0.0f};
    flies.coneAngle = 180.0f;
    flies.speedMin = 0.04f;
    flies.speedMax = 0.1f;
    flies.orbitSpeed = 3.5f;
    flies.lifetimeMin = 2.5f;
    flies.lifetimeMax = 3.5f;
    flies.sizeStart = 0.03f;
    flies.sizeEnd = 0.03f;
    flies.colorStart = {0.05f, 0.05f, 0.04f, 1.0f};
    flies.colorEnd = {0.05f, 0.05f, 0.04f, 1.0f};
    flies.fadeIn = 0.1f;
    flies.sprite = Sprite::Disc;
    return root;
}

}  // namespace

void buildEffects(eng::Scene& scene, TownWiring&) {
    scene.addTemplate(kTemplatePartikelBuka, partikelBuka);
    scene.addTemplate(kTemplatePartikelBau, partikelBau);
    scene.addTemplate(kTemplateFxBid, fxBid);
    // Replaces the plain models of the two condition looks the HUD registered earlier.
    scene.addTemplate(kTemplatePartikelRusak, partikelRusak);
    scene.addTemplate(kTemplatePartikelKotor, partikelKotor);
}

}  // namespace lapak
