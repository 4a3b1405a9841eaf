// Skinned meshes: vertices follow their bones as the bones' nodes move, a lost bone leaves its
// vertices where they were built, and the mesh keeps one bone per vertex through appends and
// flat shading.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Skin.h"

namespace eng {
namespace {

TEST(Skin, VerticesFollowTheirBonesAndALostBoneLeavesThemAtRest) {
    Scene s;
    auto& root = s.create("Root");
    root.transform.localPosition = {5, 0, 0};  // the skin's space is the root's, wherever it stands
    auto& upper = s.create("Upper", &root);
    upper.transform.localPosition = {0, 1, 0};
    auto& lower = s.create("Lower", &upper);
    lower.transform.localPosition = {0, -0.5f, 0};
    Mesh m;
    m.appendOnBone(prim::box({0.1f, 0.1f, 0.1f}), 0, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.8f, 0)));
    m.appendOnBone(prim::box({0.1f, 0.1f, 0.1f}), 1, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.2f, 0)));
    ASSERT_EQ(m.vertexBones.size(), m.vertices.size());
    auto& skin = root.add<Skin>();
    skin.bones.push_back(&upper);
    skin.bones.push_back(&lower);
    skin.bindRestPose();

    auto centre = [&](std::uint8_t bone) {
        const auto pos = posedPositions(m, skin);
        glm::vec3 sum(0.0f);
        int n = 0;
        for (std::size_t i = 0; i < pos.size(); ++i)
            if (m.vertexBones[i] == bone) sum += pos[i], ++n;
        return sum / static_cast<float>(n);
    };
    EXPECT_NEAR(glm::distance(centre(1), glm::vec3(0, 0.2f, 0)), 0.0f, 1e-5f);  // at rest: as built
    // The lower bone bends forward a quarter turn about its pivot (0, 0.5): its box swings up to it.
    lower.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    EXPECT_NEAR(glm::distance(centre(1), glm::vec3(0, 0.5f, -0.3f)), 0.0f, 1e-5f);
    // The upper bone rises: both follow.
    upper.transform.localPosition.y = 1.5f;
    EXPECT_NEAR(centre(0).y, 1.3f, 1e-5f);
    EXPECT_NEAR(glm::distance(centre(1), glm::vec3(0, 1.0f, -0.3f)), 0.0f, 1e-5f);
    s.destroy(lower);
    s.step();
    EXPECT_NEAR(glm::distance(centre(1), glm::vec3(0, 0.2f, 0)), 0.0f, 1e-5f);
}

TEST(Skin, BonesStayOnePerVertexThroughAppendsAndFlatShading) {
    Mesh m;
    m.append(prim::box({1, 1, 1}));  // plain: no bones yet
    EXPECT_TRUE(m.vertexBones.empty());
    m.appendOnBone(prim::sphere(0.5f, 6, 4), 3);
    ASSERT_EQ(m.vertexBones.size(), m.vertices.size());
    EXPECT_EQ(m.vertexBones.front(), 0);  // the plain part went on bone 0
    EXPECT_EQ(m.vertexBones.back(), 3);
    Mesh both;
    both.append(m);
    both.append(prim::box({1, 1, 1}));
    ASSERT_EQ(both.vertexBones.size(), both.vertices.size());
    EXPECT_EQ(both.vertexBones.back(), 0);
    both.flatShade();
    ASSERT_EQ(both.vertexBones.size(), both.vertices.size());
    int onThree = 0;
    for (auto b : both.vertexBones) onThree += b == 3;
    EXPECT_EQ(onThree, static_cast<int>(prim::sphere(0.5f, 6, 4).indices.size()));
}

}  // namespace
}  // namespace eng
