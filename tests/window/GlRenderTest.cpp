// The renderer and the UI drawing on a real GL context: SDL's offscreen video driver with
// Mesa's software rasteriser, so no display is needed. Skipped where no context can be made.
#include <SDL.h>

#include <cmath>

#include <gtest/gtest.h>

#include "GlFixture.h"

#include "UiFixture.h"
#include "engine/platform/Font.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/UiDraw.h"
#include "engine/platform/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Skin.h"
#include "engine/render/Textures.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using namespace eng;

constexpr int W = 160, H = 90;

// Kept for the whole run: closing the last GL window unloads the driver, which then loses (and
// the leak checker reports) the allocations it made once when it started.
GlContext& gl() {
    static GlContext* c = new GlContext(W, H, "gl test");
    return *c;
}

struct Rgb {
    int r, g, b;
};

struct GlRender : UiScene {
    SceneRenderer renderer;
    std::vector<std::uint8_t> pixels;
    MaterialPtr skyLook;

    void SetUp() override {
        if (!gl().context) GTEST_SKIP() << "no GL context: " << gl().why;
        UiScene::SetUp();
        std::string error;
        ASSERT_TRUE(renderer.init(error)) << error;
        auto& cam = scene.create("Cam");
        cam.add<Camera>();
        cam.transform.localPosition = {0, 1, 0};
        auto& sky = scene.create("Sky").add<MeshRenderer>();
        sky.isSky = true;
        skyLook = makeMaterial("look", {0.1f, 0.2f, 0.9f, 1});
        skyLook->horizon = {0.9f, 0.8f, 0.2f, 1};
        skyLook->ambient = {0.3f, 0.3f, 0.3f, 1};
        sky.materials = {skyLook};
        auto& sun = scene.create("Sun");
        sun.transform.setEulerAngles({0, 0, 0});  // travelling down -Z: lights faces that look at the camera
        sun.add<Light>().color = {1, 1, 1};
    }
    MeshRenderer& box(glm::vec3 at, glm::vec4 color, bool unlit) {
        auto& o = scene.create("Box");
        o.transform.localPosition = at;
        auto& r = o.add<MeshRenderer>();
        r.mesh = prim::share(prim::box({1, 1, 1}));
        r.materials = {makeMaterial("box", color)};
        r.materials[0]->unlit = unlit;
        return r;
    }
    void draw(RenderQuality q = {}) {
        scene.flushCreated();
        renderer.render(scene, W, H, q);
        pixels = readBackBuffer(W, H);
    }
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

TEST_F(GlRender, SkyGoesFromHorizonToZenith) {
    draw();
    const Rgb top = at(W / 2, 0), mid = at(W / 2, H / 2);
    EXPECT_GT(top.b, top.r);  // towards the zenith: blue
    EXPECT_GT(mid.r, mid.b);  // at eye height: the horizon's yellow
    EXPECT_NEAR(mid.r, 0.9 * 255, 12);
}

TEST_F(GlRender, StarsComeOutOnlyInADarkSky) {
    scene.findByName("Sun")->get<Light>()->intensity = 0.0f;
    scene.findByName("Cam")->transform.setEulerAngles({60, 0, 0});  // well above the horizon
    const auto starsIn = [&](glm::vec4 zenith) {
        skyLook->color = zenith;
        skyLook->horizon = zenith;
        draw();
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) n += at(x, y).r > at(0, H - 1).r + 40;
        return n;
    };
    EXPECT_GT(starsIn({0.02f, 0.02f, 0.05f, 1}), 0);  // night
    EXPECT_EQ(starsIn({0.3f, 0.5f, 0.9f, 1}), 0);     // day
}

TEST_F(GlRender, MeshesFaceTheCameraLitByTheSunAndFadeIntoFog) {
    box({0, 1, -4}, {1, 0, 0, 1}, true);
    draw();
    const Rgb c = at(W / 2, H / 2);
    EXPECT_GT(c.r, 240);  // unlit red, front faces kept by the culling
    EXPECT_LT(c.g, 15);

    scene.findByName("Box")->get<MeshRenderer>()->materials[0]->unlit = false;
    draw();
    const int day = at(W / 2, H / 2).r;
    scene.findByName("Sun")->get<Light>()->intensity = 0.0f;
    draw();
    const int night = at(W / 2, H / 2).r;
    EXPECT_GT(day, night + 60);
    EXPECT_NEAR(night, 0.3 * 255, 12);  // only the sky's ambient is left

    skyLook->fogDensity = 0.5f;  // thick: at 4 m the box is all but gone into the horizon colour
    draw();
    const Rgb fog = at(W / 2, H / 2);
    EXPECT_GT(fog.g, 150);
}

