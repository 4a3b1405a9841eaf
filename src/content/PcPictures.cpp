/*
 * Computes the computer's pictures from formulas and registers a maker for each in the texture
 * library. The icon shapes are signed distances, negative inside: min joins two shapes, max with a
 * negated shape cuts one out, and cover turns the result into opacity. wallpaper, icon and
 * skillIcon give the value at one point; addPictures wraps them in lambdas for the library, and
 * paintAll registers them and then asks for each texture at once. A name's place in its table
 * picks the shape, so kIcons and kSkillIconNames must keep the order of the two switches. In the
 * shapes y grows downward.
 */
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

// A line with round ends: h is the nearest place on a-b, clamped so that points past an end
// measure to that end. a and b must differ, or the division is 0 by 0.
float segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// skyTop is the colour at v = 0 and skyLow at v = 1; hill is the nearer line, painted over
// hillFar.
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

// Colours one point, back to front: sky, pattern, glow, sun, far hills, near hills. Each mix
// paints over the earlier ones, so the order decides what hides what. i indexes the palettes
// unchecked and must be 0 to 7.
vec4 wallpaper(int i, float u, float v) {
    const Palette& p = kPalettes[i];
    vec4 c = glm::mix(p.skyTop, p.skyLow, v);
    const float aspect = kWallpaperAspect;
    // Measures both axes in picture heights, so x runs from 0 to 1.6 and circles stay round in the
    // 320 x 200 texture.
    const vec2 q(u * aspect, v);
    // The pattern: stars, stripes, rings, dots.
    switch (i % 4) {
    // The white veil covers nearly everything and drops out near the crests of the sine: at |sin|
    // = 1 the scaled distance is 2.4 and cover gives 0, which leaves thin stripes of plain sky.
    case 0: c = glm::mix(c, vec4(1.0f), 0.12f * cover((std::abs(std::sin(q.x * 9.0f + q.y * 3.0f)) - 0.96f) * 60.0f)); break;
    // Rings 1/14 of the height apart: fmod keeps the fraction between two rings, and the band from
    // about 0.4 to 0.6 of it is tinted.
    case 1: c = glm::mix(c, p.sun, 0.10f * cover((std::abs(std::fmod(glm::length(q - vec2(1.2f, 0.45f)) * 14.0f, 1.0f) - 0.5f) - 0.1f) * 40.0f)); break;
    case 2: {
        // Both sines must be near 1, or both near -1, for a product above 0.985, which leaves
        // small separate specks. The v limit keeps them in the upper part.
        const float s = std::sin(q.x * 91.0f) * std::sin(q.y * 57.0f);
        c = glm::mix(c, vec4(1.0f), s > 0.985f && v < 0.6f ? 0.8f : 0.0f);
        break;
    }
    default: {
        // fract repeats a unit cell 12 times per picture height; moving its origin to the middle
        // puts one dot at each cell's centre.
        const vec2 cell = glm::fract(q * 12.0f) - vec2(0.5f);
        c = glm::mix(c, vec4(1.0f), 0.08f * cover((glm::length(cell) - 0.12f) * 80.0f));
        break;
    }
    }
    // The remainders shift the sun from scene to scene: i = 5 gives x = 0.56 + 0.24 = 0.80 and y =
    // 0.32. With its glow it ends above 0.53, the highest the far hills can reach.
    const vec2 sun(0.35f * aspect + 0.12f * static_cast<float>(i % 3), 0.28f + 0.04f * static_cast<float>(i % 2));
    c = glm::mix(c, p.sun, 0.25f * cover((circle(q, sun, 0.16f)) * 12.0f));
    c = glm::mix(c, p.sun, cover(circle(q, sun, 0.09f) * 300.0f));
    // v grows downward, so a point is inside the hills when v is larger than this height. The two
    // sines can move the line by at most 0.09. Adding i shifts the wave, so each scene has its own
    // outline.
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
        // Each max with a negated box cuts one clear line out of the paper.
        for (float y : {20.0f, 30.0f, 40.0f}) d = std::max(d, -box(p, {32, y}, {13, 2}, 1));
        return d;
    }
    case 1: {  // bank: a roof, three columns, a base
        // The gable's point is at (32, 8) and its sides widen as y grows; at y = 24, where it is
        // cut off, it reaches about 29 to each side.
        const float roof = std::max(p.y - 24.0f, std::abs(p.x - 32.0f) * 0.55f - (p.y - 8.0f));
        float d = std::min(roof, box(p, {32, 52}, {24, 3}, 1));
        for (float x : {18.0f, 32.0f, 46.0f}) d = std::min(d, box(p, {x, 38}, {4, 10}, 1));
        return d;
    }
    case 2: {  // rename: a pencil with its band, its tip and the line it writes
        const vec2 dir = glm::normalize(vec2(1, -1));
        // Measures the pencil in its own axes: along runs up to the right from (20, 44), across is
        // the offset from that line. The band is a gap at along 24.5 to 27.5, cut 8 to each side
        // so it passes right through the 6.5 wide body.
        const vec2 r = p - vec2(20, 44);
        const float along = glm::dot(r, dir), across = glm::dot(r, vec2(-dir.y, dir.x));
        const float body = std::max(segment(p, {24, 40}, {46, 18}, 6.5f), -std::max(std::abs(along - 26.0f) - 1.5f, std::abs(across) - 8.0f));
        // The cone starts at along = -10 and is 6.6 wide to each side at along = 2, where it runs
        // into the body's round end.
        const float tip = std::max({-along - 10.0f, along - 2.0f, std::abs(across) - (along + 10.0f) * 0.55f});
        return std::min({body, tip, box(p, {40, 56}, {14, 1.8f}, 1)});
    }
    case 3: {  // upgrades: an arrow up over a bar
        const float head = std::max({p.y - 30.0f, std::abs(p.x - 32.0f) - (p.y - 8.0f), 8.0f - p.y});
        return std::min({head, box(p, {32, 38}, {7, 10}, 1), box(p, {32, 54}, {20, 3}, 1)});
    }
    case 4: {  // wallpapers: a framed picture with a hill and a sun
        const float frame = std::max(box(p, {32, 32}, {24, 18}, 3), -box(p, {32, 32}, {20, 14}, 1));
        // The circle's top at y = 38 makes the hill; the box clips it to the frame's opening,
        // which ends at y = 46.
        const float hill = std::max(box(p, {32, 40}, {20, 6}, 0), circle(p, {26, 52}, 14));
        return std::min({frame, hill, circle(p, {42, 26}, 4)});
    }
    case 5: {  // free money: a coin with a notch
        // The bar is taken out of the inner disc before that disc is cut from the coin, so the bar
        // stays filled within a ring from radius 16 to 22.
        return std::max(circle(p, {32, 32}, 22), -std::max(circle(p, {32, 32}, 16), -box(p, {32, 32}, {3, 10}, 1)));
    }
    default: {  // wheel: a ring with spokes and a pointer
        float d = std::max(circle(p, {32, 34}, 22), -circle(p, {32, 34}, 18));
        for (int k = 0; k < 3; ++k) {
            // 1.0472 is a sixth of a turn in radians. Each bar runs through the centre to both
            // sides, so three make six spokes; they stop at 20, inside the ring's 18 to 22.
            const float a = static_cast<float>(k) * 1.0472f;
            const vec2 dir(std::cos(a), std::sin(a));
            const vec2 r = p - vec2(32, 34);
            d = std::min(d, std::max(std::abs(glm::dot(r, vec2(-dir.y, dir.x))) - 1.5f, glm::length(r) - 20.0f));
        }
        return std::min(d, std::max({p.y - 14.0f, std::abs(p.x - 32.0f) - (14.0f - p.y) * 0.6f, 4.0f - p.y}));
    }
    }
}

