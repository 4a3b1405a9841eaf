#include "engine/render/MeshPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec4.hpp>

namespace eng {

namespace {

// Pictures past this are a mistake, not an icon; it also bounds the buffers.
constexpr int kMaxSize = 2048;
constexpr int kMaxSupersample = 4;

struct View {
    glm::vec3 right, up, toViewer;
};

View viewOf(const PictureOptions& o) {
    const float yaw = glm::radians(o.yawDegrees);
    // Straight down or up would leave no "up" on the picture.
    const float pitch = glm::radians(std::clamp(o.pitchDegrees, -89.0f, 89.0f));
    View v;
    v.toViewer = {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    v.right = glm::normalize(glm::cross(-v.toViewer, glm::vec3(0.0f, 1.0f, 0.0f)));
    v.up = glm::cross(v.right, -v.toViewer);
    return v;
}

// Row-major index into an n-wide buffer.
std::size_t idx(int x, int y, int n) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
}

bool finite(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A vertex on the picture: pixel position of the supersampled buffer and nearness to the viewer.
struct Projected {
    glm::vec2 px;
    float depth;
};

// What each sample sees: the nearest triangle and where on it. Shading waits until every
// triangle is in, so a sample is shaded once however many faces cover it.
struct Samples {
    int size = 0;
    std::vector<float> depth;  // larger is nearer
    std::vector<std::int32_t> triangle;  // -1: background
    std::vector<glm::vec2> weights;      // of the triangle's first two corners
    explicit Samples(int n)
        : size(n), depth(count(n), -std::numeric_limits<float>::infinity()), triangle(count(n), -1),
          weights(count(n)) {}
    static std::size_t count(int n) { return static_cast<std::size_t>(n) * static_cast<std::size_t>(n); }
};

float edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

struct Shader {
    glm::vec3 light;
    glm::vec3 toViewer;
    float ambient, key, rim;

    glm::vec4 shade(glm::vec3 n, const glm::vec4& base) const {
        const float len = glm::length(n);
        n = len > 1e-6f ? n / len : toViewer;
        const float diffuse = std::max(glm::dot(n, light), 0.0f);
        // A touch more light from the sky than from the floor, so undersides read as such.
        const float sky = ambient * (0.85f + 0.15f * n.y);
        const float edgeOn = 1.0f - std::clamp(glm::dot(n, toViewer), 0.0f, 1.0f);
        const float rimLight = rim * edgeOn * edgeOn * edgeOn;
        const glm::vec3 rgb = glm::vec3(base) * (sky + key * diffuse) + glm::vec3(1.0f, 0.97f, 0.92f) * rimLight;
        const float a = std::clamp(base.a, 0.0f, 1.0f);
        return {glm::clamp(rgb, 0.0f, 1.0f) * a, a};
    }
};

void rasterise(Samples& s, const Projected (&p)[3], std::int32_t id) {
    const float area = edge(p[0].px, p[1].px, p[2].px);
    if (!(std::abs(area) >= 1e-8f)) return;  // also a NaN
    // Each corner's weight as a plane over the picture: w_k(x, y) = a*x + b*y + c.
    struct Plane {
        float a, b, c;
        float at(float x, float y) const { return a * x + b * y + c; }
    };
    const float inv = 1.0f / area;
    auto plane = [inv](const glm::vec2& e0, const glm::vec2& e1) {
        return Plane{-(e1.y - e0.y) * inv, (e1.x - e0.x) * inv, ((e1.y - e0.y) * e0.x - (e1.x - e0.x) * e0.y) * inv};
    };
    const Plane w[3] = {plane(p[1].px, p[2].px), plane(p[2].px, p[0].px), plane(p[0].px, p[1].px)};
    const float minY = std::min({p[0].px.y, p[1].px.y, p[2].px.y});
    const float maxY = std::max({p[0].px.y, p[1].px.y, p[2].px.y});
    const float minX = std::min({p[0].px.x, p[1].px.x, p[2].px.x});
    const float maxX = std::max({p[0].px.x, p[1].px.x, p[2].px.x});
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(s.size - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        // The row's span inside all three edges, a pixel wider for rounding; the exact test
        // below decides each sample.
        float lo = minX, hi = maxX;
        for (const Plane& e : w) {
            const float rest = e.b * cy + e.c;
            if (e.a > 0.0f) lo = std::max(lo, -rest / e.a);
            else if (e.a < 0.0f) hi = std::min(hi, -rest / e.a);
            else if (rest < 0.0f) hi = lo - 1.0f;
        }
        if (hi < lo) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(lo)) - 1);
        const int x1 = std::min(s.size - 1, static_cast<int>(std::ceil(hi)));
        for (int x = x0; x <= x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float w0 = w[0].at(cx, cy), w1 = w[1].at(cx, cy), w2 = w[2].at(cx, cy);
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            const float d = w0 * p[0].depth + w1 * p[1].depth + w2 * p[2].depth;
            const std::size_t i = idx(x, y, s.size);
            if (d <= s.depth[i]) continue;
            s.depth[i] = d;
            s.triangle[i] = id;
            s.weights[i] = {w0, w1};
        }
    }
}

// Down and to the right, as if lit from the top left of the screen.
glm::ivec2 shadowOffsetFor(int size) {
    const float f = static_cast<float>(size);
    return {std::max(1, static_cast<int>(std::lround(f * 0.02f))), std::max(1, static_cast<int>(std::lround(f * 0.03f)))};
}

// Box blur of a square alpha map, `r` pixels each way, along rows then columns.
std::vector<float> blur(const std::vector<float>& a, int n, int r) {
    std::vector<float> tmp(a.size()), out(a.size());
    const float k = 1.0f / static_cast<float>(2 * r + 1);
    auto at = [n](int x, int y) { return idx(x, y, n); };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float sum = 0.0f;
            for (int d = -r; d <= r; ++d)
                if (x + d >= 0 && x + d < n) sum += a[at(x + d, y)];
            tmp[at(x, y)] = sum * k;
        }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float sum = 0.0f;
            for (int d = -r; d <= r; ++d)
                if (y + d >= 0 && y + d < n) sum += tmp[at(x, y + d)];
            out[at(x, y)] = sum * k;
        }
    return out;
}

}  // namespace

