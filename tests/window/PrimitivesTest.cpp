/*
 * Builds meshes with the primitive makers and checks them on the CPU, without a window or GL
 * context. Winding and normals go through expectOutward, which the closed-shape, plane, append and
 * flat-shading checks share; the rest compares counts, bounds, texture coordinates and colours
 * with values worked out by hand. The Mesh tests start from a primitive, so a broken maker can
 * fail them too.
 */
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace {

using eng::Bounds;
using eng::Mesh;
namespace prim = eng::prim;

// Every triangle of a closed convex shape centred at `centre` must wind outward, and its vertex
// normals must lean the same way: a wrong winding shows as a hole once back faces are culled.
void expectOutward(const Mesh& m, glm::vec3 centre, const std::string& what) {
    // The loop reads indices in threes, so a leftover one would send it past the end. A failed
    // ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        // Points to the side from which a, b, c run counter-clockwise; its length is twice the
        // triangle's area.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-7f) continue;
        const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(n, mid - centre), 0.0f) << what << " triangle " << i / 3 << " winds inward";
        // Above zero means less than 90 degrees off the face, so smooth shared normals pass as
        // well as flat ones.
        for (const auto* v : {&a, &b, &c}) EXPECT_GT(glm::dot(v->normal, n), 0.0f) << what << " normal against winding";
    }
}

// The centre passed below is the origin, so each maker must build its shape around it. The lathe
// profile starts and ends at x = 0, on the axis, which closes it.
TEST(Primitives, ClosedShapesWindOutwardWithMatchingNormals) {
    const struct {
        const char* name;
        std::function<Mesh()> make;
    } cases[] = {
        {"box", [] { return prim::box({2, 1, 3}); }},
        {"cylinder", [] { return prim::cylinder(0.5f, 2, 9); }},
        {"smooth cylinder", [] { return prim::cylinder(0.5f, 2, 9, glm::vec4(1), true); }},
        {"cone", [] { return prim::cone(1, 2, 6); }},
        {"sphere", [] { return prim::sphere(1, 10, 7); }},
        {"faceted sphere", [] { return prim::sphere(1, 7, 5, glm::vec4(1), false); }},
        {"three-sided cylinder", [] { return prim::cylinder(1, 1, 1); }},  // fewer than 3 segments is raised to 3
        {"capsule", [] { return prim::capsule(0.1f, 0.1f, 0.5f, 10, 3); }},
        {"capsule wider below", [] { return prim::capsule(0.08f, 0.05f, 0.4f); }},
        {"capsule wider above", [] { return prim::capsule(0.05f, 0.09f, 0.3f, 8, 2); }},
        {"lathe", [] { return prim::lathe({{0, -1}, {0.6f, -0.8f}, {1, 0}, {0.5f, 0.9f}, {0, 1}}, 9); }},
    };
    for (const auto& c : cases) {
        const Mesh m = c.make();
        EXPECT_FALSE(m.indices.empty()) << c.name;
        expectOutward(m, glm::vec3(0), c.name);
    }
}

TEST(Primitives, SizesBoundsAndTriangleCounts) {
    const Mesh b = prim::box({2, 1, 3});
    EXPECT_EQ(b.triangleCount(), 12u);
    EXPECT_EQ(b.bounds().min, glm::vec3(-1, -0.5f, -1.5f));
    EXPECT_EQ(b.bounds().max, glm::vec3(1, 0.5f, 1.5f));
    // Sphere poles have no degenerate triangles: segments x (2 rings - 2).
    EXPECT_EQ(prim::sphere(1, 10, 11).triangleCount(), 200u);
    // Each of the 8 segments has two side triangles and one in each cap, 32 together.
    EXPECT_EQ(prim::cylinder(1, 2, 8).triangleCount(), 8u * 4u);
    // A capsule's round ends reach a radius past the ends of its length.
    const Bounds cap = prim::capsule(0.08f, 0.05f, 0.4f).bounds();
    // Half the length plus the radius at that end: 0.2 + 0.08 below, 0.2 + 0.05 above.
    EXPECT_NEAR(cap.min.y, -0.28f, 1e-5f);
    EXPECT_NEAR(cap.max.y, 0.25f, 1e-5f);
    EXPECT_NEAR(cap.max.x, 0.08f, 1e-3f);
    const Mesh p = prim::plane({4, 2}, glm::vec4(1), {2, 3}, 5);
    EXPECT_EQ(p.triangleCount(), 50u);
    EXPECT_EQ(p.bounds().size(), glm::vec3(4, 0, 2));
    EXPECT_FLOAT_EQ(p.vertices.back().uv.x, 2.0f);  // the texture repeats across the plane
    EXPECT_FLOAT_EQ(p.vertices.back().uv.y, 3.0f);
    // A flat sheet has no inside, so a point below it serves as the centre and outward means up.
    expectOutward(p, {0, -1, 0}, "plane faces up");
}

TEST(Mesh, AppendMovesPartsAndKeepsMirroredPartsOutward) {
    Mesh m = prim::box({1, 1, 1}, {1, 0, 0, 1});
    const std::uint64_t before = m.revision;
    m.append(prim::sphere(0.5f, 8, 6, {0, 1, 0, 1}), glm::translate(glm::mat4(1), {5, 0, 0}), true);
    EXPECT_GT(m.revision, before);  // the window uploads again
    ASSERT_EQ(m.subMeshCount(), 2u);
    EXPECT_EQ(m.subMesh(0).indexCount, 36u);
    EXPECT_EQ(m.subMesh(1).firstIndex, 36u);
    EXPECT_EQ(m.subMesh(1).firstIndex + m.subMesh(1).indexCount, m.indices.size());
    EXPECT_FLOAT_EQ(m.bounds().max.x, 5.5f);

    // A plain append joins the last sub-mesh.
    m.append(prim::box({1, 1, 1}), glm::translate(glm::mat4(1), {-5, 0, 0}));
    EXPECT_EQ(m.subMeshCount(), 2u);
    EXPECT_EQ(m.subMesh(1).firstIndex + m.subMesh(1).indexCount, m.indices.size());

    Mesh mirrored;
    // A scale with one negative axis turns triangles inside out, so append has to reverse their
    // winding to pass.
    mirrored.append(prim::cone(1, 2, 5), glm::scale(glm::mat4(1), {-1, 1, 1}));
    expectOutward(mirrored, glm::vec3(0), "mirrored cone");
    Mesh squashed;
    squashed.append(prim::sphere(1, 8, 6), glm::scale(glm::mat4(1), {3, 0.5f, 1}));
    expectOutward(squashed, glm::vec3(0), "squashed sphere");
}

TEST(Mesh, FlatShadeGivesFaceNormalsAndPaintGradientSpansHeight) {
    Mesh m = prim::sphere(1, 6, 4);
    const std::size_t tris = m.triangleCount();
    m.flatShade();
    EXPECT_EQ(m.triangleCount(), tris);
    // Corners can't be shared once each face has its own normal, so every triangle gets three
    // vertices.
    EXPECT_EQ(m.vertices.size(), tris * 3);
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        EXPECT_EQ(m.vertices[i].normal, m.vertices[i + 2].normal);
    expectOutward(m, glm::vec3(0), "flat sphere");

    Mesh c = prim::cylinder(1, 2, 6);
    prim::paintGradient(c, {0, 0, 0, 1}, {1, 1, 1, 1});
    // The cylinder runs from y = -1 to 1, so the bottom must come out 0 and the top 1.
    for (const auto& v : c.vertices) EXPECT_FLOAT_EQ(v.color.r, (v.position.y + 1.0f) / 2.0f);
}

}  // namespace
