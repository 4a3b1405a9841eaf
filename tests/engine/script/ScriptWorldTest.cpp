#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ScriptFixture.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/script/ScriptWorld.h"
#include "engine/script/ViewRig.h"

using namespace eng::script;
using scriptfix::runScript;

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Keeps its own pitch, as a first-person controller does, and writes it back every frame: a
// turn that bypassed it would be undone on the next frame.
class Kepala final : public eng::Component, public eng::ViewRig {
    ENG_COMPONENT(Kepala)
public:
    eng::SceneObject* head = nullptr;
    float pitch = 0.0f;
    float limit = 80.0f;
    int calls = 0;
    void setView(float yaw, float p) override {
        ++calls;
        pitch = std::clamp(p, -limit, limit);
        transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    }
    void onUpdate() override {
        if (head) head->transform.localRotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    }
};

// A head bob's kind: puts its node back to its rest pose every frame.
class Goyang final : public eng::Component {
    ENG_COMPONENT(Goyang)
public:
    void onLateUpdate() override { transform().localRotation = glm::quat(1, 0, 0, 0); }
};

// A floor with its top at y = 0, a 2 m player capsule standing at the origin with its camera
// 0.6 above the body's centre, and a 1 m crate to walk to.
struct World {
    eng::Scene scene;
    eng::SceneObject& floor = solid("Lantai", {0, -0.5f, 0}, {40, 1, 40}, false);
    eng::SceneObject& player = scene.create("Pemain");
    eng::CharacterController& capsule = player.add<eng::CharacterController>();
    eng::SceneObject& head = scene.create("Kepala", &player);
    eng::Camera& camera = head.add<eng::Camera>();
    eng::SceneObject& peti = solid("Peti", {0, 0.5f, -6}, {1, 1, 1});

    World() {
        player.tag = "Player";
        player.transform.localPosition = {0, 1.0f + capsule.skinWidth, 0};
        head.transform.localPosition = {0, 0.6f, 0};
        scene.flushCreated();  // built, as the town is before a script runs; later solids join at once
    }
    // A box drawn (with `drawn`) and solid.
    eng::SceneObject& solid(const std::string& name, glm::vec3 at, glm::vec3 size, bool drawn = true) {
        auto& o = scene.create(name);
        o.transform.localPosition = at;
        o.add<eng::BoxCollider>().size = size;
        if (drawn) o.add<eng::MeshRenderer>().mesh = eng::prim::share(eng::prim::box(size));
        return o;
    }
    glm::vec3 eye() const { return camera.transform().position(); }
    glm::vec3 feet() const { return player.transform.position() - glm::vec3(0, 1.0f + capsule.skinWidth, 0); }
    // How far off the line to `p` the view points (degrees).
    float offAim(glm::vec3 p) const {
        const float c = glm::dot(camera.transform().forward(), glm::normalize(p - eye()));
        return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
    }
    int run(const std::string& text, std::string* err = nullptr) {
        const auto r = runScript(scene, text);
        if (err) *err = r.err;
        return r.code;
    }
};

}  // namespace

TEST(ScriptWorld, BoundsFromMeshesThenCollidersThenPosition) {
    eng::Scene s;
    auto& rak = s.create("Rak");
    rak.transform.localPosition = {10, 0, 0};
    auto& papan = s.create("Papan", &rak);  // a board turned a quarter and stretched
    papan.transform.localPosition = {0, 1, 0};
    papan.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    papan.transform.localScale = {2, 1, 1};
    papan.add<eng::MeshRenderer>().mesh = eng::prim::share(eng::prim::box({1, 0.1f, 0.5f}));
    auto& zona = s.create("Zona");
    zona.transform.localPosition = {0, 1, 5};
    auto& trig = zona.add<eng::BoxCollider>();
    trig.size = {4, 2, 6};
    trig.center = {0, 1, 0};
    trig.isTrigger = true;
    auto& gudang = s.create("Gudang");  // its own shape counts, not the stage in front
    gudang.add<eng::MeshRenderer>().mesh = eng::prim::share(eng::prim::box({4, 3, 4}));
    auto& panggung = s.create("Panggung", &gudang);
    panggung.transform.localPosition = {0, 0, 4};
    panggung.add<eng::BoxCollider>().size = {2, 1, 4};
    panggung.add<eng::MeshRenderer>().mesh = eng::prim::share(eng::prim::box({2, 1, 4}));
    auto& titik = s.create("Titik");
    titik.transform.localPosition = {3, 4, 5};
    s.flushCreated();

    bool solid = false;
    eng::Bounds b = worldBounds(rak, &solid);
    EXPECT_TRUE(solid);
    EXPECT_NEAR(b.min.x, 9.75f, 1e-4f);  // the half-metre depth now lies along x
    EXPECT_NEAR(b.max.z, 1.0f, 1e-4f);   // the doubled metre along z
    EXPECT_NEAR(b.center().y, 1.0f, 1e-4f);
    b = worldBounds(zona, &solid);
    EXPECT_TRUE(solid);
    EXPECT_NEAR(b.center().y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 6.0f, 1e-4f);
    b = worldBounds(gudang);
    EXPECT_NEAR(b.max.z, 2.0f, 1e-4f);
    b = worldBounds(titik, &solid);
    EXPECT_FALSE(solid);
    EXPECT_EQ(b.center(), glm::vec3(3, 4, 5));
}

