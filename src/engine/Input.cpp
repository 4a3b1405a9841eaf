/*
 * Holds named input between the sources that feed it and the frame that reads it. Buttons and keys
 * share one kind of state: set() and press() raise edges as they change held, and endFrame() drops
 * those edges once the frame has read them. An axis is a standing value plus a delta that lasts
 * one frame. A snapshot copies this state out, and restore() puts it back.
 */
#include "engine/Input.h"

namespace eng {

namespace {
constexpr KeyAxis kKeyAxes[] = {
    {"W", "Vertical", 1.0f},   {"UpArrow", "Vertical", 1.0f},      {"S", "Vertical", -1.0f}, {"DownArrow", "Vertical", -1.0f},
    {"D", "Horizontal", 1.0f}, {"RightArrow", "Horizontal", 1.0f}, {"A", "Horizontal", -1.0f}, {"LeftArrow", "Horizontal", -1.0f},
};
}  // namespace

std::span<const KeyAxis> keyboardAxes() { return kKeyAxes; }

const char* keyboardButton(std::string_view key) { return key == "Space" ? "Jump" : nullptr; }

// A standing 0.5 with a delta of 0.25 reads as 0.75; a name that was not fed reads as 0.
float Input::axis(std::string_view name) const {
    float v = 0.0f;
    std::string key(name);
    if (auto it = axes_.find(key); it != axes_.end()) v += it->second;
    if (auto it = deltas_.find(key); it != deltas_.end()) v += it->second;
    return v;
}

const Input::State& Input::state(const Map& m, std::string_view name) {
    // One shared idle state answers for unknown names, so a lookup adds no entry to the map.
    static const State none;
    auto it = m.find(std::string(name));
    return it == m.end() ? none : it->second;
}

void Input::set(Map& m, const std::string& name, bool held) {
    State& s = m[name];
    // Edges come from a change only, so repeating the same held value raises nothing new. A press
    // and a release between two frames leave both down and up set.
    if (held && !s.held) s.down = true;
    if (!held && s.held) s.up = true;
    s.held = held;
    s.releaseNext = false;
}

void Input::press(Map& m, const std::string& name) {
    State& s = m[name];
    if (!s.held) s.down = true;
    s.held = true;
    s.releaseNext = true;
}

void Input::releaseAll() {
    for (auto* m : {&buttons_, &keys_})
        for (auto& [name, s] : *m)
            if (s.held) {
                s.held = false;
                s.up = true;
                s.releaseNext = false;
            }
    axes_.clear();
    deltas_.clear();
}

void Input::endFrame() {
    deltas_.clear();
    for (auto* m : {&buttons_, &keys_})
        for (auto& [name, s] : *m) {
            // The old edges go first, so that the up raised below outlives this call.
            s.down = false;
            s.up = false;
            if (s.releaseNext) {
                s.held = false;
                s.up = true;  // seen as released in the next frame
                s.releaseNext = false;
            }
        }
}

Input::Snapshot Input::snapshot() const {
    Snapshot s;
    // Names a frame only looked up (never fed) hold nothing and are left out.
    for (const auto& [name, v] : axes_) s.axes[name] = v;
    for (const auto& [name, v] : deltas_) s.deltas[name] = v;
    auto copy = [](const Map& from, std::map<std::string, Press>& to) {
        for (const auto& [name, st] : from)
            if (st.held || st.down || st.up || st.releaseNext) to[name] = Press{st.held, st.down, st.up, st.releaseNext};
    };
    copy(buttons_, s.buttons);
    copy(keys_, s.keys);
    s.pointer = pointer;
    return s;
}

void Input::restore(const Snapshot& s) {
    axes_.clear();
    deltas_.clear();
    for (const auto& [name, v] : s.axes) axes_[name] = v;
    for (const auto& [name, v] : s.deltas) deltas_[name] = v;
    auto copy = [](const std::map<std::string, Press>& from, Map& to) {
        // Cleared first, or a name absent from the snapshot would stay held.
        to.clear();
        for (const auto& [name, p] : from) to[name] = State{p.held, p.down, p.up, p.releaseNext};
    };
    copy(s.buttons, buttons_);
    copy(s.keys, keys_);
    pointer = s.pointer;
}

}  // namespace eng
