#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Font.h"
#include "engine/platform/UiPointer.h"

namespace {

using namespace eng;

struct Pointing : UiScene {
    std::unique_ptr<UiPointer> ui;
    void SetUp() override {
        UiScene::SetUp();
        ui = std::make_unique<UiPointer>(scene);
        ui->setWindowSize(1280, 720);
    }
    Button& button(const char* name, float x, float y, int& clicks, SceneObject* parent = nullptr) {
        auto& o = element(name, x, y, 100, 50, parent);
        o.add<Image>();
        auto& b = o.add<Button>();
        b.onClick.add([&clicks] { ++clicks; });
        return b;
    }
    void tap(glm::vec2 at, std::int64_t id = UiPointer::kMouse) {
        ui->down(id, at);
        ui->up(id, at);
    }
};

TEST_F(Pointing, ButtonClicksOnReleaseOverItOnly) {
    int clicks = 0;
    Button& b = button("B", 100, 100, clicks);
    scene.flushCreated();
    EXPECT_TRUE(ui->down(UiPointer::kMouse, {150, 120}));
    EXPECT_TRUE(b.pressed);
    EXPECT_EQ(clicks, 0);
    ui->move(UiPointer::kMouse, {400, 400});  // slid off: no longer drawn pressed
    EXPECT_FALSE(b.pressed);
    ui->up(UiPointer::kMouse, {400, 400});
    EXPECT_EQ(clicks, 0);
    tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui->down(UiPointer::kMouse, {600, 600}));  // empty space: the world's
    ui->up(UiPointer::kMouse, {600, 600});
}

TEST_F(Pointing, TheTopReachableWidgetTakesThePress) {
    int below = 0, above = 0, passed = 0, blocked = 0;
    button("Below", 100, 100, below);
    button("Above", 120, 110, above);  // later sibling: on top where they overlap
    // A label over a button passes the press up to it.
    auto& labelled = element("Labelled", 400, 100, 100, 50);
    labelled.add<Image>();
    labelled.add<Button>().onClick.add([&passed] { ++passed; });
    element("Label", 0, 0, 100, 50, &labelled).add<Text>().text = "Beli";
    // A fading group that does not block rays lets presses through to what lies under it.
    button("Under", 700, 100, passed);
    auto& ghost = element("Ghost", 650, 50, 300, 200);
    ghost.add<Image>();
    ghost.add<CanvasGroup>().blocksRaycasts = false;
    // A group that is not interactable still blocks, but its buttons do nothing.
    auto& locked = element("Locked", 1000, 100, 200, 200);
    locked.add<CanvasGroup>().interactable = false;
    button("Inside", 0, 0, blocked, &locked);
    int behind = 0;
    button("Behind", 990, 90, behind);
    canvas->child("Behind")->setSiblingIndex(0);  // drawn first, so under the locked panel
    scene.flushCreated();

    tap({150, 130});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    tap({105, 105});
    EXPECT_EQ(below, 1);
    tap({450, 120});
    EXPECT_EQ(passed, 1);
    tap({750, 120});
    EXPECT_EQ(passed, 2);
    EXPECT_TRUE(ui->down(UiPointer::kMouse, {1010, 110}));
    ui->up(UiPointer::kMouse, {1010, 110});
    EXPECT_EQ(blocked, 0);
    EXPECT_EQ(behind, 0);
}

TEST_F(Pointing, EachFingerDragsItsOwnElementAtOnce) {
    std::vector<glm::vec2> stick, look;
    int stickUps = 0, lookClicks = 0;
    auto& joy = element("Joystick", 0, 400, 300, 300).add<PointerEvents>();
    joy.onDrag.add([&](glm::vec2 p) { stick.push_back(p); });
    joy.onEndDrag.add([&](glm::vec2) { ++stickUps; });
    auto& area = element("Look", 640, 0, 640, 720).add<PointerEvents>();
    area.onDrag.add([&](glm::vec2 p) { look.push_back(p); });
    area.onClick.add([&](glm::vec2) { ++lookClicks; });
    scene.flushCreated();

    ui->down(1, {150, 550});
    ui->down(2, {900, 300});
    EXPECT_EQ(ui->activePointers(), 2);
    ui->move(1, {200, 550});
    ui->move(2, {950, 320});
    ui->move(1, {250, 560});
    EXPECT_TRUE(joy.dragging);
    ASSERT_EQ(stick.size(), 2u);
    ASSERT_EQ(look.size(), 1u);
    EXPECT_EQ(stick.back(), glm::vec2(250, 560));
    EXPECT_EQ(look.back(), glm::vec2(950, 320));
    ui->up(1, {250, 560});
    EXPECT_EQ(stickUps, 1);
    EXPECT_FALSE(joy.dragging);
    ui->move(2, {960, 330});  // the other finger goes on
    EXPECT_EQ(look.size(), 2u);
    ui->up(2, {960, 330});
    EXPECT_EQ(lookClicks, 0);  // a drag is no click
    tap({900, 100}, 3);        // a short touch without moving is
    EXPECT_EQ(lookClicks, 1);

    // Focus lost mid-drag: the stick is let go, or the player would keep walking.
    ui->down(4, {150, 550});
    ui->move(4, {250, 550});
    ui->cancelAll();
    EXPECT_EQ(stickUps, 2);
    EXPECT_EQ(ui->activePointers(), 0);
}