TEST(ScriptWorld, AimTurnsTheBodyAndPitchesTheCamera) {
    struct Case {
        const char* name;
        glm::vec3 at;
    } cases[] = {
        {"depan", {0, 1.6f, -5}},  {"belakang", {0, 1.6f, 5}}, {"kiri", {-4, 1.6f, 0}},
        {"atas", {2, 5, -2}},      {"bawah", {1, 0, 1}},      {"jauh", {30, 12, -40}},
    };
    for (const Case& c : cases) {
        World w;
        w.head.transform.localPosition = {0.3f, 0.6f, -0.2f};  // off the body's axis
        w.scene.create(c.name).transform.localPosition = c.at;
        const int code = w.run(std::string("aim @") + c.name + "\n");
        EXPECT_EQ(code, 0) << c.name;
        EXPECT_LT(w.offAim(c.at), 0.05f) << c.name;
        // The body only turns; the pitch is the camera's.
        EXPECT_NEAR(w.player.transform.up().y, 1.0f, 1e-5f) << c.name;
    }

    // Straight above the eye: the heading stays, the view goes as far up as it can.
    World w;
    w.scene.create("Lampu").transform.localPosition = {0, 9, 0};
    w.player.transform.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    EXPECT_EQ(w.run("aim @Lampu\n"), 0);
    EXPECT_GT(w.camera.transform().forward().y, 0.999f);
    EXPECT_NEAR(w.player.transform.eulerAngles().y, 30.0f, 1e-3f);
}

TEST(ScriptWorld, AimPitchesTheHeadNodeAboveACameraWithEffects) {
    World w;
    auto& mata = w.scene.create("Mata", &w.head);  // the camera below a pivot, with a bob on it
    w.camera.setEnabled(false);
    mata.add<eng::Camera>();
    mata.add<Goyang>();
    mata.transform.localPosition = {0, 0.1f, 0};
    w.scene.create("Rak").transform.localPosition = {3, 0.5f, -3};
    EXPECT_EQ(w.run("aim @Rak\nframes 2\n"), 0);
    const auto& cam = *mata.get<eng::Camera>();
    const glm::vec3 to = glm::normalize(glm::vec3(3, 0.5f, -3) - cam.transform().position());
    EXPECT_GT(glm::dot(cam.transform().forward(), to), 0.9999f);
}

TEST(ScriptWorld, AimGoesThroughTheViewRigAndStays) {
    World w;
    auto& rig = w.player.add<Kepala>();
    rig.head = &w.head;
    const glm::vec3 atap = w.eye() + glm::vec3(-5, 5, 0);  // 45 degrees up, to the left
    w.scene.create("Atap").transform.localPosition = atap;
    w.scene.create("Langit").transform.localPosition = {0, 50, -1};      // past the rig's limit
    EXPECT_EQ(w.run("aim @Atap\nframes 3\n"), 0);
    EXPECT_GE(rig.calls, 1);
    EXPECT_NEAR(rig.pitch, 45.0f, 0.01f);
    EXPECT_NEAR(w.player.transform.forward().x, -1.0f, 1e-5f);  // a quarter turn left
    EXPECT_LT(w.offAim(atap), 0.05f);  // still aimed after the rig's own frames
    EXPECT_EQ(w.run("aim @Langit\nframes 1\n"), 0);
    EXPECT_FLOAT_EQ(rig.pitch, 80.0f);
}

