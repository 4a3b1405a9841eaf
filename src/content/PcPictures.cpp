#include "content/PcPictures.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Textures.h"

namespace lapak::pcpictures {

namespace {

using glm::vec2;
using glm::vec4;

float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
float box(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - half + vec2(r);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

struct Palette {
    vec4 skyTop, skyLow, hill, hillFar, sun;
};

// Eight scenes of one kind: a sky, a sun or moon, two hill lines; a pattern tells them apart.
const Palette kPalettes[kJumlahWallpaper] = {
    {{0.18f, 0.42f, 0.72f, 1}, {0.62f, 0.82f, 0.95f, 1}, {0.22f, 0.55f, 0.30f, 1}, {0.35f, 0.65f, 0.45f, 1}, {1.0f, 0.92f, 0.55f, 1}},
    {{0.45f, 0.18f, 0.42f, 1}, {0.98f, 0.55f, 0.35f, 1}, {0.25f, 0.12f, 0.22f, 1}, {0.50f, 0.25f, 0.35f, 1}, {1.0f, 0.80f, 0.40f, 1}},
    {{0.05f, 0.06f, 0.18f, 1}, {0.18f, 0.22f, 0.45f, 1}, {0.06f, 0.08f, 0.14f, 1}, {0.12f, 0.15f, 0.28f, 1}, {0.95f, 0.95f, 0.85f, 1}},
    {{0.10f, 0.55f, 0.60f, 1}, {0.70f, 0.92f, 0.85f, 1}, {0.85f, 0.75f, 0.50f, 1}, {0.20f, 0.60f, 0.75f, 1}, {1.0f, 1.0f, 0.80f, 1}},
    {{0.85f, 0.45f, 0.15f, 1}, {1.00f, 0.85f, 0.45f, 1}, {0.55f, 0.25f, 0.10f, 1}, {0.75f, 0.45f, 0.20f, 1}, {1.0f, 0.98f, 0.85f, 1}},
    {{0.55f, 0.70f, 0.85f, 1}, {0.92f, 0.95f, 1.00f, 1}, {0.90f, 0.93f, 0.98f, 1}, {0.65f, 0.72f, 0.85f, 1}, {1.0f, 1.0f, 1.00f, 1}},
    {{0.15f, 0.35f, 0.20f, 1}, {0.55f, 0.80f, 0.45f, 1}, {0.10f, 0.30f, 0.12f, 1}, {0.25f, 0.50f, 0.25f, 1}, {1.0f, 0.95f, 0.60f, 1}},
    {{0.30f, 0.10f, 0.10f, 1}, {0.95f, 0.35f, 0.30f, 1}, {0.15f, 0.05f, 0.08f, 1}, {0.40f, 0.12f, 0.15f, 1}, {1.0f, 0.85f, 0.30f, 1}},
};

vec4 wallpaper(int i, float u, float v) {
    const Palette& p = kPalettes[i];
    vec4 c = glm::mix(p.skyTop, p.skyLow, v);
    const float aspect = 16.0f / 9.0f;
    const vec2 q(u * aspect, v);
    // The pattern: stars, stripes, rings, dots.
    switch (i % 4) {
    case 0: c = glm::mix(c, vec4(1.0f), 0.12f * cover((std::abs(std::sin(q.x * 9.0f + q.y * 3.0f)) - 0.96f) * 60.0f)); break;
    case 1: c = glm::mix(c, p.sun, 0.10f * cover((std::abs(std::fmod(glm::length(q - vec2(1.2f, 0.45f)) * 14.0f, 1.0f) - 0.5f) - 0.1f) * 40.0f)); break;
    case 2: {
        const float s = std::sin(q.x * 91.0f) * std::sin(q.y * 57.0f);
        c = glm::mix(c, vec4(1.0f), s > 0.985f && v < 0.6f ? 0.8f : 0.0f);
        break;
    }
    default: {
        const vec2 cell = glm::fract(q * 12.0f) - vec2(0.5f);
        c = glm::mix(c, vec4(1.0f), 0.08f * cover((glm::length(cell) - 0.12f) * 80.0f));
        break;
    }
    }
    const vec2 sun(0.35f * aspect + 0.12f * static_cast<float>(i % 3), 0.28f + 0.04f * static_cast<float>(i % 2));
    c = glm::mix(c, p.sun, 0.25f * cover((circle(q, sun, 0.16f)) * 12.0f));
    c = glm::mix(c, p.sun, cover(circle(q, sun, 0.09f) * 300.0f));
    const float far = 0.62f + 0.06f * std::sin(q.x * 3.1f + static_cast<float>(i)) + 0.03f * std::sin(q.x * 7.3f);
    c = glm::mix(c, p.hillFar, cover((far - v) * 400.0f));
    const float near = 0.76f + 0.07f * std::sin(q.x * 2.2f + 1.7f * static_cast<float>(i)) + 0.02f * std::sin(q.x * 9.0f);
    c = glm::mix(c, p.hill, cover((near - v) * 400.0f));
    c.a = 1.0f;
    return c;
}

// The icons, each in a 64 x 64 box: d < 0 inside.
float icon(int which, vec2 p) {
    switch (which) {
    case 0: {  // news: a folded paper with lines
        float d = box(p, {32, 32}, {20, 24}, 3);
        for (float y : {20.0f, 30.0f, 40.0f}) d = std::max(d, -box(p, {32, y}, {13, 2}, 1));
        return d;
    }
    case 1: {  // bank: a roof, three columns, a base
        const float roof = std::max(p.y - 24.0f, std::abs(p.x - 32.0f) * 0.55f - (p.y - 8.0f));
        float d = std::min(roof, box(p, {32, 52}, {24, 3}, 1));
        for (float x : {18.0f, 32.0f, 46.0f}) d = std::min(d, box(p, {x, 38}, {4, 10}, 1));
        return d;
    }
    case 2: {  // rename: a pencil
        const vec2 a = glm::normalize(vec2(1, -1));
        const vec2 r(glm::dot(p - vec2(32), a), glm::dot(p - vec2(32), vec2(-a.y, a.x)));
        const float body = box(r, {2, 0}, {16, 6}, 1);
        const float tip = std::max(-r.x - 18.0f, std::abs(r.y) - (r.x + 26.0f) * 0.75f);
        return std::min(body, std::max(tip, -r.x - 26.0f));
    }
    case 3: {  // upgrades: an arrow up over a bar
        const float head = std::max({p.y - 30.0f, std::abs(p.x - 32.0f) - (p.y - 8.0f), 8.0f - p.y});
        return std::min({head, box(p, {32, 38}, {7, 10}, 1), box(p, {32, 54}, {20, 3}, 1)});
    }
    case 4: {  // wallpapers: a framed picture with a hill and a sun
        const float frame = std::max(box(p, {32, 32}, {24, 18}, 3), -box(p, {32, 32}, {20, 14}, 1));
        const float hill = std::max(box(p, {32, 40}, {20, 6}, 0), circle(p, {26, 52}, 14));
        return std::min({frame, hill, circle(p, {42, 26}, 4)});
    }
    case 5: {  // free money: a coin with a notch
        return std::max(circle(p, {32, 32}, 22), -std::max(circle(p, {32, 32}, 16), -box(p, {32, 32}, {3, 10}, 1)));
    }
    default: {  // wheel: a ring with spokes and a pointer
        float d = std::max(circle(p, {32, 34}, 22), -circle(p, {32, 34}, 18));
        for (int k = 0; k < 3; ++k) {
            const float a = static_cast<float>(k) * 1.0472f;
            const vec2 dir(std::cos(a), std::sin(a));
            const vec2 r = p - vec2(32, 34);
            d = std::min(d, std::max(std::abs(glm::dot(r, vec2(-dir.y, dir.x))) - 1.5f, glm::length(r) - 20.0f));
        }
        return std::min(d, std::max({p.y - 14.0f, std::abs(p.x - 32.0f) - (14.0f - p.y) * 0.6f, 4.0f - p.y}));
    }
    }
}

}  // namespace

std::string wallpaperName(int i) { return "Wallpaper" + std::to_string(i); }

void addPictures() {
    auto& lib = eng::textures();
    for (int i = 0; i < kJumlahWallpaper; ++i)
        if (!lib.has(wallpaperName(i)))
            lib.add(wallpaperName(i), [i] {
                return eng::paintTexture(320, 180, [i](float u, float v) { return wallpaper(i, u, v); }, false);
            });
    for (int k = 0; k < static_cast<int>(std::size(kIcons)); ++k)
        if (!lib.has(kIcons[k]))
            lib.add(kIcons[k], [k] {
                return eng::paintTexture(64, 64, [k](float u, float v) {
                    return vec4(1.0f, 1.0f, 1.0f, cover(icon(k, vec2(u * 64.0f, v * 64.0f))));
                }, false);
            });
}

void paintAll() {
    addPictures();
    for (int i = 0; i < kJumlahWallpaper; ++i) eng::textures().get(wallpaperName(i));
    for (const char* name : kIcons) eng::textures().get(name);
}

}  // namespace lapak::pcpictures