TextureImage renderMeshPicture(const Mesh& mesh, const PictureOptions& o) {
    const int size = std::clamp(o.size, 1, kMaxSize);
    const int ss = std::clamp(o.supersample, 1, kMaxSupersample);
    const int big = size * ss;
    TextureImage img;
    img.width = img.height = size;
    img.repeat = false;
    img.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);

    // Only triangles whose three corners exist and are finite are drawn, and only they are fitted.
    const std::size_t nv = mesh.vertices.size();
    std::vector<std::uint32_t> tris;
    tris.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= nv || b >= nv || c >= nv) continue;
        if (!finite(mesh.vertices[a].position) || !finite(mesh.vertices[b].position) || !finite(mesh.vertices[c].position))
            continue;
        tris.insert(tris.end(), {a, b, c});
    }
    if (tris.empty()) return img;

    const View view = viewOf(o);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::uint32_t i : tris) {
        const glm::vec3& p = mesh.vertices[i].position;
        const glm::vec2 q(glm::dot(p, view.right), glm::dot(p, view.up));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The longer side of the silhouette fills the picture inside the margin; a mesh that is a
    // single point still lands in the middle.
    float extent = std::max(hi.x - lo.x, hi.y - lo.y);
    if (!std::isfinite(extent)) return img;  // coordinates past what a float can span
    if (!(extent > 1e-9f)) extent = 1.0f;
    const float margin = std::clamp(o.margin, 0.0f, 0.45f);
    const float scale = static_cast<float>(big) * (1.0f - 2.0f * margin) / extent;
    const glm::vec2 mid = (lo + hi) * 0.5f;
    // The shape and its shadow together sit in the middle.
    const glm::ivec2 shadowOffset = o.shadow ? shadowOffsetFor(size) : glm::ivec2(0);
    const glm::vec2 centre = glm::vec2(static_cast<float>(big) * 0.5f) - glm::vec2(shadowOffset * ss) * 0.5f;
    auto project = [&](const glm::vec3& p) {
        const glm::vec2 q(glm::dot(p, view.right), glm::dot(p, view.up));
        return Projected{{centre.x + (q.x - mid.x) * scale, centre.y - (q.y - mid.y) * scale}, glm::dot(p, view.toViewer)};
    };

    Shader sh;
    const glm::vec3 l = o.light.x * view.right + o.light.y * view.up + o.light.z * view.toViewer;
    sh.light = glm::length(l) > 1e-6f ? glm::normalize(l) : view.toViewer;
    sh.toViewer = view.toViewer;
    sh.ambient = o.ambient;
    sh.key = o.key;
    sh.rim = o.rim;

    Samples s(big);
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        const Projected p[3] = {project(mesh.vertices[tris[t]].position), project(mesh.vertices[tris[t + 1]].position),
                                project(mesh.vertices[tris[t + 2]].position)};
        rasterise(s, p, static_cast<std::int32_t>(t / 3));
    }
    std::vector<glm::vec4> color(s.depth.size(), glm::vec4(0.0f));  // premultiplied
    for (std::size_t i = 0; i < color.size(); ++i) {
        if (s.triangle[i] < 0) continue;
        const std::size_t t = static_cast<std::size_t>(s.triangle[i]) * 3;
        const Vertex& a = mesh.vertices[tris[t]];
        const Vertex& b = mesh.vertices[tris[t + 1]];
        const Vertex& c = mesh.vertices[tris[t + 2]];
        const float w0 = s.weights[i].x, w1 = s.weights[i].y, w2 = 1.0f - w0 - w1;
        glm::vec3 n = w0 * a.normal + w1 * b.normal + w2 * c.normal;
        // Seen from behind (an open shell, a flat sheet), a face is lit as its other side.
        if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), view.toViewer) < 0.0f) n = -n;
        color[i] = sh.shade(n, w0 * a.color + w1 * b.color + w2 * c.color);
    }

    // Down to the picture's size: each pixel the mean of its samples.
    const std::size_t n = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<glm::vec4> px(n, glm::vec4(0.0f));
    const float per = 1.0f / static_cast<float>(ss * ss);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx)
                    sum += color[idx(x * ss + sx, y * ss + sy, big)];
            px[idx(x, y, size)] = sum * per;
        }

    // A thin light rim round the silhouette first, so dark things still read on dark panels,
    // then the shadow under both.
    std::vector<float> alpha(n);
    for (std::size_t i = 0; i < n; ++i) alpha[i] = px[i].a;
    if (o.outline > 0.0f) {
        const std::vector<float> halo = blur(alpha, size, std::max(1, size / 128));
        for (std::size_t i = 0; i < n; ++i) {
            const float a = std::clamp(o.outline, 0.0f, 1.0f) * std::min(1.0f, halo[i] * 2.0f) * (1.0f - px[i].a);
            px[i] += glm::vec4(glm::vec3(1.0f, 0.97f, 0.9f) * a, a);
        }
    }
    if (o.shadow) {
        // A soft dark copy of the silhouette, down and to the right, under the picture.
        const int dx = shadowOffset.x, dy = shadowOffset.y;
        const int r = std::max(1, size / 64);
        std::vector<float> mask(n, 0.0f);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int fx = x - dx, fy = y - dy;
                if (fx >= 0 && fy >= 0) mask[idx(x, y, size)] = alpha[idx(fx, fy, size)];
            }
        mask = blur(blur(mask, size, r), size, r);
        const glm::vec3 tint(0.06f, 0.05f, 0.04f);
        for (std::size_t i = 0; i < n; ++i) {
            const float a = 0.36f * mask[i] * (1.0f - px[i].a);
            px[i] += glm::vec4(tint * a, a);
        }
    }

    for (std::size_t i = 0; i < n; ++i) {
        const float a = px[i].a;
        const glm::vec3 rgb = a > 1e-6f ? glm::vec3(px[i]) / a : glm::vec3(0.0f);
        const glm::vec4 c = glm::clamp(glm::vec4(rgb, a), 0.0f, 1.0f);
        for (int k = 0; k < 4; ++k) {
            const float v = std::isfinite(c[k]) ? c[k] : 0.0f;  // a NaN vertex colour or normal
            img.rgba[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        }
    }
    return img;
}

}  // namespace eng