// The skill icons, in the same 64 x 64 box, by skill number.
float skillIcon(int which, vec2 p) {
    switch (which) {
    case 0: {  // walk: two footprints, one ahead of the other
        // A radius of 7 equals the half width, which makes the ends fully round.
        float d = std::min(box(p, {22, 40}, {7, 12}, 7), box(p, {42, 24}, {7, 12}, 7));
        return std::min({d, circle(p, {22, 56}, 5), circle(p, {42, 40}, 5)});
    }
    case 1: {  // reach: a double arrow across
        const float shaft = box(p, {32, 32}, {18, 4}, 1);
        const float left = std::max(p.x - 20.0f, std::abs(p.y - 32.0f) - (p.x - 6.0f) * 0.8f);
        const float right = std::max(44.0f - p.x, std::abs(p.y - 32.0f) - (58.0f - p.x) * 0.8f);
        return std::min({shaft, left, right});
    }
    case 2: {  // hunger: a bowl with rising steam
        const float bowl = std::max(circle(p, {32, 34}, 22), 34.0f - p.y);
        float d = std::min(bowl, box(p, {32, 34}, {24, 2.5f}, 1));
        for (float x : {24.0f, 32.0f, 40.0f}) d = std::min(d, box(p, {x, 20}, {2, 7}, 2));
        return d;
    }
    case 3: {  // thirst: a drop
        const float round = circle(p, {32, 40}, 15);
        const float tip = std::max(p.y - 40.0f, std::abs(p.x - 32.0f) - (p.y - 8.0f) * 0.5f);
        return std::min(round, std::max(tip, 8.0f - p.y));
    }
    case 4: {  // closing hour: a clock
        float d = std::max(circle(p, {32, 32}, 24), -circle(p, {32, 32}, 19));
        d = std::min(d, segment(p, {32, 32}, {32, 19}, 2.5f));
        return std::min({d, segment(p, {32, 32}, {42, 36}, 2.5f), circle(p, {32, 32}, 3.5f)});
    }
    case 5: {  // shop size: four corners pushed outwards
        // Starts above any distance in the box, so the first min replaces it.
        float d = 1e9f;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const vec2 c{32.0f + sx * 20.0f, 32.0f + sy * 20.0f};
                // Both arms are moved from the corner towards the middle, so the four L shapes
                // open inwards. The corner at (12, 12) has its flat arm from x = 10 to 24.
                d = std::min({d, box(p, c - vec2(sx * 5.0f, 0.0f), {7, 2.5f}, 1), box(p, c - vec2(0.0f, sy * 5.0f), {2.5f, 7}, 1)});
            }
        return std::min(d, box(p, {32, 32}, {9, 9}, 2));
    }
    case 6: {  // stands: a table with a box on it
        float d = std::min(box(p, {32, 36}, {24, 3}, 1), box(p, {32, 26}, {8, 7}, 1));
        for (float x : {13.0f, 51.0f}) d = std::min(d, box(p, {x, 47}, {2.5f, 10}, 1));
        return d;
    }
    case 7: {  // trash: a broom
        const float stick = segment(p, {44, 8}, {30, 36}, 2.5f);
        const float head = std::max({box(p, {26, 48}, {13, 10}, 2), -(p.y - 38.0f)});
        return std::min(stick, head);
    }
    case 8: {  // smell: a spray can and its mist
        float d = std::min(box(p, {24, 40}, {9, 16}, 3), box(p, {24, 20}, {4, 4}, 1));
        for (vec2 c : {vec2(38, 16), vec2(46, 12), vec2(46, 22), vec2(54, 17)}) d = std::min(d, circle(p, c, 2.8f));
        return d;
    }
    case 9: {  // winning auctions: a gavel over its block
        const vec2 a = glm::normalize(vec2(1, 1));
        // Turns the point into the gavel's axes, so head and handle can be plain upright boxes; a
        // rotation leaves distances unchanged.
        const vec2 r(glm::dot(p - vec2(28, 24), a), glm::dot(p - vec2(28, 24), vec2(-a.y, a.x)));
        const float head = box(r, {0, 0}, {6, 13}, 2);
        const float handle = box(r, {14, 0}, {14, 2.5f}, 1);
        return std::min({head, handle, box(p, {38, 54}, {16, 4}, 1)});
    }
    case 10: {  // boxes: a carton with its tape
        return std::max(box(p, {32, 36}, {22, 18}, 2), -box(p, {32, 22}, {4, 5}, 0));
    }
    case 11: {  // trash bags: a round bag, its neck and the two ends of the knot
        return std::min({circle(p, {32, 40}, 18), box(p, {32, 21}, {4, 5}, 1), circle(p, {25, 13}, 4.5f), circle(p, {39, 13}, 4.5f)});
    }
    default: {  // goods: a cut gem, its crown over its point
        const float crown = std::max({16.0f - p.y, p.y - 28.0f, std::abs(p.x - 32.0f) - 12.0f - (p.y - 16.0f) * 0.6f});
        const float point = std::max(27.0f - p.y, std::abs(p.x - 32.0f) - (54.0f - p.y) * 0.72f);
        // Crown and point overlap from y = 27 to 28; the slit, wider than the gem there, parts
        // them with a clear line.
        return std::max(std::min(crown, point), -box(p, {32, 28}, {20, 0.8f}, 0));
    }
    }
}