TEST_F(GlRender, RenderScaleAndQualityPresetsDrawTheSamePicture) {
    box({0, 1, -4}, {0, 1, 0, 1}, true);
    for (const RenderQuality q : {RenderQuality{0, 1.0f}, RenderQuality{1, 0.5f}, RenderQuality{2, 1.0f}, RenderQuality{1, 7.0f}}) {
        draw(q);
        const Rgb c = at(W / 2, H / 2);
        EXPECT_GT(c.g, 230) << q.level << " " << q.renderScale;
        EXPECT_LT(c.r, 20);
        EXPECT_GT(at(W / 2, 0).b, 150);  // the sky around it too
    }
    draw({1, 0.5f});
    EXPECT_EQ(renderer.targetWidth(), W / 2);
    draw({1, 7.0f});
    EXPECT_EQ(renderer.targetWidth(), W * 2);  // kept to twice the window
    draw({1, 1.0f});
    EXPECT_EQ(renderer.targetWidth(), 0);  // full size, no MSAA: straight to the window
}

TEST(RenderQuality, MediumKeepsLargeWindowsToItsPixelBudget) {
    struct Case {
        int level, w, h;
        float setting, want;
    };
    const Case cases[] = {
        {1, 1280, 720, 1.0f, 1.0f},      // under the budget: as set
        {1, 1600, 900, 1.0f, 1.0f},      // at it
        {1, 1920, 1080, 1.0f, 0.8333f},  // over: 1600 x 900 worth of pixels
        {1, 1920, 1080, 0.5f, 0.5f},     // a lower setting stays
        {1, 3840, 2160, 2.0f, 0.4167f},
        {2, 1920, 1080, 1.0f, 1.0f},     // high draws every pixel
        {0, 3840, 2160, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(worldScale({c.level, c.setting}, c.w, c.h), c.want, 1e-3f) << c.level << " " << c.w << "x" << c.h;
}

TEST_F(GlRender, EachLampLightsTheSurfacesItReaches) {
    // A red lamp before the left box, a green one before the right: each box takes its own lamp
    // in its own program's slots, and neither colour strays onto the other box.
    scene.findByName("Sun")->get<Light>()->intensity = 0.0f;
    const auto lamp = [&](glm::vec3 at, glm::vec3 color) {
        auto& o = scene.create("Lamp");
        o.transform.localPosition = at;
        auto& l = o.add<Light>();
        l.type = Light::Type::Point;
        l.color = color;
        l.intensity = 3;
        l.range = 1.5f;
    };
    lamp({-1.2f, 1, -3.3f}, {1, 0, 0});
    lamp({1.2f, 1, -3.3f}, {0, 1, 0});
    box({-1.2f, 1, -4.5f}, {1, 1, 1, 1}, false);
    box({1.2f, 1, -4.5f}, {1, 1, 1, 1}, false);
    for (int level : {1, 2}) {
        draw({level, 1.0f});
        const Rgb left = at(W / 2 - 26, H / 2), right = at(W / 2 + 26, H / 2);
        EXPECT_GT(left.r, left.g + 60) << level;
        EXPECT_GT(right.g, right.r + 60) << level;
    }
    draw({0, 1.0f});  // low: no lamps, the two boxes alike
    EXPECT_NEAR(at(W / 2 - 26, H / 2).r, at(W / 2 + 26, H / 2).r, 3);
}

TEST_F(GlRender, SkinnedMeshesDrawWhereTheirBonesHoldThem) {
    auto& root = scene.create("Person");
    root.transform.localPosition = {0, 1, -4};
    auto& bone = scene.create("Bone", &root);
    Mesh m;
    m.appendOnBone(prim::box({1, 1, 1}), 0, glm::translate(glm::mat4(1.0f), glm::vec3(-3, 0, 0)));
    auto& skin = root.add<Skin>();
    skin.bones.push_back(&bone);
    skin.bindRestPose();
    auto& r = root.add<MeshRenderer>();
    r.mesh = prim::share(std::move(m));
    r.materials = {makeMaterial("red", {1, 0, 0, 1})};
    r.materials[0]->unlit = true;
    r.skin = &skin;
    draw();
    EXPECT_LT(at(W / 2, H / 2).r, 240);  // built off to the left: the sky in the middle
    bone.transform.localPosition = {3, 0, 0};
    for (int level : {0, 1, 2}) {
        draw({level, 1.0f});
        EXPECT_GT(at(W / 2, H / 2).r, 240) << level;  // the bone brought it to the middle
        EXPECT_LT(at(W / 2, H / 2).g, 15) << level;
    }
    // Its aimed-at rim follows the pose too.
    r.outline = true;
    draw();
    EXPECT_GT(at(W / 2, H / 2).r, 240);
}

TEST_F(GlRender, UiDrawsOverTheWorldTopRowsFirst) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.load(error)) << error;
    UiRenderer ui;
    ASSERT_TRUE(ui.init(error)) << error;
    // 160x90 shows the 1280x720 canvas at one eighth.
    image("TopBar", 0, 0, 1280, 80).color = {1, 0, 0, 1};
    auto& b = element("Button", 0, 400, 400, 240);
    b.add<Button>();  // no picture: the theme's colour
    auto& gauge = image("Gauge", 800, 320, 400, 400);
    gauge.color = {0, 1, 0, 1};
    gauge.fillMethod = FillMethod::Radial360;
    gauge.fillAmount = 0.25f;
    auto& label = element("Label", 400, 400, 400, 320).add<Text>();
    label.text = "<#FFFFFF>Rz</color>";
    label.fontSize = 200;
    label.color = {1, 1, 1, 1};
    draw();
    UiPainter painter(font);
    UiDrawList list;
    auto drawUi = [&] {
        painter.paint(scene, W, H, 0.0, list);
        renderer.render(scene, W, H, {});
        ui.draw(list, font, renderer.textures(), W, H);
        pixels = readBackBuffer(W, H);
    };
    drawUi();
    EXPECT_GT(at(W / 2, 2).r, 240);  // the bar at the canvas's top is in the picture's top rows
    EXPECT_LT(at(W / 2, 2).b, 20);
    const Rgb normal = at(25, 65);
    EXPECT_NEAR(normal.r, painter.theme().accent.r * 255, 8);
    b.get<Button>()->pressed = true;
    drawUi();
    EXPECT_LT(at(25, 65).r, normal.r - 30);
    // A quarter of a clockwise radial fill: the top-right quarter only.
    EXPECT_GT(at(140, 50).g, 240);
    EXPECT_LT(at(110, 80).g, 200);
    // The label leaves white pixels inside its box.
    int white = 0;
    for (int y = 50; y < 90; ++y)
        for (int x = 50; x < 100; ++x) white += at(x, y).r > 230 && at(x, y).g > 230 && at(x, y).b > 230;
    EXPECT_GT(white, 20);
}

