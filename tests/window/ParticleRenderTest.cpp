// Particles drawn on a real GL context (SDL's offscreen driver with Mesa's software
// rasteriser): round sprites over the opaque world, hidden behind nearer walls, added or
// blended, into the fog, in one draw per blend mode. Skipped where no context can be made.
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GlFixture.h"

#include "engine/Scene.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"

namespace {

using namespace eng;

constexpr int W = 120, H = 90;

// Kept for the whole run, as the driver keeps allocations it made when it started.
GlContext& gl() {
    static GlContext* c = new GlContext(W, H, "particle test");
    return *c;
}

struct Rgb {
    int r, g, b;
};

struct ParticleRender : ::testing::Test {
    Scene scene;
    SceneRenderer renderer;
    MaterialPtr skyLook;
    std::vector<std::uint8_t> pixels;

    void SetUp() override {
        if (!gl().context) GTEST_SKIP() << "no GL context: " << gl().why;
        std::string error;
        ASSERT_TRUE(renderer.init(error)) << error;
        scene.create("Cam").add<Camera>();  // at the origin looking down -Z
        auto& sky = scene.create("Sky").add<MeshRenderer>();
        sky.isSky = true;
        skyLook = makeMaterial("look", {0.0f, 0.0f, 0.2f, 1});
        skyLook->horizon = {0.0f, 0.0f, 0.2f, 1};
        skyLook->ambient = {1, 1, 1, 1};
        sky.materials = {skyLook};
    }
    // One still sprite of `size` at `at`, drawn in its own colour.
    ParticleSystem& sprite(glm::vec3 at, glm::vec4 colour, float size, bool additive = false) {
        auto& o = scene.create("Fx");
        o.transform.localPosition = at;
        auto& ps = o.add<ParticleSystem>();
        ps.playOnStart = false;
        ps.speedMin = ps.speedMax = 0.0f;
        ps.burstCount = 1;
        ps.fadeIn = 0.0f;
        ps.colorStart = ps.colorEnd = colour;
        ps.sizeStart = ps.sizeEnd = size;
        ps.sprite = ParticleSystem::Sprite::Disc;
        ps.glow = true;
        ps.additive = additive;
        ps.play();
        return ps;
    }
    void wall(glm::vec3 at, glm::vec4 colour) {
        auto& o = scene.create("Wall");
        o.transform.localPosition = at;
        auto& r = o.add<MeshRenderer>();
        r.mesh = prim::share(prim::box({1.5f, 1.5f, 0.1f}));
        r.materials = {makeMaterial("wall", colour)};
        r.materials[0]->unlit = true;
    }
    void draw() {
        scene.flushCreated();
        renderer.render(scene, W, H, {0, 1.0f});
        pixels = readBackBuffer(W, H);
    }
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

TEST_F(ParticleRender, ASpriteIsARoundDotFacingTheCamera) {
    draw();
    EXPECT_EQ(renderer.particleDraws(), 0);  // nothing alive, nothing drawn
    EXPECT_LT(at(W / 2, H / 2).r, 10);

    sprite({0, 0, -3}, {1, 0, 0, 1}, 1.0f);
    draw();
    EXPECT_GT(at(W / 2, H / 2).r, 240);
    EXPECT_LT(at(W / 2, H / 2).g, 10);
    // Round, not the square quad it is drawn on: one metre at three metres is about 26 pixels
    // across at this size and field of view, a disc of some 530 pixels, the quad 680.
    int lit = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) lit += at(x, y).r > 128;
    EXPECT_GT(lit, 250);
    EXPECT_LT(lit, 480);
    EXPECT_EQ(renderer.particleDraws(), 1);
}

TEST_F(ParticleRender, NearerWallsHideSpritesAndSpritesCoverFartherWalls) {
    sprite({-0.8f, 0, -3}, {1, 0, 0, 1}, 0.6f);
    wall({-0.8f, 0, -2}, {0, 1, 0, 1});  // in front of the left sprite
    sprite({0.8f, 0, -3}, {1, 0, 0, 1}, 0.6f);
    wall({0.8f, 0, -4}, {0, 1, 0, 1});  // behind the right sprite
    draw();
    const int left = W / 2 - 17, right = W / 2 + 17;
    EXPECT_GT(at(left, H / 2).g, 240);
    EXPECT_LT(at(left, H / 2).r, 10);
    EXPECT_GT(at(right, H / 2).r, 240);
    EXPECT_LT(at(right, H / 2).g, 10);
}

TEST_F(ParticleRender, BlendedAndAddedSpritesMixInOneDrawEach) {
    // Many systems, two blend modes: still two draws.
    for (int i = 0; i < 5; ++i) sprite({-1.0f + 0.1f * static_cast<float>(i), 1.0f, -4}, {0, 0, 1, 1}, 0.2f);
    sprite({0, 0, -3}, {1, 0, 0, 0.5f}, 1.0f);        // half see-through red over the dark sky
    sprite({0, 0, -2.9f}, {0, 1, 0, 1}, 0.3f, true);  // green added in front of it
    draw();
    EXPECT_EQ(renderer.particleDraws(), 2);
    EXPECT_EQ(renderer.particles().quadCount(), 7u);
    const Rgb mixed = at(W / 2, H / 2);
    EXPECT_GT(mixed.g, 240);
    EXPECT_GT(mixed.r, 100);  // the red below still shows through the added light
    const Rgb blended = at(W / 2 + 7, H / 2);
    EXPECT_NEAR(blended.r, 128, 16);
    EXPECT_NEAR(blended.b, 0.2 * 255 * 0.5, 16);
}

TEST_F(ParticleRender, FogTurnsBlendedSpritesToTheHorizonAndFadesAddedLight) {
    skyLook->color = skyLook->horizon = {0.5f, 0.5f, 0.5f, 1};
    skyLook->fogDensity = 0.6f;  // at three metres almost all fog
    sprite({0, 0, -3}, {1, 0, 0, 1}, 1.0f);
    sprite({0, 0, -2.9f}, {0, 1, 0, 1}, 0.3f, true);
    draw();
    const Rgb blended = at(W / 2 + 7, H / 2), both = at(W / 2, H / 2);
    EXPECT_NEAR(blended.r, 128, 20);
    EXPECT_NEAR(blended.g, 128, 20);
    // The added green fades out rather than adding the fog's grey a second time.
    EXPECT_NEAR(both.g, blended.g, 24);
    EXPECT_NEAR(both.r, blended.r, 24);
}

}  // namespace
