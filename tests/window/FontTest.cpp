/*
 * Checks text measuring, wrapping, alignment, rich-text colours, caret positions and UTF-8
 * decoding against a real loaded font. The font tests share a single instance and mostly compare
 * its results with each other, such as a line's width with a separate measurement, so few glyph
 * sizes are written down. The decoding test needs no font.
 */
#include <gtest/gtest.h>

#include "engine/platform/Font.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace eng;

struct FontTest : ::testing::Test {
    static Font& font() {
        static Font f;
        static bool tried = false;
        // Set before the load is checked, so a failed load is reported once, by whichever test
        // asks first, and is not tried again.
        if (!tried) {
            std::string error;
            tried = true;
            EXPECT_TRUE(f.load(error)) << error;
        }
        return f;
    }
    static std::vector<TextRun> plain(const std::string& s) { return {{s, glm::vec4(1), false}}; }
};

TEST_F(FontTest, WrapsAtSpacesInsideTheBoxAndBreaksWordsLongerThanIt) {
    Font& f = font();
    const float w = f.measure("uang kurang", 20);
    // Two pixels of slack keep the phrase on one line; the box five pixels too narrow below forces
    // a break at its only space.
    const TextLayout one = f.layout(plain("uang kurang"), 20, {0, 0, w + 2, 100}, TextAlign::TopLeft, true);
    EXPECT_EQ(one.lineWidths.size(), 1u);
    const TextLayout two = f.layout(plain("uang kurang"), 20, {0, 0, w - 5, 100}, TextAlign::TopLeft, true);
    ASSERT_EQ(two.lineWidths.size(), 2u);
    EXPECT_NEAR(two.lineWidths[0], f.measure("uang", 20), 0.01f);  // the space at the break is dropped
    for (float lw : two.lineWidths) EXPECT_LE(lw, w - 5);
    // With no space to break at, the word itself has to be split, and 40 pixels is too narrow for
    // even two lines to hold it.
    const TextLayout word = f.layout(plain("tassssssssssssssss"), 20, {0, 0, 40, 100}, TextAlign::TopLeft, true);
    EXPECT_GT(word.lineWidths.size(), 2u);
    for (float lw : word.lineWidths) EXPECT_LE(lw, 40.5f);
    const TextLayout nowrap = f.layout(plain("uang kurang\nlagi"), 20, {0, 0, 10, 100}, TextAlign::TopLeft, false);
    EXPECT_EQ(nowrap.lineWidths.size(), 2u);  // only the newline breaks
    EXPECT_NEAR(nowrap.height, 2 * f.lineHeight(20), 0.01f);
}

TEST_F(FontTest, AlignmentPlacesLinesInTheBox) {
    Font& f = font();
    const UiRect box{100, 50, 400, 200};
    auto extent = [&](TextAlign a) {
        const TextLayout l = f.layout(plain("H1"), 24, box, a, true);
        // The extremes start inverted, so the first glyph replaces all four.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const auto& g : l.glyphs) {
            x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1), y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
        }
        return UiRect{x0, y0, x1 - x0, y1 - y0};
    };
    const UiRect tl = extent(TextAlign::TopLeft), c = extent(TextAlign::Center), br = extent(TextAlign::BottomRight);
    EXPECT_NEAR(tl.x, 100, 4);
    EXPECT_LT(tl.y, 50 + 24);
    // The box spans 100 to 500 across and 50 to 250 down, so its centre is at 300, 150.
    EXPECT_NEAR(c.x + c.w * 0.5f, 300, 3);
    EXPECT_NEAR(c.y + c.h * 0.5f, 150, 6);
    EXPECT_NEAR(br.x + br.w, 500, 4);
    EXPECT_GT(br.y, 250 - 30);
}

