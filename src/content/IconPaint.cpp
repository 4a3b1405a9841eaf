/*
 * Paints pictures by measuring, for each pixel, the signed distance to each shape. The small
 * constructors fill only the slots of Shape that `distance` reads for that kind, so a new kind
 * needs both to agree on what a, b, c, r and w mean. `paint` walks the list in order for each
 * pixel, turns distance into coverage and lays the colour over what is already there. Nothing is
 * kept between calls.
 */
#include "content/IconPaint.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace lapak::iconpaint {

Shape disc(glm::vec2 c, float r) { return {Shape::Disc, c, {}, {}, r, 0}; }
Shape ring(glm::vec2 c, float r, float w) { return {Shape::Ring, c, {}, {}, r, w}; }
Shape box(glm::vec2 c, glm::vec2 half, float r) { return {Shape::Box, c, half, {}, r, 0}; }
Shape frame(glm::vec2 c, glm::vec2 half, float r, float w) { return {Shape::Frame, c, half, {}, r, w}; }
Shape line(glm::vec2 a, glm::vec2 b, float w) { return {Shape::Line, a, b, {}, 0, w}; }
Shape tri(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return {Shape::Tri, a, b, c, 0, 0}; }
Shape tint(Shape s, glm::vec4 color) {
    s.color = color;
    return s;
}

namespace {

// `half` includes the rounded corner: the core box shrinks by r, then the distance is cut by r
// again. With half {10, 10} and r 2, a point 13 to the right of the centre gives q = (5, -8), so 5
// + 0 - 2 = 3 outside. The min term is what makes the inside negative.
float boxDistance(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    // The clamp gives a line round ends. The floor keeps a segment whose ends coincide from
    // dividing by zero: h is 0 and it paints as a dot.
    const float h = glm::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

float triangleDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float edge = std::min({segmentDistance(p, a, b), segmentDistance(p, b, c), segmentDistance(p, c, a)});
    auto side = [&](glm::vec2 u, glm::vec2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    // Both signs are accepted, so the corners may be listed in either winding.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -edge : edge;
}

}  // namespace

float distance(const Shape& s, glm::vec2 p) {
    switch (s.kind) {
    case Shape::Disc: return glm::length(p - s.a) - s.r;
    case Shape::Ring: return std::abs(glm::length(p - s.a) - s.r) - s.w * 0.5f;
    case Shape::Box: return boxDistance(p, s.a, s.b, s.r);
    // The abs makes both sides of the outline positive, so the stroke is centred on it, half of w
    // to each side.
    case Shape::Frame: return std::abs(boxDistance(p, s.a, s.b, s.r)) - s.w * 0.5f;
    case Shape::Line: return segmentDistance(p, s.a, s.b) - s.w * 0.5f;
    case Shape::Tri: return triangleDistance(p, s.a, s.b, s.c);
    }
    return 1e9f;
}

eng::TextureImage paint(const std::vector<Shape>& shapes, int pixels, Rough rough) {
    const float px = 64.0f / static_cast<float>(std::max(pixels, 1));  // units per pixel: the edge is one pixel wide
    return eng::paintTexture(pixels, pixels, [&](float u, float v) {
        const glm::vec2 p(u * 64.0f, v * 64.0f);
        const float wobble = rough.amount > 0.0f
                                 ? rough.amount * (eng::tileNoise(u, v, rough.cells, rough.seed) * 2.0f - 1.0f)
                                 : 0.0f;
        glm::vec4 out(0.0f);
        for (const Shape& s : shapes) {
            // Coverage is one half on the edge, full from half a pixel inside and zero from half a
            // pixel outside. At 128 pixels px is 0.5, so the ramp is 0.5 units wide.
            const float a = glm::clamp(0.5f - (distance(s, p) + wobble) / px, 0.0f, 1.0f) * s.color.a;
            if (a <= 0.0f) continue;
            // "Over" with straight alpha.
            const float outA = a + out.a * (1.0f - a);
            // Dividing by outA undoes the alpha weighting; without it a soft edge on clear would
            // darken towards black.
            const glm::vec3 rgb = (glm::vec3(s.color) * a + glm::vec3(out) * out.a * (1.0f - a)) / std::max(outA, 1e-6f);
            out = glm::vec4(rgb, outA);
        }
        return out;
    }, false);
}

}  // namespace lapak::iconpaint
