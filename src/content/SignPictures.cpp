// The shop sign's two faces, painted in code: "BUKA" in cream on green, "TUTUP" on red, each
// inside a cream frame, in a blocky sign-writer's hand.
#include <array>
#include <cmath>
#include <string>

#include <glm/vec4.hpp>

#include "content/TownKit.h"
#include "engine/render/Textures.h"

namespace lapak::town {

namespace {

constexpr int kGlyphW = 5, kGlyphH = 7;
using Glyph = std::array<const char*, kGlyphH>;

const Glyph* glyph(char c) {
    static const Glyph b{"11110", "10001", "10001", "11110", "10001", "10001", "11110"};
    static const Glyph u{"10001", "10001", "10001", "10001", "10001", "10001", "01110"};
    static const Glyph k{"10001", "10010", "10100", "11000", "10100", "10010", "10001"};
    static const Glyph a{"01110", "10001", "10001", "11111", "10001", "10001", "10001"};
    static const Glyph t{"11111", "00100", "00100", "00100", "00100", "00100", "00100"};
    static const Glyph p{"11110", "10001", "10001", "11110", "10000", "10000", "10000"};
    switch (c) {
    case 'B': return &b;
    case 'U': return &u;
    case 'K': return &k;
    case 'A': return &a;
    case 'T': return &t;
    case 'P': return &p;
    default: return nullptr;
    }
}

// Whether (u, v) of the face falls on a stroke of `word`, centred, 70 % of the face wide at most.
bool onLetter(const std::string& word, float u, float v) {
    const int n = static_cast<int>(word.size());
    const float cellsW = static_cast<float>(n * kGlyphW + (n - 1));
    const float aspect = 2.0f;  // the picture is twice as wide as high
    const float cell = std::min(0.76f / cellsW, 0.6f / (kGlyphH * aspect));
    const float x0 = 0.5f - cellsW * cell * 0.5f;
    const float y0 = 0.5f - kGlyphH * cell * aspect * 0.5f;
    const float cx = (u - x0) / cell, cy = (v - y0) / (cell * aspect);
    if (cx < 0 || cy < 0 || cy >= kGlyphH) return false;
    const int col = static_cast<int>(cx), row = static_cast<int>(cy);
    const int letter = col / (kGlyphW + 1), inGlyph = col % (kGlyphW + 1);
    if (letter >= n || inGlyph >= kGlyphW) return false;
    const Glyph* g = glyph(word[static_cast<std::size_t>(letter)]);
    return g && (*g)[static_cast<std::size_t>(row)][inGlyph] == '1';
}

eng::TextureImage paintSign(const std::string& word, glm::vec4 ground) {
    const glm::vec4 cream{0.98f, 0.95f, 0.86f, 1.0f};
    return eng::paintTexture(
        256, 128,
        [&](float u, float v) {
            const float edge = std::min(std::min(u, 1.0f - u) * 2.0f, std::min(v, 1.0f - v));
            if (edge < 0.05f) return ground * 0.7f;                 // the painted edge
            if (edge > 0.075f && edge < 0.1f) return cream;         // the frame line
            if (onLetter(word, u, 1.0f - v)) return cream;  // the faces read their pictures bottom up
            const float grain = 0.04f * eng::tileNoise(u, v, 8, 17);
            return glm::vec4(glm::vec3(ground) * (0.96f + grain), 1.0f);
        },
        false);
}

}  // namespace

void addSignTextures() {
    auto& lib = eng::textures();
    if (!lib.has("papanBuka")) lib.add("papanBuka", [] { return paintSign("BUKA", {0.16f, 0.56f, 0.25f, 1.0f}); });
    if (!lib.has("papanTutup")) lib.add("papanTutup", [] { return paintSign("TUTUP", {0.72f, 0.16f, 0.13f, 1.0f}); });
}

}  // namespace lapak::town
