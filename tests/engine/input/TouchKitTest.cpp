#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchKit.h"
#include "engine/ui/Widgets.h"

namespace {

// A 1280x720 canvas with one 200x200 element centred at (300, 400).
class TouchKit : public ::testing::Test {
protected:
    eng::Scene scene;
    eng::SceneObject* element = nullptr;
    eng::PointerEvents* pe = nullptr;
    const glm::vec2 centre{300.0f, 400.0f};

    template <class T>
    T& build() {
        auto& canvas = scene.create("Canvas");
        canvas.add<eng::Canvas>();
        element = &scene.create("Element", &canvas);
        element->add<eng::RectTransform>().place({0.0f, 0.0f}, centre, {200.0f, 200.0f});
        pe = &element->add<eng::PointerEvents>();
        T& c = element->add<T>();
        return c;
    }
    eng::Input& input() { return scene.input(); }
};

TEST_F(TouchKit, JoystickReadsTheKnobOffset) {
    auto& js = build<eng::TouchJoystick>();
    auto& knob = scene.create("Knob", element);
    auto& knobRect = knob.add<eng::RectTransform>();
    js.knob = &knobRect;
    js.deadZone = 0.1f;
    scene.flushCreated();

    struct Case {
        glm::vec2 at;  // from the centre, canvas units (+y down)
        float h, v;
        glm::vec2 knob;
    } cases[] = {
        {{100, 0}, 1.0f, 0.0f, {100, 0}},     // right edge: full right
        {{0, -100}, 0.0f, 1.0f, {0, -100}},   // finger up: forward
        {{0, 100}, 0.0f, -1.0f, {0, 100}},
        {{300, 0}, 1.0f, 0.0f, {100, 0}},     // past the rim: held at full
        {{5, 5}, 0.0f, 0.0f, {5, 5}},         // inside the dead zone
        {{55, 0}, 0.5f, 0.0f, {55, 0}},       // half way between dead zone and rim
    };
    for (const Case& c : cases) {
        pe->onDrag.invoke(centre + c.at);
        EXPECT_NEAR(input().axis("Horizontal"), c.h, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(input().axis("Vertical"), c.v, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(knobRect.anchoredPosition.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(knobRect.anchoredPosition.y, c.knob.y, 1e-3f);
    }
    pe->onDrag.invoke(centre + glm::vec2(-70.7107f, -70.7107f));  // a diagonal stays on the circle
    EXPECT_NEAR(input().axis("Horizontal"), -0.7071f, 1e-3f);
    EXPECT_NEAR(input().axis("Vertical"), 0.7071f, 1e-3f);

    pe->onUp.invoke(centre);
    EXPECT_EQ(input().axis("Horizontal"), 0.0f);
    EXPECT_EQ(input().axis("Vertical"), 0.0f);
    EXPECT_EQ(knobRect.anchoredPosition, glm::vec2(0.0f));
    EXPECT_FALSE(js.held());
}

TEST_F(TouchKit, JoystickLetsGoWhenHidden) {
    auto& js = build<eng::TouchJoystick>();
    js.radius = 50.0f;
    scene.flushCreated();
    pe->onDown.invoke(centre + glm::vec2(50, 0));
    EXPECT_FLOAT_EQ(input().axis("Horizontal"), 1.0f);
    element->setActive(false);
    EXPECT_EQ(input().axis("Horizontal"), 0.0f);
    // Events reaching a hidden stick change nothing.
    pe->onDrag.invoke(centre + glm::vec2(50, 0));
    EXPECT_EQ(input().axis("Horizontal"), 0.0f);
}

TEST_F(TouchKit, LookDragsLastOneFrame) {
    auto& look = build<eng::TouchLook>();
    look.sensitivity = 0.5f;
    scene.flushCreated();
    pe->onDown.invoke({600, 300});
    pe->onDrag.invoke({610, 296});
    pe->onDrag.invoke({630, 290});  // two moves in one frame add up
    EXPECT_FLOAT_EQ(input().axis("MouseNew X"), 15.0f);
    EXPECT_FLOAT_EQ(input().axis("MouseNew Y"), 5.0f);  // dragging up looks up
    scene.step();
    EXPECT_EQ(input().axis("MouseNew X"), 0.0f);
    pe->onDrag.invoke({630, 290});  // held still: nothing
    EXPECT_EQ(input().axis("MouseNew X"), 0.0f);
    pe->onUp.invoke({630, 290});

    // A drag whose press was never seen starts where it is instead of jumping.
    pe->onDrag.invoke({100, 100});
    EXPECT_EQ(input().axis("MouseNew X"), 0.0f);
    pe->onDrag.invoke({104, 100});
    EXPECT_FLOAT_EQ(input().axis("MouseNew X"), 2.0f);
}

TEST_F(TouchKit, ButtonIsPressedOnceAndHeldWhileTouched) {
    auto& b = build<eng::TouchButton>();
    auto& img = element->add<eng::Image>();
    img.color = {1.0f, 0.5f, 0.2f, 0.8f};
    b.buttonName = "Jump";
    b.image = &img;
    scene.flushCreated();

    pe->onDown.invoke(centre);
    EXPECT_TRUE(input().buttonDown("Jump"));
    EXPECT_TRUE(input().button("Jump"));
    EXPECT_LT(img.color.r, 1.0f);  // tinted while held
    scene.step();
    EXPECT_FALSE(input().buttonDown("Jump"));
    EXPECT_TRUE(input().button("Jump"));
    pe->onDown.invoke(centre);  // a second finger on the same button: no second press
    EXPECT_FALSE(input().buttonDown("Jump"));
    pe->onUp.invoke(centre);
    EXPECT_TRUE(input().buttonUp("Jump"));
    EXPECT_FALSE(input().button("Jump"));
    EXPECT_EQ(img.color, glm::vec4(1.0f, 0.5f, 0.2f, 0.8f));
    scene.step();

    // A tap inside one frame is still seen as a press.
    pe->onDown.invoke(centre);
    pe->onUp.invoke(centre);
    EXPECT_TRUE(input().buttonDown("Jump"));
    EXPECT_FALSE(input().button("Jump"));
}

TEST_F(TouchKit, ButtonHiddenWhileHeldIsReleased) {
    auto& b = build<eng::TouchButton>();
    b.buttonName = "Interact";
    scene.flushCreated();
    pe->onDown.invoke(centre);
    scene.step();
    element->setActive(false);
    EXPECT_TRUE(input().buttonUp("Interact"));
    EXPECT_FALSE(input().button("Interact"));
    pe->onDown.invoke(centre);
    EXPECT_FALSE(input().button("Interact"));
}

TEST_F(TouchKit, EventsAfterTheComponentIsGoneAreIgnored) {
    auto& b = build<eng::TouchButton>();
    b.buttonName = "Pickup";
    scene.flushCreated();
    scene.destroy(b);
    scene.step();
    ASSERT_EQ(element->get<eng::TouchButton>(), nullptr);
    pe->onDown.invoke(centre);  // the listener outlived its component: must not touch it
    EXPECT_FALSE(input().button("Pickup"));
}

}  // namespace