// Without working collisions the spot is worked out from the crate's box alone.
TEST(ScriptWorld, GotoStandsInFrontOfTheNearestSideAndLooksAtIt) {
    struct Case {
        glm::vec3 from;
        glm::vec3 spot;  // feet
    } cases[] = {
        {{0, 1, 0}, {0, 0, -4}},     // near side: +z face at -5.5, 1.5 before it
        {{9, 1, -6}, {2, 0, -6}},    // from the right: the +x face
        {{0, 1, -20}, {0, 0, -8}},   // from behind
        {{-3, 1, -7}, {-2, 0, -6}},  // the -x face is nearer than the back
    };
    for (const Case& c : cases) {
        World w;
        w.floor.get<eng::BoxCollider>()->setEnabled(false);
        w.peti.get<eng::BoxCollider>()->setEnabled(false);
        w.player.transform.localPosition = c.from;
        EXPECT_EQ(w.run("goto @Peti\n"), 0);
        EXPECT_NEAR(glm::distance(w.feet(), c.spot), 0.0f, 1e-3f) << c.from.x << "," << c.from.z;
        EXPECT_LT(w.offAim({0, 0.5f, -6}), 0.05f);
    }
}

TEST(ScriptWorld, GotoFindsGroundRoomAndAView) {
    World w;
    auto& tembok = w.solid("Tembok", {0, 1.5f, -4.5f}, {6, 3, 0.2f}, false);  // shuts the near side
    auto& tiang = w.solid("Tiang", {2, 1, -6}, {0.4f, 2, 0.4f}, false);       // stands on the +x spot
    auto& panggung = w.solid("Panggung", {-2.5f, 0.25f, -6}, {2, 0.5f, 2}, false);  // a step up on -x
    (void)tembok;
    (void)tiang;
    (void)panggung;
    w.player.transform.localPosition = {1, 1.1f, -2};
    std::string err;
    EXPECT_EQ(w.run("goto @Peti\nframes 2\n", &err), 0) << err;
    // Not behind the wall, not in the post: on the stage, 1.5 from the crate's left face.
    EXPECT_NEAR(w.feet().x, -2.0f, 0.01f);
    EXPECT_NEAR(w.feet().z, -6.0f, 0.01f);
    EXPECT_NEAR(w.feet().y, 0.5f, 0.05f);
    EXPECT_LT(w.offAim({0, 0.5f, -6}), 0.5f);
    // The capsule went with the body: a ray finds it there, and it walks on from there.
    const auto hit = w.scene.physics()->raycast({-2, 5, -6}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &w.player);
    w.capsule.move({0, -1, 0});
    EXPECT_TRUE(w.capsule.isGrounded());
    EXPECT_NEAR(w.feet().y, 0.5f, 0.05f);
    EXPECT_NEAR(w.feet().x, -2.0f, 0.01f);
}

TEST(ScriptWorld, GotoWithNoWayInStillGoesAndSaysSo) {
    World w;
    w.solid("Kotak", {0, 2, -6}, {16, 4, 16}, false);  // the crate is walled in on every side
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    EXPECT_EQ(w.run("goto @Peti\n"), 0);
    EXPECT_TRUE(eng::devlog().contains("t.lapak:1: goto @Peti: no free spot")) << eng::devlog().lines().size();
    EXPECT_NEAR(w.feet().z, -4.0f, 0.01f);  // the nearest side
}

TEST(ScriptWorld, GotoAndAimRefuseWhatTheyCannotDo) {
    struct Case {
        const char* script;
        int code;
        const char* err;
        int frames;  // run before the error
    } cases[] = {
        {"frames 1\ngoto @Peti.name\n", 2, "t.lapak:2: goto @Peti.name: names a field, not an object", 0},
        {"aim @Peti:BoxCollider.size\n", 2, "t.lapak:1: aim @Peti:BoxCollider.size: names a field, not an object", 0},
        {"goto Nope.x\n", 2, "unknown path Nope.x (no component Nope in the scene)", 0},
        {"frames 2\ngoto @Kandang\n", 2, "t.lapak:2: unknown path @Kandang (no object named Kandang)", 2},
        {"aim @Pemain\n", 2, "t.lapak:1: aim @Pemain: that is the player", 0},
        {"goto /Pemain/Kepala\n", 2, "goto /Pemain/Kepala: that is the player", 0},
        {"frames 1\nset @Peti.active false\ngoto @Peti\n", 1, "t.lapak:3: goto @Peti: the object is not active", 1},
        {"set @Pemain.tag Untagged\naim @Peti\n", 2, "t.lapak:2: aim @Peti: no player in the scene", 0},
        {"set @Pemain.active false\ngoto @Peti\n", 2, "t.lapak:2: goto @Peti: no player in the scene", 0},
    };
    for (const Case& c : cases) {
        World w;
        const glm::vec3 before = w.player.transform.position();
        std::string err;
        EXPECT_EQ(w.run(c.script, &err), c.code) << c.script;
        EXPECT_TRUE(has(err, c.err)) << c.script << " -> " << err;
        EXPECT_EQ(w.scene.time().frameCount, static_cast<decltype(w.scene.time().frameCount)>(c.frames)) << c.script;
        EXPECT_EQ(w.player.transform.position(), before) << c.script;
    }
}
