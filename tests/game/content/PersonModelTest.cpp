// The town's one body: a single skinned mesh whose joints stay closed in every pose, a walk that
// bends the knees and swings the arms against the legs at the pace the body moves, breathing,
// and poses that follow the animation parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/PersonModel.h"
#include "game/core/PersonPose.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Skin.h"

namespace lapak {
namespace {

using Role = PersonPose::Role;

struct Person {
    eng::Scene scene;
    town::PersonLook look;
    eng::SceneObject* root = nullptr;
    PersonPose* pose = nullptr;
    eng::Skin* skin = nullptr;
    eng::Animator* anim = nullptr;

    explicit Person(town::PersonLook l = {}, Role role = Role::Townsperson) : look(l) {
        auto& world = scene.create("World");
        root = &town::person(scene, "Orang", world, {0, 0, 0}, 0.0f, look);
        scene.flushCreated();
        pose = root->get<PersonPose>();
        skin = root->get<eng::Skin>();
        anim = root->get<eng::Animator>();
        pose->role = role;
    }
    void set(float value) { anim->setFloat(PersonPose::parameterOf(pose->role), value); }
    // Runs the scene for `seconds`, the body walking forward at `speed` m/s.
    void run(float seconds, float speed = 0.0f) {
        const float dt = 1.0f / 60.0f;
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            root->transform.localPosition.z -= speed * dt;
            scene.step();
        }
    }
    eng::SceneObject& bone(town::PersonBone b) const { return *skin->bones[b]; }
    // A bone's place relative to the person's root.
    glm::vec3 at(town::PersonBone b) const { return glm::vec3(skin->boneMatrix(b)[3]); }
    std::vector<glm::vec3> posed() const { return eng::posedPositions(*root->get<eng::MeshRenderer>()->mesh, *skin); }
};

// The child's round end stays inside the covering ball: no gap can open at the joint.
void expectJointsClosed(const Person& p, const std::string& what) {
    std::vector<glm::mat4> pal;
    p.skin->palette(pal);
    for (const town::PersonJoint& j : town::personJoints(p.look)) {
        const glm::vec3 cover(pal[j.cover] * glm::vec4(j.coverCentre, 1.0f));
        const glm::vec3 end(pal[j.child] * glm::vec4(j.coverCentre, 1.0f));
        EXPECT_LE(glm::distance(cover, end) + j.childRadius, j.coverRadius + 1e-4f)
            << what << ": " << town::personBoneName(j.cover) << " / " << town::personBoneName(j.child);
    }
}

TEST(PersonModel, OneSkinnedMeshWithEveryPartOnItsBone) {
    Person p;
    EXPECT_EQ(p.root->getAllInChildren<eng::MeshRenderer>(true).size(), 1u);  // one draw per person
    const auto& mesh = *p.root->get<eng::MeshRenderer>()->mesh;
    ASSERT_EQ(mesh.vertexBones.size(), mesh.vertices.size());
    const std::set<int> used(mesh.vertexBones.begin(), mesh.vertexBones.end());
    EXPECT_EQ(used.size(), static_cast<std::size_t>(town::kPersonBoneCount));
    EXPECT_EQ(p.root->get<eng::MeshRenderer>()->skin.get(), p.skin);
    EXPECT_LE(p.skin->bones.size(), static_cast<std::size_t>(eng::Skin::kMaxBones));
    // At rest the pose draws the mesh as built: feet on the ground, head at its top.
    p.run(0.1f);
    float low = 1e9f, high = -1e9f;
    for (const glm::vec3& v : p.posed()) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
    }
    EXPECT_NEAR(low, 0.0f, 0.02f);
    EXPECT_NEAR(high, p.pose->headTop, 0.06f);
    EXPECT_NEAR(high, 1.7f, 0.08f);
}

TEST(PersonModel, JointsStayClosedInEveryPoseAndLook) {
    town::PersonLook tall, old, broad;
    tall.height = 1.95f;
    old.height = 1.55f;
    old.stoop = true;
    old.hairStyle = town::PersonLook::Hair::Bald;
    broad.build = 1.3f;
    broad.hairStyle = town::PersonLook::Hair::Hijab;
    for (const town::PersonLook& look : {town::PersonLook{}, tall, old, broad})
        for (Role role : {Role::Townsperson, Role::Thief, Role::Rival, Role::Auctioneer})
            for (int value = 0; value <= 7; ++value) {
                Person p(look, role);
                p.set(static_cast<float>(value));
                // Through the blend and a whole walk cycle, walking or not.
                for (int i = 0; i < 12; ++i) {
                    p.run(0.13f, value == 0 ? 0.0f : 1.4f);
                    expectJointsClosed(p, std::string(PersonPose::poseName(role, value)) + " h" + std::to_string(look.height) +
                                              " t" + std::to_string(i));
                }
            }
}

