#include <algorithm>
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"

namespace {

using namespace eng;

float polygonArea(const std::vector<glm::vec2>& fan) {
    float a = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
    }
    return a;
}

TEST(CanvasFit, HeightFillsTheWindowAndWidthFollowsItsShape) {
    const struct {
        int w, h;
        float units, scale, offsetX, offsetY;
    } cases[] = {
        {1280, 720, 1280, 1.0f, 0, 0},
        {800, 480, 1200, 480.0f / 720.0f, 0, 0},      // a wider phone shape: more units across
        {2560, 1440, 1280, 2.0f, 0, 0},
        {600, 800, 960, 600.0f / 960.0f, 0, 175},      // narrower than 4:3 fits the width, centred
    };
    for (const auto& c : cases) {
        Canvas canvas;
        const CanvasView v = fitCanvas(canvas, c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.size.x, c.units) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas.size.y, 720.0f);
        EXPECT_NEAR(v.scale, c.scale, 1e-5f);
        EXPECT_NEAR(v.offset.x, c.offsetX, 1e-3f);
        EXPECT_NEAR(v.offset.y, c.offsetY, 1e-3f);
        EXPECT_NEAR(v.toUnits(v.toPixels(glm::vec2(100, 200))).y, 200.0f, 1e-3f);
    }
}

TEST(ImageFill, HorizontalFromTheLeftVerticalFromTheBottom) {
    const UiRect r{10, 20, 200, 100};
    UiRect out;
    glm::vec4 uv;
    ASSERT_TRUE(fillRect(r, static_cast<int>(FillMethod::Horizontal), 0.25f, out, uv));
    EXPECT_FLOAT_EQ(out.x, 10);
    EXPECT_FLOAT_EQ(out.w, 50);
    EXPECT_FLOAT_EQ(uv.z, 0.25f);
    ASSERT_TRUE(fillRect(r, static_cast<int>(FillMethod::Vertical), 0.5f, out, uv));
    EXPECT_FLOAT_EQ(out.y, 70);
    EXPECT_FLOAT_EQ(out.h, 50);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    ASSERT_TRUE(fillRect(r, static_cast<int>(FillMethod::Horizontal), 3.0f, out, uv));  // clamped
    EXPECT_FLOAT_EQ(out.w, 200);
    EXPECT_FALSE(fillRect(r, static_cast<int>(FillMethod::Vertical), 0.0f, out, uv));
}

TEST(ImageFill, RadialFillSweepsItsShareOfATurnFromTheTop) {
    // On a square every eighth of a turn covers an eighth of the area.
    const UiRect sq{0, 0, 100, 100};
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f})
        for (bool cw : {true, false}) {
            const auto fan = radialFan(sq, amount, cw);
            EXPECT_NEAR(polygonArea(fan), amount * sq.w * sq.h, 0.5f) << amount << (cw ? " cw" : " ccw");
            ASSERT_GE(fan.size(), 3u);
            EXPECT_NEAR(fan[1].x, 50.0f, 1e-3f);  // starts straight up from the centre
            EXPECT_NEAR(fan[1].y, 0.0f, 1e-3f);
        }
    // In between, the edge points where a clock hand would, on any shape.
    const UiRect r{0, 0, 200, 100};
    const glm::vec2 end = radialFan(r, 0.3f, true).back() - glm::vec2(100, 50);
    EXPECT_NEAR(std::atan2(end.x, -end.y), 0.3f * 6.2831853f, 1e-4f);
    EXPECT_NEAR(radialFan(r, 0.25f, true).back().x, 200.0f, 1e-3f);
    EXPECT_NEAR(radialFan(r, 0.25f, false).back().x, 0.0f, 1e-3f);
    EXPECT_NEAR(polygonArea(radialFan(r, 0.5f, false)), 0.5f * r.w * r.h, 0.5f);
    EXPECT_EQ(radialFan(r, 0.0f, true).size(), 1u);
}

struct Painting : UiScene {
    Font font;
    UiDrawList list;
    void paint(int w = 1280, int h = 720) {
        std::string error;
        if (!font.loaded()) {
            ASSERT_TRUE(font.load(error)) << error;
        }
        UiPainter(font).paint(scene, w, h, 0.0, list);
    }
    // Colour of the first picture vertex whose position is `at` (window pixels).
    const UiVertex* vertexAt(glm::vec2 at) const {
        for (const auto& v : list.vertices)
            if (v.shape.x < 0.5f && std::abs(v.pos.x - at.x) < 0.01f && std::abs(v.pos.y - at.y) < 0.01f) return &v;
        return nullptr;
    }
};

