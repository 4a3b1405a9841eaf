/*
 * Turns pointer events on an element into input axes and buttons. Each control subscribes in
 * onCreate() to the PointerEvents on its own object, and its handlers write to the scene's Input.
 * A held_ flag records whether a touch is in progress, so that ending it twice does no harm.
 * Listeners are silent while a control is off and would miss the finger lifting, which is why each
 * onDisable() ends the touch itself.
 */
#include "engine/ui/TouchKit.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace eng {

namespace {
// The element's pointer events, or a developer-log line when the element has none.
PointerEvents* eventsOf(Component& c) {
    auto* pe = c.object().get<PointerEvents>();
    if (!pe) devlog().warn(std::string(c.typeName()) + " on " + c.object().path() + " has no PointerEvents: it will not react");
    return pe;
}

// A listener that is silent while the component is off; added with the component as its
// owner, it goes with it.
std::function<void(glm::vec2)> whileOn(Component& c, std::function<void(glm::vec2)> fn) {
    // Holds the component by reference, so the listener must not outlive it; registering it with
    // that component as owner is what ties the two together.
    return [&c, fn = std::move(fn)](glm::vec2 p) {
        if (c.isActiveAndEnabled()) fn(p);
    };
}
}  // namespace

// ---- TouchJoystick ----

void TouchJoystick::onCreate() {
    PointerEvents* pe = eventsOf(*this);
    if (!pe) return;
    pe->onDown.add(*this, whileOn(*this, [this](glm::vec2 p) { moveTo(p); }));
    pe->onBeginDrag.add(*this, whileOn(*this, [this](glm::vec2 p) { moveTo(p); }));
    pe->onDrag.add(*this, whileOn(*this, [this](glm::vec2 p) { moveTo(p); }));
    pe->onEndDrag.add(*this, whileOn(*this, [this](glm::vec2) { release(); }));
    pe->onUp.add(*this, whileOn(*this, [this](glm::vec2) { release(); }));
}

void TouchJoystick::moveTo(glm::vec2 p) {
    auto* rect = object().get<RectTransform>();
    if (!rect) return;
    const UiRect r = rect->worldRect();
    const glm::vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // A radius of 0 or less falls back to half the element's scaled width; an element with no
    // width then has no reach, and the return below avoids dividing by it.
    const float reach = radius > 0.0f ? radius : r.w * 0.5f;
    if (reach <= 0.0f) return;
    glm::vec2 offset = (p - centre) / reach;
    const float len = glm::length(offset);
    // A finger beyond the reach keeps its direction but counts as full deflection, so the knob
    // stops at the rim.
    if (len > 1.0f) offset /= len;
    if (knob) knob->anchoredPosition = offset * reach;
    // Past the dead zone the value rises from 0 again, so small moves stay smooth.
    const float l = std::min(len, 1.0f);
    glm::vec2 v{0.0f};
    // With a dead zone of 0.08, a length of 0.54 gives (0.54 - 0.08) / 0.92 = 0.5, and full reach
    // still gives 1. The test for l > 0 prevents a division by zero at the exact centre when the
    // dead zone is 0.
    if (l > deadZone && l > 0.0f) v = offset / l * ((l - deadZone) / (1.0f - deadZone));
    value_ = {v.x, -v.y};  // the canvas grows downwards; the axis reads up as positive
    held_ = true;
    scene().input().setAxis(horizontalAxis, value_.x);
    scene().input().setAxis(verticalAxis, value_.y);
}

void TouchJoystick::release() {
    if (knob) knob->anchoredPosition = {0.0f, 0.0f};
    // End of drag and up both arrive here, and so does disabling. Only the first call after a
    // touch clears the axes; an untouched stick leaves them alone, whatever else may be feeding
    // them.
    if (!held_) return;
    held_ = false;
    value_ = {0.0f, 0.0f};
    scene().input().setAxis(horizontalAxis, 0.0f);
    scene().input().setAxis(verticalAxis, 0.0f);
}

void TouchJoystick::onDisable() { release(); }

void TouchJoystick::describe(Fields& f) {
    f.value("horizontalAxis", horizontalAxis);
    f.value("verticalAxis", verticalAxis);
    f.value("radius", radius);
    f.value("deadZone", deadZone);
    f.value("knob", knob);
    f.prop<bool>("held", [this] { return held_; });
}

// ---- TouchLook ----

void TouchLook::onCreate() {
    PointerEvents* pe = eventsOf(*this);
    if (!pe) return;
    pe->onDown.add(*this, whileOn(*this, [this](glm::vec2 p) { start(p); }));
    pe->onBeginDrag.add(*this, whileOn(*this, [this](glm::vec2 p) { dragTo(p); }));
    pe->onDrag.add(*this, whileOn(*this, [this](glm::vec2 p) { dragTo(p); }));
    pe->onEndDrag.add(*this, whileOn(*this, [this](glm::vec2) { held_ = false; }));
    pe->onUp.add(*this, whileOn(*this, [this](glm::vec2) { held_ = false; }));
}

void TouchLook::start(glm::vec2 p) {
    held_ = true;
    // Movement is measured from the press point, so the first drag step includes the distance
    // covered before the drag began.
    last_ = p;
}

void TouchLook::dragTo(glm::vec2 p) {
    if (!held_) {
        // A drag whose press we did not see: start from here rather than jump.
        start(p);
        return;
    }
    const glm::vec2 d = p - last_;
    last_ = p;
    // At a sensitivity of 0.2, dragging 10 units right adds 2. The vertical sign is flipped
    // because canvas y grows downwards.
    scene().input().addAxisDelta(horizontalAxis, d.x * sensitivity);
    scene().input().addAxisDelta(verticalAxis, -d.y * sensitivity);
}

void TouchLook::onDisable() { held_ = false; }

void TouchLook::describe(Fields& f) {
    f.value("horizontalAxis", horizontalAxis);
    f.value("verticalAxis", verticalAxis);
    f.value("sensitivity", sensitivity);
    f.prop<bool>("held", [this] { return held_; });
}

// ---- TouchButton ----

void TouchButton::onCreate() {
    PointerEvents* pe = eventsOf(*this);
    if (!pe) return;
    pe->onDown.add(*this, whileOn(*this, [this](glm::vec2) { press(); }));
    pe->onUp.add(*this, whileOn(*this, [this](glm::vec2) { release(); }));
}

void TouchButton::press() {
    // A second press while held would save the tinted colour as the original, and the image would
    // stay dark after release.
    if (held_ || buttonName.empty()) return;
    held_ = true;
    if (image) {
        colorBefore_ = image->color;
        image->color = colorBefore_ * pressedTint;
    }
    scene().input().setButton(buttonName, true);
}

void TouchButton::release() {
    if (!held_) return;
    held_ = false;
    // Restores the colour saved at the press, so a change made to the image while the button is
    // held is lost.
    if (image) image->color = colorBefore_;
    scene().input().setButton(buttonName, false);
}

// Hidden while held (the interaction ray hides its buttons): let go, or the button sticks.
void TouchButton::onDisable() { release(); }

void TouchButton::describe(Fields& f) {
    f.value("buttonName", buttonName);
    f.value("image", image);
    f.value("pressedTint", pressedTint);
    f.prop<bool>("held", [this] { return held_; });
}

}  // namespace eng
