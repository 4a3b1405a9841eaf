/*
 * Bakes TrueType glyphs into alpha pages on demand and uses their metrics to measure, hit-test and
 * lay out UTF-8 text. load comes first; after that a text call decodes code points, and glyph
 * picks a baked size, packs it on first use and returns a scale to the wanted size. Measuring and
 * layout share this path, so their advances agree. The baked sets, the pages and the open packer
 * are kept between calls, so a first use of a size costs far more than later ones.
 */
#include "engine/platform/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/platform/StbTruetype.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
constexpr int kPageSize = 2048;
// Must stay in ascending order, as bakedSizeFor takes the first step that is large enough.
constexpr int kSteps[] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 40, 48, 56, 64, 72};

struct Range {
    int first, count;
};
// Latin with the Indonesian and Western European letters, dashes, quotes, bullet, ellipsis,
// arrows, check marks and stars, and the replacement character.
constexpr Range kRanges[] = {{32, 95},    {160, 96},   {0x2013, 2}, {0x2018, 6}, {0x2022, 1}, {0x2026, 1},
                             {0x20AC, 1}, {0x2190, 4}, {0x2605, 2}, {0x2713, 2}, {0xFFFD, 1}};
}  // namespace

// Reads the code point at i and moves i past it. Malformed input yields U+FFFD and consumes one
// byte, so i advances on every call and the loops over text end.
std::uint32_t decodeUtf8(const std::string& s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    if (c < 0x80) {
        ++i;
        return c;
    }
    int len = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k)
        if (!cont(i + static_cast<std::size_t>(k))) {
            ++i;
            return 0xFFFD;
        }
    // The mask keeps the lead byte's payload bits, and each further byte adds six. For E2 82 AC,
    // len is 3 and the mask 0x0F: 0x2, then 0x82, then 0x20AC.
    std::uint32_t cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(len);
    return cp;
}

struct Font::Face {
    // info points into these bytes, so they must stay in place and unchanged as long as the face
    // is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float ascent = 0, descent = 0, lineGap = 0;  // in em units (1 = the font size)
};

struct Font::Baked {
    std::map<std::uint32_t, GlyphInfo> glyphs;
};

// Holds the packing state of the newest page, so that later sizes can fill the space left on it.
// The destructor ends packing only if it was begun.
struct Font::Packer {
    stbtt_pack_context ctx{};
    bool open = false;
    ~Packer() {
        if (open) stbtt_PackEnd(&ctx);
    }
};

Font::Font() : packer_(std::make_unique<Packer>()) {}
Font::~Font() = default;

bool Font::load(std::string& error, const std::string& regular, const std::string& bold) {
    const std::string paths[2] = {regular, bold};
    for (int f = 0; f < 2; ++f) {
        std::ifstream in(paths[f], std::ios::binary);
        if (!in) {
            if (f == 1 && faces_[0]) break;  // bold falls back to regular
            error = "cannot read font " + paths[f];
            return false;
        }
        auto face = std::make_unique<Face>();
        face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A missing bold file is accepted, but one that opens and is not a font fails the load,
        // with the regular face already in place.
        if (!stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
            error = "not a font: " + paths[f];
            return false;
        }
        int a = 0, d = 0, g = 0;
        stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
        // This scale is one over the font's units per em, so the metrics become fractions of the
        // font size.
        const float em = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
        face->ascent = static_cast<float>(a) * em;
        face->descent = static_cast<float>(d) * em;
        face->lineGap = static_cast<float>(g) * em;
        faces_[f] = std::move(face);
    }
    return true;
}

float Font::lineHeight(float px) const {
    if (!faces_[0]) return px * 1.2f;
    // Descent is negative below the baseline, so subtracting it adds height: 0.9, -0.2 and 0.05 at
    // 20 px give 23.
    return (faces_[0]->ascent - faces_[0]->descent + faces_[0]->lineGap) * px;
}

float Font::ascent(float px) const { return faces_[0] ? faces_[0]->ascent * px : px; }

// Rounds up so that glyphs are normally shrunk, not enlarged: 15 gives 16, and 16.005 still gives
// 16 through the tolerance. Above 72 the largest step is used and scaled up.
int Font::bakedSizeFor(float px) {
    for (int s : kSteps)
        if (static_cast<float>(s) >= px - 0.01f) return s;
    return kSteps[std::size(kSteps) - 1];
}