TEST_F(FontTest, RichTextColoursAndPixelSizesScaleTheGlyphs) {
    Font& f = font();
    const auto runs = parseRichText("<#FF0000>500</color> Rz", glm::vec4(1));
    const TextLayout l = f.layout(runs, 20, {0, 0, 500, 50}, TextAlign::Left, false);
    ASSERT_EQ(l.glyphs.size(), 5u);  // spaces draw nothing
    EXPECT_EQ(l.glyphs[0].color, glm::vec4(1, 0, 0, 1));
    // Glyph 4 is the z, past the closing tag, so it is back to the base white.
    EXPECT_EQ(l.glyphs[4].color, glm::vec4(1));
    // A size between the baked steps scales from the next one up: widths stay proportional.
    EXPECT_NEAR(f.measure("Lapak", 30) / f.measure("Lapak", 15), 2.0f, 0.02f);
    EXPECT_EQ(Font::bakedSizeFor(13.2f), 14);
    // Sizes past the largest step are held at 72.
    EXPECT_EQ(Font::bakedSizeFor(500), 72);
}

TEST_F(FontTest, CaretOffsetsRoundTripOverMultiByteLetters) {
    Font& f = font();
    const std::string s = "Rp é ü";  // é and ü are two bytes each
    // Each offset starts a letter or ends the string: é fills bytes 3 and 4, ü bytes 6 and 7, so 4
    // and 7 are left out. The half pixel below keeps rounding from tipping the answer to the
    // letter before.
    for (std::size_t at : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(5), s.size()}) {
        const float x = f.advanceTo(s, 20, at);
        EXPECT_EQ(f.offsetAt(s, 20, x + 0.5f), at) << at;
    }
    EXPECT_EQ(f.offsetAt(s, 20, -10), 0u);
    EXPECT_EQ(f.offsetAt(s, 20, 1e6f), s.size());
}

TEST(Utf8, BrokenSequencesReadAsReplacementAndMoveOn) {
    // Two literals, because b is a hex digit and would otherwise be read as part of the \xC3
    // escape.
    const std::string s = std::string("a\xC3") + "b\xE2\x9C\x93";
    std::size_t i = 0;
    EXPECT_EQ(decodeUtf8(s, i), U'a');
    EXPECT_EQ(decodeUtf8(s, i), 0xFFFDu);  // a lead byte without its follower
    EXPECT_EQ(decodeUtf8(s, i), U'b');
    EXPECT_EQ(decodeUtf8(s, i), 0x2713u);
    // The broken lead byte used up one byte only, so b was still read; the index went 1, 2, 3,
    // then 6 after the three-byte tick.
    EXPECT_EQ(i, s.size());
}

}  // namespace

namespace {

// A player's name in letters the font has not got (an emoji, Chinese) is drawn with the
// replacement glyph, one per letter, at the replacement's width.
TEST_F(FontTest, LettersOutsideTheFontDrawAsTheFallbackGlyph) {
    Font& f = font();
    const float fallback = f.measure("\xEF\xBF\xBD", 24);  // U+FFFD
    // A zero width would let the comparisons below pass without proving anything.
    ASSERT_GT(fallback, 0.0f);
    EXPECT_NEAR(f.measure("\xF0\x9F\x98\x80", 24), fallback, 0.01f);         // U+1F600
    EXPECT_NEAR(f.measure("\xE5\xBA\x97\xE4\xB8\xBB", 24), 2 * fallback, 0.01f);  // two CJK letters
    const TextLayout name = f.layout(plain("Ani \xF0\x9F\x98\x80\xE5\xBA\x97"), 24, {0, 0, 400, 60}, TextAlign::TopLeft, true);
    const TextLayout same = f.layout(plain("Ani \xEF\xBF\xBD\xEF\xBF\xBD"), 24, {0, 0, 400, 60}, TextAlign::TopLeft, true);
    ASSERT_EQ(name.glyphs.size(), same.glyphs.size());
    for (std::size_t i = 0; i < name.glyphs.size(); ++i) {
        EXPECT_FLOAT_EQ(name.glyphs[i].x0, same.glyphs[i].x0) << i;
        // Equal texture coordinates show the same picture was drawn, not just one of equal width.
        EXPECT_FLOAT_EQ(name.glyphs[i].u0, same.glyphs[i].u0) << i;
    }
}

}  // namespace
