/*
 * Builds each shape by appending vertices and index triples to a fresh Mesh that is returned by
 * value. Circle points are taken as (cos, -sin), so a growing index turns counter-clockwise seen
 * from +Y, and the winding of the round shapes rests on that. Points round a circle run to
 * `segments` inclusive, repeating the first place so that texture u can end at 1 instead of
 * jumping back to 0. The capsule only works out a profile and leaves the meshing to lathe, while
 * paintGradient recolours a mesh that is already built.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace eng::prim {

namespace {
constexpr float kTau = 6.28318530718f;

// Every quad gets four vertices of its own, so neighbouring faces share no normals and their edge
// stays hard. Corner a takes texture coordinate (0, 0) and c takes uvMax, so the order of the
// corners also decides which way up a picture lies.
void quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n, const glm::vec4& color,
          glm::vec2 uvMax) {
    // a b c d counter-clockwise seen from the side the normal points to
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, color, {0, 0}});
    m.vertices.push_back({b, n, color, {uvMax.x, 0}});
    m.vertices.push_back({c, n, color, {uvMax.x, uvMax.y}});
    m.vertices.push_back({d, n, color, {0, uvMax.y}});
    // Offsets count from the vertices already in the mesh; the triangles a b c and a c d share the
    // diagonal from a to c.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

int atLeast(int v, int min) { return std::max(v, min); }
}  // namespace

// Six separate quads make 24 vertices and 36 indices: each corner is stored three times, once per
// face normal.
Mesh box(const glm::vec3& size, const glm::vec4& color, const glm::vec2& uvScale) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    // +X, -X, +Y, -Y, +Z, -Z
    quad(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0}, color, uvScale);
    quad(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0}, color, uvScale);
    quad(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0}, color, uvScale);
    quad(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0}, color, uvScale);
    quad(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1}, color, uvScale);
    quad(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1}, color, uvScale);
    return m;
}

// The side has four vertices per segment whether smooth or not; `smooth` only changes their
// normals. With 12 segments that is 48 side vertices, and each cap adds a centre and 13 rim
// points, 76 in all.
Mesh cylinder(float radius, float height, int segments, const glm::vec4& color, bool smooth) {
    segments = atLeast(segments, 3);
    Mesh m;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    auto ring = [&](int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(a) * radius, 0.0f, -std::sin(a) * radius);
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 p0 = ring(i), p1 = ring(i + 1);
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        // The sum of two neighbouring rim points aims at the middle of the flat between them. With
        // only two segments they would cancel out and leave nothing to normalise, hence the
        // minimum of three.
        const glm::vec3 faceN = glm::normalize(p0 + p1);
        const glm::vec3 n0 = smooth ? glm::normalize(p0) : faceN, n1 = smooth ? glm::normalize(p1) : faceN;
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({p0 + glm::vec3(0, y0, 0), n0, color, {u0, 0}});
        m.vertices.push_back({p1 + glm::vec3(0, y0, 0), n1, color, {u1, 0}});
        m.vertices.push_back({p1 + glm::vec3(0, y1, 0), n1, color, {u1, 1}});
        m.vertices.push_back({p0 + glm::vec3(0, y1, 0), n0, color, {u0, 1}});
        for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + k);
    }
    // Caps as fans around a centre vertex.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? y1 : y0;
        const glm::vec3 n(0, cap ? 1.0f : -1.0f, 0);
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, color, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 p = ring(i);
            // Maps the cap onto a disc in the picture: p.x runs from -radius to radius, so with
            // radius 2 a point at x = 2 gets u = 1 and one at x = -2 gets u = 0.
            m.vertices.push_back({p + glm::vec3(0, y, 0), n, color, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)}});
        }
        for (int i = 0; i < segments; ++i) {
            // The repeated last rim point lets b be a + 1 without wrapping round.
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i), b = a + 1;
            // The rim runs counter-clockwise from above, which suits the top cap; the bottom is
            // seen from below and needs the reverse order.
            if (cap) {
                m.indices.insert(m.indices.end(), {centre, a, b});
            } else {
                m.indices.insert(m.indices.end(), {centre, b, a});
            }
        }
    }
    return m;
}

// Each side triangle carries its own copy of the apex, because a single shared one could hold only
// one normal and the facets would lose their flat look.
Mesh cone(float radius, float height, int segments, const glm::vec4& color) {
    segments = atLeast(segments, 3);
    Mesh m;
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    auto ring = [&](int i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(a) * radius, y0, -std::sin(a) * radius);
    };
    const glm::vec3 apex(0, y1, 0);
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 p0 = ring(i), p1 = ring(i + 1);
        // From p0, along the rim and then up to the apex, this order of the cross product points
        // outwards, matching the triangle's winding.
        const glm::vec3 n = glm::normalize(glm::cross(p1 - p0, apex - p0));
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        m.vertices.push_back({p0, n, color, {u0, 0}});
        m.vertices.push_back({p1, n, color, {u0 + 1.0f / static_cast<float>(segments), 0}});
        // The apex takes the u halfway along its segment: with 12 segments the first triangle
        // spans 0 to 0.083 and its tip sits at 0.042.
        m.vertices.push_back({apex, n, color, {u0 + 0.5f / static_cast<float>(segments), 1}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y0, 0}, {0, -1, 0}, color, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const glm::vec3 p = ring(i);
        m.vertices.push_back({p, {0, -1, 0}, color, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)}});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
    return m;
}

// A grid of (rings + 1) by (segments + 1) vertices from the top pole down, 117 for the default 12
// by 8. The pole rows hold one vertex per column, all in the same place but each with its own u.
Mesh sphere(float radius, int segments, int rings, const glm::vec4& color, bool smooth) {
    segments = atLeast(segments, 3);
    // With a single ring both triangles of every cell would be skipped as pole triangles and the
    // mesh would have no faces.
    rings = atLeast(rings, 2);
    Mesh m;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * kTau * 0.5f;  // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = u * kTau;
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), -std::sin(phi) * std::sin(theta));
            m.vertices.push_back({n * radius, n, color, {u, 1.0f - v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            // Poles would give degenerate triangles; skip them.
            if (r != 0) m.indices.insert(m.indices.end(), {a, b, a + 1});
            if (r != rings - 1) m.indices.insert(m.indices.end(), {a + 1, b, b + 1});
        }
    if (!smooth) m.flatShade();
    return m;
}

// Sweeps the profile round Y, one row of vertices per point. Rows climb here, where the sphere's
// descend, so the triangles list their corners in the opposite sense. Fewer than two points give
// an empty mesh.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments, const glm::vec4& color) {
    segments = atLeast(segments, 3);
    Mesh m;
    const std::size_t n = profile.size();
    if (n < 2) return m;
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i < n; ++i) {
        // The profile's normal: across the chord of the neighbours, pointing out.
        const glm::vec2 prev = profile[i > 0 ? i - 1 : i], next = profile[i + 1 < n ? i + 1 : i];
        glm::vec2 d = next - prev;
        // Turning the chord (x, y) into (y, -x) makes a wall going straight up, (0, 1), face out
        // as (1, 0). This is why the profile must run from bottom to top. Coinciding neighbours
        // have no direction, so they fall back to straight out.
        glm::vec2 pn = glm::length(d) > 1e-6f ? glm::normalize(glm::vec2(d.y, -d.x)) : glm::vec2(1.0f, 0.0f);
        // On the axis every column meets in one place, and a slanted normal would differ from
        // column to column and show as a pinch; the first point looks straight down, a later one
        // straight up.
        if (profile[i].x <= 1e-6f) pn = {0.0f, i == 0 ? -1.0f : 1.0f};
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = u * kTau;
            const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
            m.vertices.push_back({dir * profile[i].x + glm::vec3(0.0f, profile[i].y, 0.0f),
                                  glm::normalize(dir * pn.x + glm::vec3(0.0f, pn.y, 0.0f)), color, {u, v}});
        }
    }
    for (std::uint32_t r = 0; r + 1 < n; ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row;
            // A closed end would give degenerate triangles; skip them.
            if (profile[r].x > 1e-6f) m.indices.insert(m.indices.end(), {a, a + 1, b});
            if (profile[r + 1].x > 1e-6f) m.indices.insert(m.indices.end(), {a + 1, b + 1, b});
        }
    return m;
}

Mesh capsule(float bottomRadius, float topRadius, float length, int segments, int rings, const glm::vec4& color) {
    rings = atLeast(rings, 1);
    const float r0 = std::max(bottomRadius, 0.0f), r1 = std::max(topRadius, 0.0f);
    const float h = std::max(length, 0.0f) * 0.5f;
    // The sides touch both spheres: they leave them at the angle the radii's difference gives.
    const float tilt = length > 1e-6f ? std::asin(std::clamp((r0 - r1) / length, -1.0f, 1.0f)) : 0.0f;
    std::vector<glm::vec2> profile;
    profile.reserve(static_cast<std::size_t>(rings) * 2 + 2);
    for (int i = 0; i <= rings; ++i) {  // bottom pole up to the tangent circle
        const float a = (-kTau * 0.25f) + (kTau * 0.25f + tilt) * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({r0 * std::cos(a), -h + r0 * std::sin(a)});
    }
    for (int i = 0; i <= rings; ++i) {  // tangent circle up to the top pole
        const float a = tilt + (kTau * 0.25f - tilt) * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({r1 * std::cos(a), h + r1 * std::sin(a)});
    }
    // The cosine of a quarter turn comes out near zero but not exactly; setting it makes lathe
    // treat both ends as closed.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return lathe(profile, segments, color);
}

// Cells share their corner vertices, since all normals point up: 2 divisions give 9 vertices and 8
// triangles. The y of `size` is the extent along Z.
Mesh plane(const glm::vec2& size, const glm::vec4& color, const glm::vec2& uvScale, int divisions) {
    divisions = atLeast(divisions, 1);
    Mesh m;
    const auto n = static_cast<std::uint32_t>(divisions + 1);
    for (int z = 0; z <= divisions; ++z)
        for (int x = 0; x <= divisions; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(divisions);
            const float fz = static_cast<float>(z) / static_cast<float>(divisions);
            m.vertices.push_back({{(fx - 0.5f) * size.x, 0, (fz - 0.5f) * size.y}, {0, 1, 0}, color,
                                  {fx * uvScale.x, fz * uvScale.y}});
        }
    for (std::uint32_t z = 0; z < n - 1; ++z)
        for (std::uint32_t x = 0; x < n - 1; ++x) {
            const std::uint32_t a = z * n + x, b = a + n;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return m;
}

// Overwrites the vertex colours, alpha included. On a mesh from y = -1 to 1, a vertex at 0 gets
// the even mix; a mesh without height becomes all `bottom`, which also avoids dividing by zero.
void paintGradient(Mesh& mesh, const glm::vec4& bottom, const glm::vec4& top) {
    const Bounds b = mesh.bounds();
    const float h = b.max.y - b.min.y;
    for (auto& v : mesh.vertices) {
        const float t = h > 0.0f ? (v.position.y - b.min.y) / h : 0.0f;
        v.color = bottom + (top - bottom) * t;
    }
    // The vertices were changed in place, so the revision moves on to tell this state from the
    // earlier one.
    ++mesh.revision;
}

MeshPtr share(Mesh mesh) { return std::make_shared<Mesh>(std::move(mesh)); }

}  // namespace eng::prim
