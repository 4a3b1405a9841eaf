// The UI font: DejaVu Sans (regular and bold) rasterised with stb_truetype into atlas pages,
// one set of glyphs per pixel size (sizes are rounded to a few steps and scaled from there),
// and the layout of rich text inside a rectangle: wrapping, alignment, colours.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Widgets.h"

namespace eng {

struct UiRect;

struct AtlasPage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint64_t revision = 0;  // bumped when glyphs are added, so the window uploads again
};

// One placed glyph, in the pixel space the layout was asked for.
struct PlacedGlyph {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    int page;
    glm::vec4 color;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float height = 0;  // all lines
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans from fonts-dejavu-core by default. False with the reason.
    bool load(std::string& error, const std::string& regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
              const std::string& bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    bool loaded() const { return faces_[0] != nullptr; }

    float lineHeight(float px) const;
    float ascent(float px) const;
    // Width of one line of plain text (no wrapping), in pixels.
    float measure(const std::string& text, float px, bool bold = false);
    // Pen x after the first `byteCount` bytes of `text` (the caret of a text input).
    float advanceTo(const std::string& text, float px, std::size_t byteCount, bool bold = false);
    // The byte offset of the character boundary nearest to pen x.
    std::size_t offsetAt(const std::string& text, float px, float x, bool bold = false);

    // Lays runs out in `box` (pixels, top-left origin); `wrap` breaks lines at spaces to fit.
    TextLayout layout(const std::vector<TextRun>& runs, float px, const UiRect& box, TextAlign align, bool wrap);

    const std::vector<AtlasPage>& pages() const { return pages_; }

    // The baked size used for a requested size: a few steps, so a scale tween does not bake
    // a new size every frame.
    static int bakedSizeFor(float px);

private:
    struct Face;
    struct Baked;
    const Baked& baked(int face, int size);
    struct GlyphInfo {
        float x0, y0, x1, y1, u0, v0, u1, v1, advance;
        int page;
    };
    const GlyphInfo& glyph(int face, float px, std::uint32_t codepoint, float& scale);

    std::unique_ptr<Face> faces_[2];
    std::map<std::pair<int, int>, std::unique_ptr<Baked>> baked_;
    std::vector<AtlasPage> pages_;
    struct Packer;
    std::unique_ptr<Packer> packer_;
};

// UTF-8 to code points; a broken sequence reads as U+FFFD and moves on one byte.
std::uint32_t decodeUtf8(const std::string& s, std::size_t& i);

}  // namespace eng
