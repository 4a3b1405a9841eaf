/*
 * Turns SDL events into the key, button and axis names that Input holds. Keys and pad buttons go
 * through hold counts, so a name stays down until its last source lets go, while held directions
 * and sticks are kept as state and summed by syncAxes. Mouse motion skips that state and is added
 * straight to the axes. Releases on lost focus, unplugging or destruction run through the same
 * paths as real ones, which keeps the counts even. The Input passed in must outlive this object,
 * as the destructor still writes to it.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Input.h"

namespace eng {

namespace {
constexpr float kMoveDeadZone = 0.2f;
constexpr float kLookDeadZone = 0.15f;
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.35f;  // apart, so a resting finger does not chatter

// A Sint16 reaches -32768, which would come out slightly below -1 without the clamp.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// A round dead zone, then the rest of the travel rescaled to 0..1; `curve` > 1 gives finer
// control near the centre (aiming).
void shape(float& x, float& y, float deadZone, float curve) {
    const float len = std::sqrt(x * x + y * y);
    if (len <= deadZone) {
        x = y = 0.0f;
        return;
    }
    // With a dead zone of 0.2 and a curve of 1, a length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5,
    // so output grows from 0 at the zone's edge rather than jumping. The min is for diagonals,
    // where the raw length can pass 1.
    const float m = std::pow(std::min(1.0f, (len - deadZone) / (1.0f - deadZone)), curve);
    x = x / len * m;
    y = y / len * m;
}

const char* padButtonName(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Jump";
    case SDL_CONTROLLER_BUTTON_B: return "Crouch";
    case SDL_CONTROLLER_BUTTON_X: return "Pickup";
    case SDL_CONTROLLER_BUTTON_Y: return "Tools";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "AddInventory";
    case SDL_CONTROLLER_BUTTON_START: return "Setting";
    default: return nullptr;
    }
}
}  // namespace

std::string keyName(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return std::string(1, static_cast<char>('A' + (code - SDL_SCANCODE_A)));
    // SDL numbers the digit keys 1 to 9 and then 0, so 0 needs its own line; this sum would make
    // it "Alpha10".
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return "Alpha" + std::to_string(1 + (code - SDL_SCANCODE_1));
    if (code == SDL_SCANCODE_0) return "Alpha0";
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return "F" + std::to_string(1 + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_ESCAPE: return "Escape";
    case SDL_SCANCODE_SPACE: return "Space";
    case SDL_SCANCODE_RETURN: return "Return";
    case SDL_SCANCODE_TAB: return "Tab";
    case SDL_SCANCODE_BACKSPACE: return "Backspace";
    case SDL_SCANCODE_LSHIFT: return "LeftShift";
    case SDL_SCANCODE_RSHIFT: return "RightShift";
    case SDL_SCANCODE_LCTRL: return "LeftControl";
    case SDL_SCANCODE_RCTRL: return "RightControl";
    case SDL_SCANCODE_LALT: return "LeftAlt";
    case SDL_SCANCODE_RALT: return "RightAlt";
    case SDL_SCANCODE_UP: return "UpArrow";
    case SDL_SCANCODE_DOWN: return "DownArrow";
    case SDL_SCANCODE_LEFT: return "LeftArrow";
    case SDL_SCANCODE_RIGHT: return "RightArrow";
    default: return {};
    }
}

SdlInput::SdlInput(Input& input) : input_(input) {
    // Controllers already plugged in are reported as added events once this is up.
    controllersUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInput::~SdlInput() {
    releaseKeyboard();
    // dropPad erases from pads_, so the ids are gathered first rather than erasing under the loop.
    std::vector<SDL_JoystickID> ids;
    for (auto& [id, pad] : pads_) ids.push_back(id);
    for (SDL_JoystickID id : ids) dropPad(id);
    if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Tells Input just about the change between none and some. With the shift key and a trigger both
// holding "LeftShift" the count is 2; letting one go leaves 1 and sends nothing, letting the other
// go sends the release. The floor at 0 keeps a stray release from cancelling a later press.
void SdlInput::holdKey(const std::string& name, bool down) {
    int& n = keyHolds_[name];
    const bool was = n > 0;
    n = std::max(0, n + (down ? 1 : -1));
    if (was != (n > 0)) input_.setKey(name, n > 0);
}

void SdlInput::holdButton(const std::string& name, bool down) {
    int& n = buttonHolds_[name];
    const bool was = n > 0;
    n = std::max(0, n + (down ? 1 : -1));
    if (was != (n > 0)) input_.setButton(name, n > 0);
}

void SdlInput::setAxis(const std::string& name, float value) {
    // Written only on a change, so another source's value (the script driver, the on-screen
    // stick) is not overwritten every frame by a keyboard nobody touches.
    auto it = written_.find(name);
    // An axis not written yet counts as 0, so an idle device sends nothing at the start.
    const float before = it == written_.end() ? 0.0f : it->second;
    if (value == before) return;
    written_[name] = value;
    input_.setAxis(name, value);
}

// Rebuilds the held axes from keysDown_ and pads_ instead of adjusting them, so calling it twice
// does no harm.
void SdlInput::syncAxes() {
    // Each direction counts once, however many of its keys are held (W and the up arrow).
    float up = 0.0f, down = 0.0f, right = 0.0f, left = 0.0f;
    for (SDL_Scancode code : keysDown_) {
        const std::string name = keyName(code);
        for (const KeyAxis& k : keyboardAxes()) {
            if (name != k.key) continue;
            const bool vertical = std::string(k.axis) == "Vertical";
            float& dir = vertical ? (k.sign > 0 ? up : down) : (k.sign > 0 ? right : left);
            dir = 1.0f;
        }
    }
    float v = up - down;
    float h = right - left;
    float lookX = 0.0f, lookY = 0.0f;
    for (auto& [id, pad] : pads_) {
        float mx = pad.axes[SDL_CONTROLLER_AXIS_LEFTX], my = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
        shape(mx, my, kMoveDeadZone, 1.0f);
        h += mx;
        v -= my;  // the stick reads down as positive
        float lx = pad.axes[SDL_CONTROLLER_AXIS_RIGHTX], ly = pad.axes[SDL_CONTROLLER_AXIS_RIGHTY];
        // Squaring slows small tilts: a length of 0.575 rescales to 0.5, curves to 0.25 and gives
        // a look of 0.75, against 3 at full tilt.
        shape(lx, ly, kLookDeadZone, 2.0f);
        lookX += lx * kStickLook;
        lookY -= ly * kStickLook;
    }
    // Keys and pads add up, so D plus a stick giving 0.5 makes 1.5, which is cut to 1.
    setAxis("Vertical", std::clamp(v, -1.0f, 1.0f));
    setAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    for (const char* x : {"Mouse X", "MouseNew X"}) setAxis(x, lookX);
    for (const char* y : {"Mouse Y", "MouseNew Y"}) setAxis(y, lookY);
}

void SdlInput::padButton(Pad& pad, int button, bool down) {
    // insert and erase report whether the set changed, so a repeated press, or a release already
    // made on lost focus, stops here and doesn't upset the counts.
    if (down ? !pad.buttons.insert(button).second : pad.buttons.erase(button) == 0) return;
    if (const char* name = padButtonName(button)) holdButton(name, down);
    if (button == SDL_CONTROLLER_BUTTON_LEFTSTICK) holdKey("LeftShift", down);
}

void SdlInput::padTrigger(Pad& pad, bool right, float value) {
    bool& on = right ? pad.rightTrigger : pad.leftTrigger;
    // At 0.4 the trigger keeps whichever state it had: pressing needs 0.5, letting go needs 0.35
    // or less.
    const bool now = on ? value > kTriggerUp : value >= kTriggerDown;
    if (now == on) return;
    on = now;
    if (right) holdButton("Interact", now);
    else holdKey("LeftShift", now);
}

void SdlInput::dropPad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    Pad& pad = it->second;
    // padButton erases from pad.buttons, so the loop runs over a copy.
    const std::set<int> held = pad.buttons;
    for (int b : held) padButton(pad, b, false);
    padTrigger(pad, false, 0.0f);
    padTrigger(pad, true, 0.0f);
    if (pad.handle) SDL_GameControllerClose(pad.handle);
    pads_.erase(it);
    // Runs after the erase, so a stick that was tilted when unplugged stops counting.
    syncAxes();
}

void SdlInput::releaseKeyboard() {
    const std::set<SDL_Scancode> held = keysDown_;
    for (SDL_Scancode code : held) {
        // Sending made-up key-ups through handleEvent clears the held set, the key and button
        // counts and the axes together.
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.keysym.scancode = code;
        handleEvent(up);
    }
}

void SdlInput::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Scancode code = e.key.keysym.scancode;
        if (down ? !keysDown_.insert(code).second : keysDown_.erase(code) == 0) return;  // repeats
        if (std::string name = keyName(code); !name.empty()) {
            holdKey(name, down);
            if (const char* button = keyboardButton(name)) holdButton(button, down);
        }
        syncAxes();
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches reach the on-screen kit instead
        input_.pointer = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        input_.addAxisDelta("Mouse X", static_cast<float>(e.motion.xrel) * kMousePerPixel);
        // SDL's y grows downward, hence the minus: moving 12 pixels up adds 1.2.
        input_.addAxisDelta("Mouse Y", -static_cast<float>(e.motion.yrel) * kMousePerPixel);
        break;
    case SDL_WINDOWEVENT:
        // Keys let go in another window never come back as key-ups here.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            releaseKeyboard();
            for (auto& [id, pad] : pads_) {
                const std::set<int> held = pad.buttons;
                for (int b : held) padButton(pad, b, false);
                padTrigger(pad, false, 0.0f);
                padTrigger(pad, true, 0.0f);
                std::fill(std::begin(pad.axes), std::end(pad.axes), 0.0f);
            }
            syncAxes();
        }
        break;
    case SDL_CONTROLLERDEVICEADDED: {
        if (!controllersUp_) break;
        // Here "which" is a device index, but in the removed, axis and button events it is an
        // instance id, so pads_ is keyed by the id looked up below.
        SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);
        if (!gc) break;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
        Pad& pad = pads_[id];
        if (pad.handle) SDL_GameControllerClose(gc);  // heard twice: keep the first handle
        else pad.handle = gc;
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: dropPad(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: {
        if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
        // The lookup makes an entry for a controller that wasn't opened here; its handle stays
        // null, and dropPad then closes nothing.
        Pad& pad = pads_[e.caxis.which];
        const float value = axisValue(e.caxis.value);
        pad.axes[e.caxis.axis] = value;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) padTrigger(pad, false, value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) padTrigger(pad, true, value);
        else syncAxes();
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        padButton(pads_[e.cbutton.which], e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    default: break;
    }
}

void SdlInput::beginFrame() { syncAxes(); }

// The applied values start at -1, which matches neither 0 nor 1, so the first call sets both the
// lock and the visibility.
void SdlInput::applyCursor(SDL_Window* window) {
    const int locked = input_.cursorLocked ? 1 : 0;
    const int visible = input_.cursorVisible ? 1 : 0;
    if (locked != lockedApplied_) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        // A freed pointer comes back in the middle, where the crosshair was.
        if (!locked && lockedApplied_ == 1 && window) {
            // Reached when a lock applied earlier is given up; a first call that finds the pointer
            // free leaves it where it is.
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_WarpMouseInWindow(window, w / 2, h / 2);
        }
        lockedApplied_ = locked;
    }
    if (visible != visibleApplied_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        visibleApplied_ = visible;
    }
}

}  // namespace eng