// Packs all of kRanges for one face and size on first use and returns the cached set afterwards.
// The face must be loaded.
const Font::Baked& Font::baked(int face, int size) {
    auto& slot = baked_[{face, size}];
    if (slot) return *slot;
    slot = std::make_unique<Baked>();
    const Face& f = *faces_[face];
    std::vector<std::vector<stbtt_packedchar>> chars;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& r : kRanges) chars.emplace_back(static_cast<std::size_t>(r.count));
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range pr{};
        // STBTT_POINT_SIZE makes stb map the em, not ascent minus descent, to this size, which
        // matches the em-based metrics from load.
        pr.font_size = STBTT_POINT_SIZE(static_cast<float>(size));
        pr.first_unicode_codepoint_in_range = kRanges[i].first;
        pr.num_chars = kRanges[i].count;
        pr.chardata_for_range = chars[i].data();
        ranges.push_back(pr);
    }
    // Small sizes get horizontal oversampling: sharper at fractional positions.
    const unsigned int over = size <= 40 ? 2 : 1;
    bool packed = false;
    for (int attempt = 0; attempt < 2 && !packed; ++attempt) {
        if (!packer_->open) {
            pages_.push_back({kPageSize, kPageSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kPageSize) * kPageSize, 0), 0});
            // The 1 is the padding in pixels that keeps neighbouring glyphs apart when the page is
            // sampled with filtering.
            stbtt_PackBegin(&packer_->ctx, pages_.back().alpha.data(), kPageSize, kPageSize, 0, 1, nullptr);
            packer_->open = true;
        }
        stbtt_PackSetOversampling(&packer_->ctx, over, 1);
        packed = stbtt_PackFontRanges(&packer_->ctx, f.data.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        if (!packed) {  // this page is full: start a fresh one and pack the whole size again
            stbtt_PackEnd(&packer_->ctx);
            packer_->open = false;
        }
    }
    const int page = static_cast<int>(pages_.size()) - 1;
    // The page may already have been in use for other sizes, so its revision marks that the pixels
    // changed.
    ++pages_.back().revision;
    const float inv = 1.0f / kPageSize;
    for (std::size_t i = 0; i < std::size(kRanges); ++i)
        for (int k = 0; k < kRanges[i].count; ++k) {
            const stbtt_packedchar& c = chars[i][static_cast<std::size_t>(k)];
            // Offsets and advance stay in pixels of the baked size, while the page position
            // becomes a 0 to 1 texture coordinate: pixel 512 gives 0.25.
            slot->glyphs[static_cast<std::uint32_t>(kRanges[i].first + k)] =
                GlyphInfo{c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0 * inv, c.y0 * inv, c.x1 * inv, c.y1 * inv, c.xadvance, page};
        }
    return *slot;
}

const Font::GlyphInfo& Font::glyph(int face, float px, std::uint32_t cp, float& scale) {
    const int size = bakedSizeFor(px);
    scale = px / static_cast<float>(size);
    const Baked& b = baked(faces_[face] ? face : 0, size);
    auto it = b.glyphs.find(cp);
    // Code points outside kRanges show the replacement character. kRanges must keep 0xFFFD, or
    // this lookup would find nothing to return.
    if (it == b.glyphs.end()) it = b.glyphs.find(0xFFFD);
    return it->second;
}

float Font::measure(const std::string& text, float px, bool bold) { return advanceTo(text, px, text.size(), bold); }

// A character counts in full if it starts before byteCount, so an offset inside a multi-byte
// character includes all of it.
float Font::advanceTo(const std::string& text, float px, std::size_t byteCount, bool bold) {
    if (!loaded()) return 0;
    float x = 0;
    for (std::size_t i = 0; i < text.size() && i < byteCount;) {
        float s = 1;
        const GlyphInfo& g = glyph(bold ? 1 : 0, px, decodeUtf8(text, i), s);
        x += g.advance * s;
    }
    return x;
}

// Finds the caret position nearest to x, on a character boundary. With two one-byte glyphs 10
// wide, x = 4 gives 0, x = 6 gives 1 and x = 16 gives 2, the end of the text.
std::size_t Font::offsetAt(const std::string& text, float px, float x, bool bold) {
    if (!loaded()) return 0;
    float pen = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        float s = 1;
        const float adv = glyph(bold ? 1 : 0, px, decodeUtf8(text, i), s).advance * s;
        if (x < pen + adv * 0.5f) return start;
        pen += adv;
    }
    return text.size();
}

