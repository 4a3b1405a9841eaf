#include "content/TouchControls.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchKit.h"
#include "engine/ui/Widgets.h"

namespace lapak {

// Layout in canvas units (720 high; at 800x480 a unit is two thirds of a pixel, so the
// smallest button is still about 70 px, a comfortable thumb). The stick and the buttons sit
// under "/Canvas/TouchControls": Joystick (Knob) and one "Button<Name>" per logical button,
// each with a "Label"; ButtonInteract also has an "Icon" for the interaction ray. The look
// area is "/Canvas/LookArea", the canvas's first child.

namespace {
const glm::vec4 kBase{0.08f, 0.09f, 0.12f, 0.45f};
const glm::vec4 kKnob{0.96f, 0.92f, 0.82f, 0.75f};
const glm::vec4 kButton{0.10f, 0.11f, 0.15f, 0.55f};
const glm::vec4 kJump{0.93f, 0.62f, 0.18f, 0.75f};
const glm::vec4 kInk{0.98f, 0.96f, 0.90f, 1.0f};
constexpr float kEdge = 48.0f;

eng::SceneObject& element(eng::Scene& scene, const std::string& name, eng::SceneObject& parent) {
    auto& o = scene.create(name, &parent);
    o.add<eng::RectTransform>();
    return o;
}

eng::RectTransform& rect(eng::SceneObject& o) { return *o.get<eng::RectTransform>(); }

eng::Image& disc(eng::SceneObject& o, glm::vec4 color, float diameter) {
    auto& img = o.add<eng::Image>();
    img.color = color;
    img.cornerRadius = diameter * 0.5f;
    return img;
}

struct ButtonLayout {
    const char* name;   // the logical button
    const char* label;  // what the player reads
    glm::vec2 anchor;
    glm::vec2 pos;      // from the anchor to the button's centre
    float size;
    glm::vec4 color;
};

void touchButton(eng::Scene& scene, eng::SceneObject& root, const ButtonLayout& s) {
    auto& o = element(scene, std::string("Button") + s.name, root);
    rect(o).place(s.anchor, s.pos, {s.size, s.size});
    auto& img = disc(o, s.color, s.size);
    o.add<eng::PointerEvents>();
    auto& b = o.add<eng::TouchButton>();
    b.buttonName = s.name;
    b.image = &img;

    const bool withIcon = std::string(s.name) == "Interact";
    if (withIcon) {
        // The interaction ray shows the aimed target's picture here.
        auto& icon = element(scene, "Icon", o);
        rect(icon).place({0.5f, 0.5f}, {0.0f, -s.size * 0.1f}, {s.size * 0.5f, s.size * 0.5f});
        auto& iconImage = icon.add<eng::Image>();
        iconImage.raycastTarget = false;
        iconImage.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);  // nothing until a picture is set
    }
    auto& label = element(scene, "Label", o);
    auto& t = label.add<eng::Text>();
    t.text = s.label;
    t.color = kInk;
    t.bold = true;
    t.wrap = false;
    t.fontSize = s.size >= 120.0f ? 26.0f : 22.0f;
    if (withIcon) {
        t.fontSize = 20.0f;
        rect(label).place({0.5f, 1.0f}, {0.0f, -s.size * 0.16f}, {s.size, 28.0f});
    } else {
        rect(label).stretch();
    }
}
}  // namespace

void buildTouchControls(eng::Scene& scene, eng::SceneObject& canvas) {
    auto& root = element(scene, "TouchControls", canvas);
    rect(root).stretch();

    // The right half turns the view. It lies under everything else on the canvas (the HUD's
    // hotbar and bag button among it), so only a touch that lands on nothing else looks about.
    auto& look = element(scene, "LookArea", canvas);
    look.setSiblingIndex(0);
    rect(look).anchorMin = {0.5f, 0.0f};
    rect(look).anchorMax = {1.0f, 1.0f};
    rect(look).sizeDelta = {0.0f, 0.0f};
    look.add<eng::Image>().color = glm::vec4(0.0f);
    look.add<eng::PointerEvents>();
    look.add<eng::TouchLook>();

    // Bottom left: the walking stick.
    const float stick = 270.0f, knobSize = 112.0f;
    auto& joy = element(scene, "Joystick", root);
    rect(joy).place({0.0f, 1.0f}, {kEdge + stick * 0.5f, -kEdge - stick * 0.5f}, {stick, stick});
    disc(joy, kBase, stick);
    joy.add<eng::PointerEvents>();
    auto& knob = element(scene, "Knob", joy);
    rect(knob).place({0.5f, 0.5f}, {0.0f, 0.0f}, {knobSize, knobSize});
    disc(knob, kKnob, knobSize).raycastTarget = false;
    auto& js = joy.add<eng::TouchJoystick>();
    js.knob = &rect(knob);
    js.radius = (stick - knobSize) * 0.5f;

    // Bottom right: jump biggest and nearest the thumb, the hand's actions in an arc above it.
    const glm::vec2 br{1.0f, 1.0f}, tl{0.0f, 0.0f};
    const ButtonLayout buttons[] = {
        {"Jump", "Lompat", br, {-kEdge - 75.0f, -kEdge - 75.0f}, 150.0f, kJump},
        {"Crouch", "Jongkok", br, {-kEdge - 250.0f, -kEdge - 55.0f}, 110.0f, kButton},
        {"AddInventory", "Simpan", br, {-kEdge - 390.0f, -kEdge - 55.0f}, 110.0f, kButton},
        {"Interact", "Pakai", br, {-kEdge - 75.0f, -kEdge - 260.0f}, 130.0f, kButton},
        {"Pickup", "Ambil", br, {-kEdge - 235.0f, -kEdge - 215.0f}, 120.0f, kButton},
        {"Tools", "Alat", br, {-kEdge - 60.0f, -kEdge - 425.0f}, 100.0f, kButton},
        // Top left, under the clock, away from the thumbs.
        {"Setting", "Atur", tl, {kEdge + 45.0f, 150.0f}, 90.0f, kButton},
    };
    for (const ButtonLayout& s : buttons) touchButton(scene, root, s);
}

}  // namespace lapak
