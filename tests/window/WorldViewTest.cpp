/*
 * Builds small scenes by hand, runs gatherWorld over them and checks the WorldView it returns: the
 * look of the sky, the sun, the point lights, and the opaque and transparent draw lists. A fixture
 * supplies a scene with a camera at the origin looking down -Z, so an object's z doubles as its
 * depth in front of the eye. In the fixture's tests the objects are built first, then
 * scene.flushCreated() runs, then the world is gathered. Later changes to fields such as a light's
 * intensity or a material list need no second flush, only another gather.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/platform/BenchScene.h"
#include "engine/platform/WorldView.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace {

using namespace eng;

struct World : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    void SetUp() override {
        auto& c = scene.create("Cam");
        cam = &c.add<Camera>();  // at the origin looking down -Z
    }
    // Adds a unit cube whose material carries the name passed in. Draw items are recognised by
    // material->name in these tests, so the names must differ within a scene. The renderer is
    // returned for the caller to scale, disable or mark as a backdrop.
    MeshRenderer& box(const char* name, glm::vec3 at, glm::vec4 color = glm::vec4(1)) {
        auto& o = scene.create(name);
        o.transform.localPosition = at;
        auto& r = o.add<MeshRenderer>();
        r.mesh = prim::share(prim::box({1, 1, 1}));
        r.materials = {makeMaterial(name, color)};
        return r;
    }
};

TEST_F(World, SkyLookFollowsTheSkyRenderersCurrentMaterial) {
    auto& sky = scene.create("Langit").add<MeshRenderer>();
    sky.isSky = true;
    auto pagi = makeMaterial("pagi", {0.5f, 0.7f, 0.9f, 1});
    pagi->horizon = {1, 0.8f, 0.6f, 1};
    pagi->ambient = {0.5f, 0.5f, 0.5f, 1};
    pagi->fogDensity = 0.02f;
    auto malam = makeMaterial("malam", {0.02f, 0.04f, 0.1f, 1});  // no horizon or ambient set
    sky.materials = {pagi};
    scene.flushCreated();

    // The last argument caps how many point lights are kept.
    WorldView w = gatherWorld(scene, 16.0f / 9.0f, 4);
    EXPECT_EQ(w.sky.zenith, glm::vec3(0.5f, 0.7f, 0.9f));
    EXPECT_EQ(w.sky.horizon, glm::vec3(1, 0.8f, 0.6f));
    EXPECT_EQ(w.sky.ambient, glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(w.sky.fogDensity, 0.02f);
    EXPECT_TRUE(w.opaque.empty());  // the sky is not drawn as a mesh

    // The clock replaces the whole list every frame; the renderer reads whatever is there now.
    sky.materials = std::vector<MaterialPtr>{malam};
    w = gatherWorld(scene, 1.0f, 4);
    EXPECT_EQ(w.sky.zenith, glm::vec3(0.02f, 0.04f, 0.1f));
    // With no horizon of its own the sky is one flat colour, and the ambient falls back to half
    // the zenith: {0.02, 0.04, 0.1} gives {0.01, 0.02, 0.05}.
    EXPECT_EQ(w.sky.horizon, w.sky.zenith);
    EXPECT_EQ(w.sky.ambient, w.sky.zenith * 0.5f);
}

TEST_F(World, OneSunFromTheFirstDirectionalLightAndTheNearestLamps) {
    auto& sunObj = scene.create("Sun");
    sunObj.transform.setEulerAngles({-90, 0, 0});  // straight down
    auto& sun = sunObj.add<Light>();
    sun.intensity = 0.5f;
    sun.color = {1, 1, 1};
    // Twice as bright as the first, so a choice by brightness would give a sun colour of 1 rather
    // than the 0.5 expected below. No type is set here, which leaves a light directional.
    scene.create("Second sun").add<Light>().intensity = 1.0f;
    for (int i = 0; i < 6; ++i) {
        auto& o = scene.create("Lamp");
        // Depths run -12, -10, down to -2 as i goes from 0 to 5. Simply taking the first four
        // created would keep the wrong ones; the nearest four are -2, -4, -6 and -8.
        o.transform.localPosition = {0, 0, -2.0f * static_cast<float>(6 - i)};  // farthest first
        auto& l = o.add<Light>();
        l.type = Light::Type::Point;
        l.intensity = 1;
    }
    scene.flushCreated();
    WorldView w = gatherWorld(scene, 1.0f, 4);
    ASSERT_TRUE(w.hasSun);
    // The colour arrives already multiplied by the intensity: white times 0.5.
    EXPECT_EQ(w.sunColor, glm::vec3(0.5f));
    EXPECT_NEAR(w.sunDirection.y, -1.0f, 1e-5f);
    ASSERT_EQ(w.pointLights.size(), 4u);
    EXPECT_FLOAT_EQ(w.pointLights[0].position.z, -2.0f);
    EXPECT_FLOAT_EQ(w.pointLights[3].position.z, -8.0f);

    sun.intensity = 0.0f;  // night
    EXPECT_EQ(gatherWorld(scene, 1.0f, 0).sunColor, glm::vec3(0.0f));
    EXPECT_TRUE(gatherWorld(scene, 1.0f, 0).pointLights.empty());  // the low preset has no lamps
}

TEST_F(World, EachMeshTakesOnlyTheLampsThatReachIt) {
    const auto lamp = [&](glm::vec3 at, float range) {
        auto& o = scene.create("Lamp");
        o.transform.localPosition = at;
        auto& l = o.add<Light>();
        l.type = Light::Type::Point;
        l.intensity = 1;
        l.range = range;
    };
    lamp({-6, 0, -10}, 3);  // reaches the left box only
    lamp({6, 0, -10}, 3);   // the right box only
    lamp({0, 0, -4}, 20);   // all of them
    box("Left", {-5, 0, -10});
    box("Right", {5, 0, -10});
    box("Dark", {0, 0, -40});  // 36 m past the big lamp: out of every reach
    auto& wide = box("Wide", {0, 0, -12});
    // Now x runs from -15 to 15. Its centre is about 6.3 from a side lamp, beyond that lamp's
    // range of 3, but its front face is only 1.5 away, so the reach has to be tested against the
    // bounds and not the centre.
    wide.object().transform.localScale = {30, 1, 1};  // its bounds reach the side lamps
    scene.flushCreated();
    const WorldView w = gatherWorld(scene, 1.0f, 4);
    ASSERT_EQ(w.pointLights.size(), 3u);  // nearest first: the big one, then the two side lamps
    // Turns a mesh's light indices, which point into w.pointLights, into lamp x positions. The x
    // alone tells the three lamps apart: -6, 0 and 6.
    const auto lampsOf = [&](const char* name) {
        std::vector<float> xs;
        for (const DrawItem& d : w.opaque)
            if (d.material->name == name)
                for (int i = 0; i < d.lightCount; ++i) xs.push_back(w.pointLights[d.lights[i]].position.x);
        // Sorted so that the comparison does not depend on the order the lamps were assigned in;
        // the two side lamps are equally far from the camera.
        std::sort(xs.begin(), xs.end());
        return xs;
    };
    EXPECT_EQ(lampsOf("Left"), (std::vector<float>{-6, 0}));
    EXPECT_EQ(lampsOf("Right"), (std::vector<float>{0, 6}));
    EXPECT_EQ(lampsOf("Dark"), std::vector<float>{});
    EXPECT_EQ(lampsOf("Wide"), (std::vector<float>{-6, 0, 6}));
    // The low preset lights by the sun and the sky alone.
    for (const DrawItem& d : gatherWorld(scene, 1.0f, 0).opaque) EXPECT_EQ(d.lightCount, 0);
}

TEST_F(World, CullsWhatTheCameraCannotSeeAndSortsForBlending) {
    box("Ahead", {0, 0, -10});
    box("Behind", {0, 0, 10});
    // An alpha below 1 sends a mesh to the transparent list instead of the opaque one.
    box("Far glass", {0, 0, -30}, {1, 1, 1, 0.5f});
    box("Near glass", {0, 0, -5}, {1, 1, 1, 0.5f});
    // An inactive object and a disabled renderer are two separate ways to drop out. Both boxes
    // stand in plain view, so culling cannot be what removes them.
    box("Hidden", {0, 0, -6}).object().setActive(false);
    box("Off", {0, 0, -7}).setEnabled(false);
    scene.flushCreated();
    const WorldView w = gatherWorld(scene, 1.0f, 4);
    ASSERT_EQ(w.opaque.size(), 1u);
    EXPECT_EQ(w.opaque[0].material->name, "Ahead");
    ASSERT_EQ(w.transparent.size(), 2u);
    EXPECT_EQ(w.transparent[0].material->name, "Far glass");  // back to front
}

TEST_F(World, GroundAndFloorsGoAfterWhatStandsOnThemAndBackdropsLast) {
    cam->object().transform.localPosition = {0, 1.7f, 0};
    // The cube is 1 unit wide, so the scale is the slab's full size, and its top lies at y plus
    // half the height: 0 for the ground, 0.01 for the road, 0.16 for the pavement. The roof's
    // underside is at 2.9, above the eye at 1.7.
    const auto slab = [&](const char* name, float y, glm::vec3 size) {
        auto& r = box(name, {0, y, -20});
        r.object().transform.localScale = size;
        return &r;
    };
    slab("Ground", -0.05f, {200, 0.1f, 200});
    slab("Road", 0.0f, {8, 0.02f, 60});
    slab("Pavement", 0.08f, {3, 0.16f, 60});
    slab("Roof", 3.0f, {8, 0.2f, 8});  // flat and wide, but above the eye: an occluder like any
    box("Far crate", {0, 0.5f, -30});
    box("Near crate", {0, 0.5f, -8});
    box("Hill", {0, 0, -12}).backdrop = true;  // nearer than the far crate, drawn after all
    scene.flushCreated();
    const WorldView w = gatherWorld(scene, 1.0f, 4);
    std::vector<std::string> order;
    for (const DrawItem& d : w.opaque) order.push_back(d.material->name);
    // Three groups in a row: ordinary meshes front to back (depths 8, 20, 30), then the floors
    // from the highest top to the lowest, then the backdrop. What is drawn early fills the depth
    // buffer and hides parts of what comes later.
    EXPECT_EQ(order, (std::vector<std::string>{"Near crate", "Roof", "Far crate", "Pavement", "Road", "Ground", "Hill"}));
}

TEST_F(World, EachSubMeshTakesItsMaterialAndExtraPartsTheLast) {
    auto& r = box("Multi", {0, 0, -10});
    Mesh m = prim::box({1, 1, 1});
    // With true as the last argument each appended box becomes a submesh of its own, so the mesh
    // has three parts for two materials. The third part reuses "b" instead of reading past the end
    // of the list.
    m.append(prim::box({1, 1, 1}), glm::mat4(1), true);
    m.append(prim::box({1, 1, 1}), glm::mat4(1), true);
    r.mesh = prim::share(std::move(m));
    r.materials = {makeMaterial("a", glm::vec4(1)), makeMaterial("b", glm::vec4(1))};
    scene.flushCreated();
    const WorldView w = gatherWorld(scene, 1.0f, 4);
    ASSERT_EQ(w.opaque.size(), 3u);
    EXPECT_EQ(w.opaque[0].material->name, "a");
    EXPECT_EQ(w.opaque[1].material->name, "b");
    EXPECT_EQ(w.opaque[2].material->name, "b");
}

TEST(BenchScene, HoldsTwentyThousandTriangles) {
    Scene s;
    buildTriangleBench(s);
    EXPECT_EQ(sceneTriangles(s), kBenchTriangles);
    // 100 draw items at 16:9.
    EXPECT_EQ(gatherWorld(s, 16.0f / 9.0f, 4).opaque.size(), 100u);  // all in view
}

}  // namespace