// Entry k names the shape skillIcon(k) draws, so a new skill needs its name and its case at the
// same position.
const char* const kSkillIconNames[kJumlahIkonSkill] = {
    "SkillJalan",    "SkillJarakInteraksi", "SkillLapar",        "SkillHaus",   "SkillJamToko",
    "SkillLuasToko", "SkillDisplayBarang",  "SkillKotor",        "SkillBau",    "SkillMenangLelang",
    "SkillKardus",   "SkillSampah",         "SkillBarang"};

}  // namespace

// Out-of-range numbers fall to the nearest end: -1 gives "SkillJalan" and 20 gives "SkillBarang".
std::string skillIconName(int skill) {
    return kSkillIconNames[std::clamp(skill, 0, kJumlahIkonSkill - 1)];
}

std::string wallpaperName(int i) { return "Wallpaper" + std::to_string(i); }

// Without fresh, a name the library already has keeps its maker, so a repeated call changes
// nothing. The lambdas copy the loop counter because they can run after the loop has ended.
void addPictures(bool fresh) {
    auto& lib = eng::textures();
    for (int i = 0; i < kJumlahWallpaper; ++i)
        if (fresh || !lib.has(wallpaperName(i)))
            lib.add(wallpaperName(i), [i] {
                return eng::paintTexture(320, 200, [i](float u, float v) { return wallpaper(i, u, v); }, false);
            });
    for (int k = 0; k < static_cast<int>(std::size(kIcons)); ++k)
        if (fresh || !lib.has(kIcons[k]))
            lib.add(kIcons[k], [k] {
                return eng::paintTexture(64, 64, [k](float u, float v) {
                    // The colour stays white even where the opacity is 0, so a tint shows evenly
                    // along the edge. One shape unit is one texel here, which makes cover's edge
                    // one texel wide.
                    return vec4(1.0f, 1.0f, 1.0f, cover(icon(k, vec2(u * 64.0f, v * 64.0f))));
                }, false);
            });
    for (int k = 0; k < kJumlahIkonSkill; ++k)
        if (fresh || !lib.has(kSkillIconNames[k]))
            lib.add(kSkillIconNames[k], [k] {
                return eng::paintTexture(64, 64, [k](float u, float v) {
                    return vec4(1.0f, 1.0f, 1.0f, cover(skillIcon(k, vec2(u * 64.0f, v * 64.0f))));
                }, false);
            });
}

// The makers must be registered before the get calls ask for their names.
void paintAll(bool fresh) {
    addPictures(fresh);
    for (int i = 0; i < kJumlahWallpaper; ++i) eng::textures().get(wallpaperName(i));
    for (const char* name : kIcons) eng::textures().get(name);
    for (const char* name : kSkillIconNames) eng::textures().get(name);
}

}  // namespace lapak::pcpictures
