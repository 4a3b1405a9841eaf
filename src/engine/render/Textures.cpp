/*
 * Paints pictures in code and keeps them by name. The first call of textures() creates the
 * library, whose constructor registers the built-in makers; nothing is painted until get first
 * asks for a name, and the image is then kept. A maker gives paintTexture a function of u and v,
 * often built on tileNoise or on fbm, which layers it.
 */
#include "engine/render/Textures.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/Log.h"

namespace eng {

glm::vec4 TextureImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    // Widened before multiplying so that a large picture cannot overflow int; four bytes per
    // pixel, row after row.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.0f;
}

// Sizes below 1 become 1, so there is at least one pixel.
TextureImage paintTexture(int width, int height, const std::function<glm::vec4(float, float)>& shade, bool repeat) {
    TextureImage img;
    img.width = std::max(width, 1);
    img.height = std::max(height, 1);
    img.repeat = repeat;
    img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
    std::size_t i = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Samples pixel centres: a width of 2 asks for u = 0.25 and 0.75. The clamp must come
            // before the bytes, as a shade of 1.05 would round to 268 and wrap to 12.
            const glm::vec4 c = glm::clamp(shade((static_cast<float>(x) + 0.5f) / static_cast<float>(img.width),
                                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height)),
                                           0.0f, 1.0f);
            for (int k = 0; k < 4; ++k) img.rgba[i++] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    return img;
}

namespace {
// Unsigned arithmetic wraps by definition, so the same cell and seed repeat the same value. The
// low 24 bits fit a float exactly and give 0..1, both ends included.
float hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}
// The slope is zero at 0 and 1, so the noise shows no creases where cells meet.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

float tileNoise(float u, float v, int period, std::uint32_t seed) {
    period = std::max(period, 1);
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
    // Wraps cell corners so the right edge meets the left. The second modulo handles negatives:
    // with period 4, -1 becomes 3, and 4 becomes 0.
    auto at = [&](int cx, int cy) { return hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

namespace {
// The weights add up to 1, keeping the sum in 0..1, and whole periods keep it tiling.
float fbm(float u, float v, std::uint32_t seed) {
    return 0.55f * tileNoise(u, v, 4, seed) + 0.3f * tileNoise(u, v, 8, seed + 1) + 0.15f * tileNoise(u, v, 16, seed + 2);
}
glm::vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
// Light surfaces in grey-scale detail: the material's colour gives the hue.
glm::vec4 grey(float g) { return {g, g, g, 1.0f}; }

void addBuiltIns(TextureLibrary& lib) {
    lib.add("white", [] { return paintTexture(2, 2, [](float, float) { return glm::vec4(1.0f); }); });
    lib.add("circle", [] {
        return paintTexture(128, 128, [](float u, float v) {
            const float d = glm::length(glm::vec2(u, v) - 0.5f) * 2.0f;
            // d is 1 where the circle touches the picture's sides; alpha drops to 0 over the last
            // 1/64 of the radius, one pixel at this size.
            return glm::vec4(1, 1, 1, glm::clamp((1.0f - d) * 64.0f, 0.0f, 1.0f));
        }, false);
    });
    lib.add("ring", [] {
        return paintTexture(128, 128, [](float u, float v) {
            const float d = glm::length(glm::vec2(u, v) - 0.5f) * 2.0f;
            // Opaque for d from 0.77 to 0.95, fading out to nothing at 0.74 and 0.98.
            return glm::vec4(1, 1, 1, glm::clamp((1.0f - std::abs(d - 0.86f) / 0.12f) * 4.0f, 0.0f, 1.0f));
        }, false);
    });
    lib.add("checker", [] {
        return paintTexture(64, 64, [](float u, float v) {
            return ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2) ? grey(0.85f) : grey(0.55f);
        });
    });
    lib.add("noise", [] { return paintTexture(128, 128, [](float u, float v) { return grey(0.75f + 0.25f * fbm(u, v, 3)); }); });
    lib.add("grass", [] {
        return paintTexture(128, 128, [](float u, float v) {
            const float n = fbm(u, v, 11), blades = tileNoise(u, v, 64, 12);
            return rgb(0.78f + 0.2f * n, 0.85f + 0.15f * n, 0.7f + 0.15f * blades) * (0.8f + 0.2f * blades);
        });
    });
    lib.add("asphalt", [] {
        return paintTexture(128, 128, [](float u, float v) {
            const float grit = tileNoise(u, v, 64, 21), n = fbm(u, v, 22);
            return grey(0.7f + 0.15f * n + 0.15f * grit);
        });
    });
    lib.add("brick", [] {
        return paintTexture(128, 128, [](float u, float v) {
            const float rows = 8.0f, cols = 4.0f;
            const float row = std::floor(v * rows);
            // Every second row is moved by half a brick.
            const float shift = std::fmod(row, 2.0f) * 0.5f;
            const float bu = std::fmod(u * cols + shift, 1.0f), bv = std::fmod(v * rows, 1.0f);
            // The joint takes 6% of a brick's width and 12% of a row's height.
            const bool mortar = bu < 0.06f || bv < 0.12f;
            const float n = tileNoise(u, v, 32, 31);
            return mortar ? grey(0.95f) : grey(0.62f + 0.25f * n + 0.1f * hash(static_cast<int>(u * cols + shift), static_cast<int>(row), 32));
        });
    });
    lib.add("roof", [] {
        return paintTexture(64, 64, [](float u, float v) {
            const float ridge = std::fmod(v * 6.0f, 1.0f);
            return grey(0.6f + 0.4f * ridge + 0.05f * tileNoise(u, v, 16, 41));
        });
    });
    lib.add("wood", [] {
        return paintTexture(128, 128, [](float u, float v) {
            // Bands run along u, 20 waves over the height, bent by the noise.
            const float grain = 0.5f + 0.5f * std::sin((v * 40.0f + 6.0f * fbm(u, v, 51)) * 3.14159f);
            const float plank = std::fmod(u * 4.0f, 1.0f) < 0.03f ? 0.55f : 1.0f;
            return grey((0.72f + 0.2f * grain) * plank);
        });
    });
    lib.add("plaster", [] { return paintTexture(128, 128, [](float u, float v) { return grey(0.86f + 0.14f * fbm(u, v, 61)); }); });
    lib.add("leaves", [] {
        return paintTexture(64, 64, [](float u, float v) {
            const float n = fbm(u, v, 71), spots = tileNoise(u, v, 16, 72);
            return grey(0.65f + 0.25f * n + 0.1f * spots);
        });
    });
}
}  // namespace

TextureLibrary::TextureLibrary() { addBuiltIns(*this); }

// Adding a known name replaces its maker and drops the kept image, so the next get paints afresh.
void TextureLibrary::add(const std::string& name, TextureMaker make) {
    entries_[name] = Entry{std::move(make), nullptr};
    ++generation_;
}

bool TextureLibrary::has(const std::string& name) const { return entries_.count(name) > 0; }

const TextureImage* TextureLibrary::get(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // Warns once per name, so asking again for a missing picture does not flood the log.
        if (!warned_[name]) devlog().warn("no picture named \"" + name + "\"; drawn plain");
        warned_[name] = true;
        return nullptr;
    }
    if (!it->second.image) it->second.image = std::make_unique<TextureImage>(it->second.make());
    return it->second.image.get();
}

TextureLibrary& textures() {
    static TextureLibrary lib;
    return lib;
}

}  // namespace eng
