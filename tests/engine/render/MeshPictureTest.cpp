#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshPicture.h"
#include "engine/render/Primitives.h"

namespace eng {
namespace {

float brightness(const TextureImage& img, float u, float v) {
    const glm::vec4 c = img.pixel(static_cast<int>(u * static_cast<float>(img.width)),
                                  static_cast<int>(v * static_cast<float>(img.height)));
    return c.r + c.g + c.b;
}

// Rows and columns this close to the edge hold nothing, not even shadow.
bool borderClear(const TextureImage& img, int band) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const bool nearEdge = x < band || y < band || x >= img.width - band || y >= img.height - band;
            if (nearEdge && img.pixel(x, y).a > 0.0f) return false;
        }
    return true;
}

TEST(MeshPicture, CubeIsOpaqueInTheMiddleAndTransparentAtTheCorners) {
    const TextureImage img = renderMeshPicture(prim::box(glm::vec3(1.0f), {0.8f, 0.3f, 0.2f, 1.0f}));
    ASSERT_EQ(img.width, 128);
    ASSERT_EQ(img.height, 128);
    EXPECT_FALSE(img.repeat) << "a UI picture clamps";
    EXPECT_FLOAT_EQ(img.pixel(64, 64).a, 1.0f);
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}})
        EXPECT_EQ(img.pixel(x, y).a, 0.0f) << x << "," << y;
    EXPECT_TRUE(borderClear(img, 4));
    // The vertex colour comes through: reddish, not grey.
    const glm::vec4 c = img.pixel(64, 64);
    EXPECT_GT(c.r, c.b * 1.5f);

    // Smooth edges: some pixels are partly covered; the drop shadow is faint.
    int partial = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (const float a = img.pixel(x, y).a; a > 0.0f && a < 1.0f) ++partial;
    EXPECT_GT(partial, 50);

    PictureOptions bigger;
    bigger.size = 64;
    EXPECT_EQ(renderMeshPicture(prim::box(glm::vec3(1.0f)), bigger).width, 64);
}

TEST(MeshPicture, FacesTowardsTheKeyLightAreBrighterThanFacesAway) {
    // From the default three-quarter view the front (+Z) face is on the left of the picture's
    // lower half and the +X face on its right; the top face is in the upper middle.
    const Mesh cube = prim::box(glm::vec3(1.0f));
    const float left = 0.33f, right = 0.70f, low = 0.62f;
    const struct {
        glm::vec3 light;
        bool leftBrighter;
    } cases[] = {{{-1.0f, 0.2f, 0.3f}, true}, {{1.0f, 0.2f, 0.3f}, false}};
    for (const auto& k : cases) {
        PictureOptions o;
        o.light = k.light;
        o.rim = 0.0f;
        const TextureImage img = renderMeshPicture(cube, o);
        const float l = brightness(img, left, low), r = brightness(img, right, low);
        if (k.leftBrighter) EXPECT_GT(l, r + 0.3f) << "light from the left";
        else EXPECT_GT(r, l + 0.3f) << "light from the right";
    }
    // The default light is from above: the top face outshines both sides.
    const TextureImage img = renderMeshPicture(cube);
    EXPECT_GT(brightness(img, 0.5f, 0.25f), brightness(img, right, low));
}

TEST(MeshPicture, FittingKeepsLongThinAndFarAwayMeshesInside) {
    const struct {
        const char* what;
        Mesh mesh;
    } cases[] = {
        {"long along x", prim::box({10.0f, 0.1f, 0.1f})},
        {"tall", prim::cylinder(0.02f, 6.0f, 8)},
        {"tiny", prim::sphere(0.001f)},
        {"far from the origin", [] {
             Mesh m;
             m.append(prim::box({0.2f, 0.2f, 3.0f}), glm::translate(glm::mat4(1.0f), {500.0f, -40.0f, 90.0f}));
             return m;
         }()},
    };
    for (const auto& k : cases) {
        const TextureImage img = renderMeshPicture(k.mesh);
        EXPECT_TRUE(borderClear(img, 3)) << k.what;
        // ...and it fills the picture along its long side.
        int lo = img.width, hi = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.pixel(x, y).a > 0.5f) {
                    lo = std::min(lo, std::min(x, y));
                    hi = std::max(hi, std::max(x, y));
                }
        EXPECT_LT(lo, 20) << k.what;
        EXPECT_GT(hi, 107) << k.what;
    }
}

TEST(MeshPicture, EmptyOrBrokenMeshGivesATransparentPicture) {
    Mesh broken = prim::box(glm::vec3(1.0f));
    for (auto& i : broken.indices) i += 1000;  // every corner out of range
    Mesh flat;                                  // three corners on one point
    flat.vertices.resize(3);
    flat.indices = {0, 1, 2};
    Mesh nan = prim::box(glm::vec3(1.0f));
    for (auto& v : nan.vertices) v.position.x = std::numeric_limits<float>::quiet_NaN();
    Mesh huge = prim::box(glm::vec3(1.0f));  // past what a float can span once projected
    for (auto& v : huge.vertices) v.position *= 3e38f;
    const Mesh empty;
    for (const Mesh* m : std::initializer_list<const Mesh*>{&empty, &broken, &flat, &nan, &huge}) {
        const TextureImage img = renderMeshPicture(*m);
        ASSERT_EQ(img.rgba.size(), 128u * 128u * 4u);
        bool clear = true;
        for (std::size_t i = 3; i < img.rgba.size(); i += 4) clear = clear && img.rgba[i] == 0;
        EXPECT_TRUE(clear);
    }
    // A mesh with one bad triangle still draws the good ones.
    Mesh mixed = prim::box(glm::vec3(1.0f));
    mixed.indices.insert(mixed.indices.end(), {0, 1, 99999});
    EXPECT_EQ(renderMeshPicture(mixed).pixel(64, 64).a, 1.0f);
}

TEST(MeshPicture, SizeIsKeptInBounds) {
    PictureOptions o;
    o.size = 0;
    EXPECT_EQ(renderMeshPicture(prim::box(glm::vec3(1.0f)), o).width, 1);
    o.size = 1 << 20;
    o.supersample = 1;
    EXPECT_EQ(renderMeshPicture(Mesh{}, o).width, 2048);
}

}  // namespace
}  // namespace eng