TEST_F(Pointing, SliderFollowsThePointerWithinItsRange) {
    auto& s = element("Slider", 100, 100, 220, 20).add<Slider>();  // knob radius 10: track 110..310
    s.setRange(0, 10);
    s.wholeNumbers = true;
    std::vector<float> heard;
    s.onValueChanged.add([&](float v) { heard.push_back(v); });
    scene.flushCreated();
    ui->down(UiPointer::kMouse, {210, 110});
    EXPECT_FLOAT_EQ(s.value(), 5);
    ui->move(UiPointer::kMouse, {1000, 110});  // far past the end: clamped
    EXPECT_FLOAT_EQ(s.value(), 10);
    ui->move(UiPointer::kMouse, {0, 300});
    EXPECT_FLOAT_EQ(s.value(), 0);
    ui->up(UiPointer::kMouse, {0, 300});
    EXPECT_EQ(heard, (std::vector<float>{5, 10, 0}));
}

TEST_F(Pointing, TextInputTakesFocusAndKeyboardEntry) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.load(error)) << error;
    ui = std::make_unique<UiPointer>(scene, &font);
    ui->setWindowSize(1280, 720);
    auto& input = element("Nama", 100, 100, 400, 50).add<TextInput>();
    input.characterLimit = 6;
    std::vector<std::string> ended;
    input.onEndEdit.add([&](const std::string& t) { ended.push_back(t); });
    scene.flushCreated();

    tap({300, 120});
    ASSERT_EQ(ui->focused(), &input);
    EXPECT_TRUE(input.focused);
    ui->typeText("Tok");
    ui->typeText("ö");
    ui->typeText("Lapak");  // past the limit of 6 letters
    EXPECT_EQ(input.text(), "Tokö" "La");
    ui->key(UiPointer::Key::Backspace);
    ui->key(UiPointer::Key::Left);
    ui->key(UiPointer::Key::Left);  // over the two-byte ö
    ui->key(UiPointer::Key::Delete);
    EXPECT_EQ(input.text(), "TokL");
    ui->key(UiPointer::Key::Home);
    ui->typeText("A");
    EXPECT_EQ(input.text(), "ATokL");
    ui->key(UiPointer::Key::Return);
    EXPECT_FALSE(input.focused);
    EXPECT_EQ(ended, std::vector<std::string>{"ATokL"});

    // Clicking at the start of the text puts the caret there; pressing elsewhere ends editing.
    tap({111, 120});
    EXPECT_EQ(input.caret, 0);
    tap({900, 600});
    EXPECT_EQ(ui->focused(), nullptr);
    EXPECT_EQ(ended.size(), 2u);
    ui->typeText("x");
    EXPECT_EQ(input.text(), "ATokL");

    // The game may focus a field itself, and hiding it ends the editing.
    input.focused = true;
    EXPECT_EQ(ui->focused(), &input);
    input.object().setActive(false);
    EXPECT_EQ(ui->focused(), nullptr);
    EXPECT_FALSE(input.focused);
}

TEST_F(Pointing, APressOutlivesItsWidgetSafely) {
    int clicks = 0;
    Button& b = button("Gone", 100, 100, clicks);
    auto& drag = element("Drag", 400, 100, 100, 100).add<PointerEvents>();
    int ends = 0;
    drag.onEndDrag.add([&](glm::vec2) { ++ends; });
    scene.flushCreated();
    ui->down(1, {150, 120});
    ui->down(2, {450, 150});
    ui->move(2, {480, 150});
    b.object().setActive(false);  // a panel closed under the finger
    scene.destroy(drag.object());
    scene.step();
    ui->move(1, {151, 121});
    ui->move(2, {490, 150});
    ui->up(1, {150, 120});
    ui->up(2, {490, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(ui->activePointers(), 0);
}

}  // namespace
