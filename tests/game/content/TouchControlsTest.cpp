/*
 * Builds the touch controls on a 720-unit-high canvas and checks them at each of two canvas
 * widths. The fixture creates the canvas, lets buildTouchControls fill it and flushes the scene;
 * the helpers then find objects by path and read their world rectangles. One test looks only at
 * layout, while the other invokes pointer events by hand and reads the outcome from the scene's
 * Input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TouchControls.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchKit.h"
#include "engine/ui/Widgets.h"

namespace {

// Each name is used twice, as the end of the object's path after "Button" and as the expected
// buttonName, so the two must stay equal.
const char* const kButtons[] = {"Jump", "Crouch", "Interact", "Pickup", "AddInventory", "Tools", "Setting"};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one spanning
// 0 to 10 and one starting at 10 give 10 < 10, which is false.
bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The phone layout on a canvas shaped like the window: 800x480 (5:3) and 4:3, the narrowest.
class TouchControls : public ::testing::TestWithParam<float> {
protected:
    eng::Scene scene;
    eng::SceneObject* canvas = nullptr;
    void SetUp() override {
        canvas = &scene.create("Canvas");
        canvas->add<eng::Canvas>().size = {GetParam(), 720.0f};
        lapak::buildTouchControls(scene, *canvas);
        scene.flushCreated();
    }
    // Throws with the path instead of returning null, so a missing object fails the test by name
    // before anything dereferences it.
    eng::SceneObject& at(const std::string& path) {
        eng::SceneObject* o = scene.findPath("/Canvas/TouchControls/" + path);
        if (!o) throw std::runtime_error("missing " + path);
        return *o;
    }
    eng::UiRect rect(const std::string& path) { return at(path).get<eng::RectTransform>()->worldRect(); }
    // The look area hangs directly under the canvas, outside TouchControls, so at() cannot reach
    // it.
    eng::SceneObject& look() {
        eng::SceneObject* o = scene.findPath("/Canvas/LookArea");
        if (!o) throw std::runtime_error("missing LookArea");
        return *o;
    }
    eng::UiRect lookRect() { return look().get<eng::RectTransform>()->worldRect(); }
};

TEST_P(TouchControls, EveryButtonIsThereThumbSizedAndApart) {
    const float width = GetParam();
    // A window 480 pixels high shows 720 units, so a unit is two thirds of a pixel and the
    // 58-pixel minimum below means at least 87 units.
    const float pixelsPerUnit = 480.0f / 720.0f;
    std::vector<std::pair<std::string, eng::UiRect>> placed{{"Joystick", rect("Joystick")}};
    for (const char* name : kButtons) {
        SCOPED_TRACE(name);
        auto& o = at(std::string("Button") + name);
        auto* b = o.get<eng::TouchButton>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->buttonName, name);
        ASSERT_NE(o.get<eng::PointerEvents>(), nullptr);
        ASSERT_NE(o.child("Label"), nullptr);
        EXPECT_FALSE(o.child("Label")->get<eng::Text>()->text.empty());
        const eng::UiRect r = rect(std::string("Button") + name);
        EXPECT_GE(r.w * pixelsPerUnit, 58.0f);  // about 9 mm on a phone
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.x + r.w, width);
        EXPECT_LE(r.y + r.h, 720.0f);
        placed.push_back({name, r});
    }
    // Starting j after i tests each pair once, the joystick included. The look area is not in the
    // list, so buttons may lie over it.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(overlap(placed[i].second, placed[j].second)) << placed[i].first << " and " << placed[j].first;

    const eng::UiRect stick = rect("Joystick"), look = lookRect();
    EXPECT_LT(stick.x + stick.w, width / 2);
    EXPECT_GT(stick.y, 720.0f / 2);
    EXPECT_FLOAT_EQ(look.x, width / 2);
    EXPECT_FLOAT_EQ(look.w, width / 2);
    EXPECT_FLOAT_EQ(look.h, 720.0f);
    EXPECT_NE(at("ButtonInteract").child("Icon"), nullptr);
}

TEST_P(TouchControls, TouchesReachTheGame) {
    eng::Input& in = scene.input();
    at("ButtonJump").get<eng::PointerEvents>()->onDown.invoke({0, 0});
    EXPECT_TRUE(in.buttonDown("Jump"));
    const eng::UiRect stick = rect("Joystick");
    // The middle of the stick's top edge: no sideways offset and a full push up, hence Vertical at
    // 1.
    at("Joystick").get<eng::PointerEvents>()->onDrag.invoke({stick.x + stick.w / 2, stick.y});
    EXPECT_NEAR(in.axis("Vertical"), 1.0f, 1e-4f);
    auto* area = look().get<eng::PointerEvents>();
    // At both widths x = 900 falls inside the look area, which starts at 600 or 480.
    area->onDown.invoke({900, 300});
    area->onDrag.invoke({910, 300});
    EXPECT_GT(in.axis("MouseNew X"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchControls, ::testing::Values(1200.0f, 960.0f));

}  // namespace
