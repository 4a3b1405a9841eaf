// The desktop's input sources for eng::Input: keyboard, mouse and game controllers, mapped to
// the logical names the game reads, plus the pointer lock the game asks for.
//
// Keyboard (by key position, so WASD stays WASD on any layout): every key by its name ("E",
// "Alpha1", "F1", "Escape", "Space", "LeftShift", "LeftControl", ...; see Input.h); W/S and
// the up/down arrows hold "Vertical", A/D and left/right hold "Horizontal"; Space also holds
// the button "Jump". Mouse motion adds to "Mouse X"/"Mouse Y" for the frame (a tenth per pixel,
// up and right positive).
//
// Game controller: left stick "Horizontal"/"Vertical"; right stick turns the view through
// "Mouse X"/"Mouse Y" and "MouseNew X"/"MouseNew Y" (both schemes); A "Jump", B "Crouch",
// X "Pickup", Y "Tools", right shoulder "AddInventory", right trigger "Interact", Start
// "Setting"; left trigger or a left-stick click holds the "LeftShift" key (run).
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace eng {

class Input;

class SdlInput {
public:
    explicit SdlInput(Input& input);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Any SDL event; the ones that are not input are ignored.
    void handleEvent(const SDL_Event& e);
    // Once a display frame, before its events: brings the held axes up to date.
    void beginFrame();
    // Locks the pointer to the window (relative mouse mode) or frees it, and shows or hides it,
    // as Input::cursorLocked / cursorVisible say. Only calls SDL when the wish changes.
    void applyCursor(SDL_Window* window);

    // Look speed of a fully tilted right stick, in "Mouse X" units per game frame.
    static constexpr float kStickLook = 3.0f;
    static constexpr float kMousePerPixel = 0.1f;

private:
    struct Pad {
        SDL_GameController* handle = nullptr;  // null for one we only hear about (tests)
        float axes[SDL_CONTROLLER_AXIS_MAX] = {};
        std::set<int> buttons;
        bool leftTrigger = false, rightTrigger = false;
    };
    void holdKey(const std::string& name, bool down);
    void holdButton(const std::string& name, bool down);
    void padButton(Pad& pad, int button, bool down);
    void padTrigger(Pad& pad, bool right, float value);
    void dropPad(SDL_JoystickID id);
    void releaseKeyboard();
    void syncAxes();
    void setAxis(const std::string& name, float value);

    Input& input_;
    bool controllersUp_ = false;
    std::set<SDL_Scancode> keysDown_;
    std::map<SDL_JoystickID, Pad> pads_;
    // How many physical sources hold each name (a key and a pad can both hold "LeftShift").
    std::unordered_map<std::string, int> keyHolds_, buttonHolds_;
    std::unordered_map<std::string, float> written_;  // last value this source set per axis
    int lockedApplied_ = -1, visibleApplied_ = -1;    // -1: never applied
};

// The name eng::Input uses for a key ("" for keys the game has no name for).
std::string keyName(SDL_Scancode code);

}  // namespace eng