TEST(PersonModel, WalkingBendsTheKneesAndSwingsTheArmsAgainstTheLegs) {
    Person p;
    p.set(1);
    p.run(0.5f, 1.2f);
    EXPECT_EQ(p.pose->pose(), "jalan");
    float kneeMax[2] = {0, 0}, hipMin = 1e9f, hipMax = -1e9f;
    int opposed = 0, samples = 0;
    for (int i = 0; i < 90; ++i) {
        p.run(1.0f / 60.0f, 1.2f);
        const auto& j = p.pose->joints();
        kneeMax[0] = std::max(kneeMax[0], j.kneeLeft);
        kneeMax[1] = std::max(kneeMax[1], j.kneeRight);
        hipMin = std::min(hipMin, j.hipLeft);
        hipMax = std::max(hipMax, j.hipLeft);
        // In the world: with the right knee ahead of the left, the left hand is ahead of the right.
        const float knees = p.at(town::kBoneBetisKanan).z - p.at(town::kBoneBetisKiri).z;
        const float hands = p.at(town::kBoneTanganKiri).z - p.at(town::kBoneTanganKanan).z;
        if (std::abs(knees) > 0.05f) {
            ++samples;
            if ((knees < 0) == (hands < 0)) ++opposed;
        }
        // The walking foot lifts off; the standing one stays near the ground.
        float lowest = 1e9f;
        for (const glm::vec3& v : p.posed()) lowest = std::min(lowest, v.y);
        EXPECT_LT(lowest, 0.05f) << "frame " << i;
        EXPECT_GT(lowest, -0.05f) << "frame " << i;
    }
    EXPECT_GT(kneeMax[0], 40.0f);
    EXPECT_GT(kneeMax[1], 40.0f);
    EXPECT_LT(hipMin, -15.0f);  // each leg goes back and forward
    EXPECT_GT(hipMax, 15.0f);
    ASSERT_GT(samples, 20);
    EXPECT_EQ(opposed, samples);
}

int hipSwings(Person& p, float speed) {
    int flips = 0;
    float last = p.pose->joints().hipLeft;
    for (int i = 0; i < 180; ++i) {
        p.run(1.0f / 60.0f, speed);
        const float now = p.pose->joints().hipLeft;
        if ((now > 0) != (last > 0)) ++flips;
        last = now;
    }
    return flips;
}

TEST(PersonModel, TheWalkKeepsPaceWithTheGround) {
    Person slow, fast;
    slow.set(1);
    fast.set(1);
    slow.run(1.0f, 1.2f);
    fast.run(1.0f, 2.4f);
    const int a = hipSwings(slow, 1.2f), b = hipSwings(fast, 2.4f);
    EXPECT_GE(a, 4);
    EXPECT_NEAR(static_cast<float>(b) / static_cast<float>(a), 2.0f, 0.5f);
}

TEST(PersonModel, StandingStillTheChestBreathesAndTheLegsStay) {
    Person p;
    p.run(0.5f);
    float frontMin = 1e9f, frontMax = -1e9f;
    const glm::vec3 foot = p.at(town::kBoneKakiKiri);
    const auto& mesh = *p.root->get<eng::MeshRenderer>()->mesh;
    for (int i = 0; i < 60 * 4; ++i) {
        p.run(1.0f / 60.0f);
        const auto pos = p.posed();
        float front = 1e9f;
        for (std::size_t v = 0; v < pos.size(); ++v)
            if (mesh.vertexBones[v] == town::kBoneDada) front = std::min(front, pos[v].z);
        frontMin = std::min(frontMin, front);
        frontMax = std::max(frontMax, front);
        EXPECT_LT(glm::distance(p.at(town::kBoneKakiKiri), foot), 0.02f);
    }
    EXPECT_GT(frontMax - frontMin, 0.002f);  // the chest moves...
    EXPECT_LT(frontMax - frontMin, 0.015f);  // ...slightly
}

TEST(PersonModel, TheParametersChooseThePose) {
    struct Case {
        Role role;
        int value;
        const char* name;
    };
    const Case cases[] = {{Role::Townsperson, 0, "diam"},          {Role::Townsperson, 1, "jalan"},
                          {Role::Townsperson, 2, "lihat sekitar"}, {Role::Townsperson, 3, "bicara"},
                          {Role::Townsperson, 5, "bicara"},        {Role::Townsperson, 14, "diam"},
                          {Role::Thief, 2, "bawa barang"},         {Role::Thief, 3, "lari"},
                          {Role::Rival, 4, "bid"},                 {Role::Auctioneer, 6, "tunjuk"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Person p({}, c.role);
        p.set(static_cast<float>(c.value));
        p.run(1.0f, c.value == 0 ? 0.0f : 1.0f);
        EXPECT_EQ(p.pose->pose(), c.name);
    }
    // Talking opens and shuts the mouth; looking about turns the head well round.
    Person talk;
    talk.set(3);
    float open = 0.0f, shut = 1.0f, headTurn = 0.0f;
    for (int i = 0; i < 120; ++i) {
        talk.run(1.0f / 60.0f);
        open = std::max(open, talk.pose->joints().mouth);
        shut = std::min(shut, talk.pose->joints().mouth);
    }
    EXPECT_GT(open, 0.8f);
    EXPECT_LT(shut, 0.2f);
    Person look;
    look.set(2);
    for (int i = 0; i < 300; ++i) {
        look.run(1.0f / 60.0f);
        headTurn = std::max(headTurn, std::abs(look.pose->joints().head.x));
    }
    EXPECT_GT(headTurn, 30.0f);
    // A new pose blends in: a frame after the change the arm has not jumped to the bid.
    Person bid({}, Role::Rival);
    bid.run(1.0f);
    bid.set(4);
    bid.run(1.0f / 60.0f);
    EXPECT_LT(bid.pose->joints().armRight.x, 60.0f);
    bid.run(0.6f);
    EXPECT_GT(bid.pose->joints().armRight.x, 150.0f);
}

}  // namespace
}  // namespace lapak