TEST_F(Painting, FadesHiddenBranchesAndPopInScale) {
    auto& panel = element("Panel", 100, 100, 400, 200);
    auto& group = panel.add<CanvasGroup>();
    group.alpha = 0.5f;
    image("Bg", 0, 0, 400, 200, &panel).color = {1, 0, 0, 0.8f};
    image("Gone", 0, 0, 50, 50, &panel);
    panel.child("Gone")->setActive(false);
    scene.flushCreated();

    paint();
    ASSERT_EQ(list.vertices.size(), 4u);  // only the background quad
    const UiVertex* v = vertexAt({100, 100});
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->color.a, 0.4f);  // its own alpha times the group's

    // A panel popping in is drawn at its tweened scale about its pivot (the centre here).
    panel.get<RectTransform>()->pivot = {0.5f, 0.5f};
    panel.get<RectTransform>()->anchoredPosition = {300, 200};
    panel.transform.localScale = glm::vec3(0.5f);
    paint();
    EXPECT_NE(vertexAt({200, 150}), nullptr);
    EXPECT_NE(vertexAt({400, 250}), nullptr);
    panel.transform.localScale = glm::vec3(0.0f);
    paint();
    EXPECT_TRUE(list.vertices.empty());
    group.alpha = 0.0f;
    panel.transform.localScale = glm::vec3(1.0f);
    paint();
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(Painting, ButtonStatesTintItsImageAndLaterCanvasesDrawOnTop) {
    auto& b = element("Button", 0, 0, 100, 50);
    b.add<Image>().color = {0.5f, 0.5f, 1.0f, 1.0f};
    auto& button = b.add<Button>();
    // A later canvas with a lower sort order is drawn first, below.
    canvas->get<Canvas>()->sortOrder = 10;
    auto& under = scene.create("Under");
    under.add<Canvas>().sortOrder = 0;
    auto& below = scene.create("Below", &under);
    below.add<RectTransform>().place({0, 0}, {600, 0}, {10, 10}, {0, 0});
    below.add<Image>();
    scene.flushCreated();
    auto tint = [&] {
        paint();
        return vertexAt({0, 0})->color;
    };
    const glm::vec4 normal = tint();
    button.hovered = true;
    EXPECT_GT(tint().r, normal.r);
    button.pressed = true;
    EXPECT_LT(tint().r, normal.r);
    button.interactable = false;
    EXPECT_LT(tint().a, 1.0f);
    paint();
    EXPECT_FLOAT_EQ(list.vertices.front().pos.x, 600.0f);
}

TEST_F(Painting, WidgetsWithoutPicturesStillShowTheirState) {
    auto& s = element("Slider", 0, 0, 240, 40).add<Slider>();
    s.setValue(0.5f);
    auto& t = element("Toggle", 0, 100, 40, 40).add<Toggle>();
    auto& input = element("Input", 0, 200, 300, 50).add<TextInput>();
    input.placeholder = "Nama toko";
    scene.flushCreated();
    paint();
    const std::size_t off = list.vertices.size();
    t.setIsOn(true);
    input.focused = true;
    paint();
    EXPECT_GT(list.vertices.size(), off);  // check mark, focus ring and caret
    // The slider's fill ends at its knob's centre: half way along the track.
    bool found = false;
    for (const auto& v : list.vertices)
        if (v.shape.x < 0.5f && std::abs(v.pos.x - 120.0f) < 0.01f && v.pos.y < 40) found = true;
    EXPECT_TRUE(found);
    // Text inside the field is clipped to it.
    bool clipped = false;
    for (const auto& b : list.batches) clipped = clipped || (b.clipped && b.clip.y == 200.0f);
    EXPECT_TRUE(clipped);
}

// A one-line label that outgrows its box is drawn smaller to fit it; one that fits keeps its size.
TEST_F(Painting, ShrinkToFitKeepsALongLineInsideItsBox) {
    auto& t = element("Nama", 100, 50, 256, 30).add<Text>();
    t.fontSize = 20.0f;
    t.bold = true;
    t.wrap = false;
    scene.flushCreated();
    // Left and right ends of the glyphs drawn, in window pixels.
    const auto span = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : list.vertices)
            if (v.shape.x > 0.5f) lo = std::min(lo, v.pos.x), hi = std::max(hi, v.pos.x);
        return std::pair{lo, hi};
    };
    const struct {
        const char* text;
        bool fits;
    } cases[] = {{"TOKO LAPAK", true}, {"TOKO WWWWWWWWWWWW", false}, {"TOKO \xC5\xBD\xC5\xBD\xC5\xBDMMMMMMMMM", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        t.text = c.text;
        t.shrinkToFit = false;
        paint();
        const auto natural = span();
        EXPECT_EQ(natural.second - natural.first <= 256.0f, c.fits);
        t.shrinkToFit = true;
        paint();
        const auto fitted = span();
        EXPECT_GE(fitted.first, 100.0f - 0.5f);
        EXPECT_LE(fitted.second, 356.0f + 0.5f);
        if (c.fits) {
            EXPECT_FLOAT_EQ(fitted.second - fitted.first, natural.second - natural.first);
        } else {
            EXPECT_GT(fitted.second - fitted.first, 256.0f * 0.9f);  // smaller, not tiny
        }
    }
}

}  // namespace
