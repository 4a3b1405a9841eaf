// The phone scheme's on-screen controls, each driven by the PointerEvents on its own element:
// a joystick that holds two axes, a look area that turns drags into one-frame look deltas, and
// buttons held for as long as they are touched. They feed the scene's Input like any source.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Life.h"

namespace eng {

class Image;
class PointerEvents;
class RectTransform;

// A thumb stick: the knob follows the finger up to `radius` from the element's centre and the
// two axes read its offset, -1..1 with up and right positive; letting go centres both.
class TouchJoystick final : public Component {
    ENG_COMPONENT(TouchJoystick)
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 0.0f;     // canvas units; 0: half the element's width
    float deadZone = 0.08f;  // share of the radius that still reads 0
    Ref<RectTransform> knob;  // moved with the finger (optional)

    glm::vec2 value() const { return value_; }
    bool held() const { return held_; }

    void onCreate() override;
    void onDisable() override;
    void describe(Fields& f) override;

private:
    void moveTo(glm::vec2 p);
    void release();
    glm::vec2 value_{0.0f};
    bool held_ = false;
};

// A look pad: every drag step adds its movement, times `sensitivity`, to the two axes for the
// frame it happens in (up and right positive), as mouse motion does on a desktop.
class TouchLook final : public Component {
    ENG_COMPONENT(TouchLook)
public:
    std::string horizontalAxis = "MouseNew X";
    std::string verticalAxis = "MouseNew Y";
    float sensitivity = 0.2f;  // axis units per canvas unit dragged

    bool held() const { return held_; }

    void onCreate() override;
    void onDisable() override;
    void describe(Fields& f) override;

private:
    void start(glm::vec2 p);
    void dragTo(glm::vec2 p);
    glm::vec2 last_{0.0f};
    bool held_ = false;
};

// A touch button for a logical button name ("Jump", "Interact", ...): down when touched, up
// when let go, so a game reading a press sees exactly one. `image` is tinted while held.
class TouchButton final : public Component {
    ENG_COMPONENT(TouchButton)
public:
    std::string buttonName;
    Ref<Image> image;
    glm::vec4 pressedTint{0.7f, 0.7f, 0.7f, 1.0f};  // multiplies the image's colour while held

    bool held() const { return held_; }

    void onCreate() override;
    void onDisable() override;
    void describe(Fields& f) override;

private:
    void press();
    void release();
    glm::vec4 colorBefore_{1.0f};
    bool held_ = false;
};

}  // namespace eng
