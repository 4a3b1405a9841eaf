// Logical input by name: axes ("Vertical", "Mouse X", ...), buttons ("Jump", "Interact", ...)
// and keys. Sources (keyboard and mouse, the on-screen kit, a game controller, the script
// driver) feed it before a frame; components read it in the frame.
// Key names: letters "A".."Z", the top-row digits "Alpha0".."Alpha9", "F1".."F12", "Escape",
// "Space", "Return", "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl",
// "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow".
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace eng {

// What the desktop keyboard drives besides its keys: W/S and the up/down arrows walk
// ("Vertical"), D/A and right/left strafe ("Horizontal"), Space jumps ("Jump"). The window's
// keyboard and the script driver's held keys both follow this one table.
struct KeyAxis {
    const char* key;
    const char* axis;
    float sign;
};
std::span<const KeyAxis> keyboardAxes();
// The logical button a key also holds, or nullptr.
const char* keyboardButton(std::string_view key);

class Input {
public:
    // Reading, during a frame
    float axis(std::string_view name) const;
    bool button(std::string_view name) const { return state(buttons_, name).held; }
    bool buttonDown(std::string_view name) const { return state(buttons_, name).down; }
    bool buttonUp(std::string_view name) const { return state(buttons_, name).up; }
    bool key(std::string_view name) const { return state(keys_, name).held; }
    bool keyDown(std::string_view name) const { return state(keys_, name).down; }
    bool keyUp(std::string_view name) const { return state(keys_, name).up; }

    // Feeding, between frames
    void setAxis(const std::string& name, float value) { axes_[name] = value; }
    void addAxisDelta(const std::string& name, float delta) { deltas_[name] += delta; }  // one frame only
    void setButton(const std::string& name, bool held) { set(buttons_, name, held); }
    void pressButton(const std::string& name) { press(buttons_, name); }  // down for one frame
    void setKey(const std::string& name, bool held) { set(keys_, name, held); }
    void pressKey(const std::string& name) { press(keys_, name); }
    void releaseAll();

    // Called by the scene after each frame: edges are cleared, one-frame presses released.
    void endFrame();

    // Everything a frame reads, as a recording keeps it: put back, the frame sees the same input.
    struct Press {
        bool held = false, down = false, up = false, releaseNext = false;
        bool operator==(const Press&) const = default;
    };
    struct Snapshot {
        std::map<std::string, float> axes, deltas;
        std::map<std::string, Press> buttons, keys;
        glm::vec2 pointer{0.0f};
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& s);

    // Cursor, as the game wants it; the window applies it.
    bool cursorLocked = false;
    bool cursorVisible = true;
    glm::vec2 pointer{0.0f};  // pixels from the top left

private:
    struct State {
        bool held = false;
        bool down = false;
        bool up = false;
        bool releaseNext = false;
    };
    using Map = std::unordered_map<std::string, State>;
    static const State& state(const Map& m, std::string_view name);
    static void set(Map& m, const std::string& name, bool held);
    static void press(Map& m, const std::string& name);

    std::unordered_map<std::string, float> axes_;
    std::unordered_map<std::string, float> deltas_;
    Map buttons_;
    Map keys_;
};

}  // namespace eng