// Works in three passes: decode the runs into chars, split those into lines, then place the quads
// once the total height is known. Text larger than the box is not clipped or shrunk.
TextLayout Font::layout(const std::vector<TextRun>& runs, float px, const UiRect& box, TextAlign align, bool wrap) {
    TextLayout out;
    if (!loaded() || px <= 0.5f) return out;
    struct Char {
        std::uint32_t cp;
        // Null for a newline. The pointer leads into a std::map, whose entries stay put when
        // another face is baked later in the same loop.
        const GlyphInfo* g;
        float scale;
        glm::vec4 color;
    };
    std::vector<Char> chars;
    for (const TextRun& r : runs)
        for (std::size_t i = 0; i < r.text.size();) {
            std::uint32_t cp = decodeUtf8(r.text, i);
            // Has to come before the control character test, which would otherwise drop the tab.
            if (cp == '\t') cp = ' ';
            if (cp == '\r' || (cp < 32 && cp != '\n')) continue;
            float s = 1;
            const GlyphInfo* g = cp == '\n' ? nullptr : &glyph(r.bold ? 1 : 0, px, cp, s);
            chars.push_back({cp, g, s, r.color});
        }

    // Break into lines: [begin, end) of chars; spaces at a wrap are dropped.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    std::size_t begin = 0, lastSpace = SIZE_MAX;
    float width = 0;
    auto widthOf = [&](std::size_t a, std::size_t b) {
        float w = 0;
        for (std::size_t k = a; k < b; ++k)
            if (chars[k].g) w += chars[k].g->advance * chars[k].scale;
        return w;
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].cp == '\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float adv = chars[i].g->advance * chars[i].scale;
        // A space never starts a wrap; it may hang over the edge. Requiring i > begin leaves at
        // least one character on each line, even in a box narrower than a glyph.
        if (wrap && box.w > 0 && width + adv > box.w + 0.5f && i > begin && chars[i].cp != ' ') {
            // Breaks at the last space, or in mid-word if the line has none. With glyphs 10 wide
            // and a box of 50, "ab cde" overflows at e: the line "ab" is stored, and the next
            // begins at c with width 20 before e is added.
            if (lastSpace != SIZE_MAX) {
                lines.push_back({begin, lastSpace, widthOf(begin, lastSpace)});
                begin = lastSpace + 1;
            } else {
                lines.push_back({begin, i, width});
                begin = i;
            }
            lastSpace = SIZE_MAX;
            width = widthOf(begin, i);
        }
        if (chars[i].cp == ' ') lastSpace = i;
        width += adv;
    }
    // Stored even when empty, so empty text is one line high and a final newline adds a blank
    // line.
    lines.push_back({begin, chars.size(), width});

    const float lh = lineHeight(px);
    out.height = lh * static_cast<float>(lines.size());
    const int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;  // 0 top, 1 middle, 2 bottom
    // Text taller than the box overflows by its alignment: 30 high in a box of 20, a middle row
    // starts 5 above the box.
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - out.height) * 0.5f : box.y + box.h - out.height;
    for (const Line& line : lines) {
        // Trailing spaces do not push a centred or right-aligned line off its place.
        float w = line.width;
        for (std::size_t k = line.end; k > line.begin && chars[k - 1].cp == ' '; --k) w -= chars[k - 1].g->advance * chars[k - 1].scale;
        out.lineWidths.push_back(w);
        float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
        // Only the line's start and its baseline are rounded to whole pixels; the advances within
        // the line stay fractional, so rounding errors do not add up.
        x = std::round(x);
        const float baseline = std::round(y + ascent(px));
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            if (!c.g) continue;
            const GlyphInfo& g = *c.g;
            // Spaces and glyphs without width get no quad but still move x on.
            if (c.cp != ' ' && g.x1 > g.x0)
                out.glyphs.push_back({x + g.x0 * c.scale, baseline + g.y0 * c.scale, x + g.x1 * c.scale, baseline + g.y1 * c.scale,
                                      g.u0, g.v0, g.u1, g.v1, g.page, c.color});
            x += g.advance * c.scale;
        }
        y += lh;
    }
    return out;
}

}  // namespace eng