TEST_F(GlRender, UiKeepsItsOrderAcrossPlainBoxesTextAndPictures) {
    // A plain green box, white text on it, then a picture of a blue texture over the text's
    // right part: each kind in its own program, in the order the canvas gives.
    Font font;
    std::string error;
    ASSERT_TRUE(font.load(error)) << error;
    UiRenderer ui;
    ASSERT_TRUE(ui.init(error)) << error;
    textures().add("test-blue", [] { return paintTexture(4, 4, [](float, float) { return glm::vec4(0, 0, 1, 1); }, false); });
    image("Back", 0, 360, 1280, 360).color = {0, 1, 0, 1};
    auto& label = element("Label", 400, 400, 400, 320).add<Text>();
    label.text = "Rz";
    label.fontSize = 200;
    label.color = {1, 1, 1, 1};
    auto& cover = image("Cover", 600, 360, 680, 360);
    cover.sprite = "test-blue";
    UiPainter painter(font);
    UiDrawList list;
    scene.flushCreated();
    painter.paint(scene, W, H, 0.0, list);
    renderer.render(scene, W, H, {});
    ui.draw(list, font, renderer.textures(), W, H);
    pixels = readBackBuffer(W, H);
    const auto whiteIn = [&](int x0, int x1) {
        int n = 0;
        for (int y = 46; y < 90; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y).r > 230 && at(x, y).g > 230 && at(x, y).b > 230;
        return n;
    };
    EXPECT_GT(whiteIn(50, 74), 20);  // the text over the box
    EXPECT_EQ(whiteIn(76, 160), 0);  // and under the picture
    const Rgb back = at(10, 70), picture = at(120, 70);
    EXPECT_GT(back.g, 240);
    EXPECT_LT(back.r + back.b, 20);
    EXPECT_GT(picture.b, 240);  // the texture's colour, through a white tint
    EXPECT_LT(picture.r + picture.g, 20);
}

}  // namespace
