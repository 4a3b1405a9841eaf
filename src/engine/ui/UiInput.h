// One thing the window's pointer, fingers or keyboard did to the UI, in window pixels: what a
// recording keeps so that a replay presses, drags and types exactly as the player did.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace eng {

struct UiInput {
    enum class Kind : char { Down = 'd', Move = 'm', Up = 'u', Hover = 'h', Text = 't', Key = 'k', Cancel = 'c' };
    Kind kind = Kind::Down;
    std::int64_t pointer = -1;  // the mouse (-1) or a finger's id
    glm::vec2 px{0.0f};
    int width = 0, height = 0;  // the window's size then, which places the canvases
    int key = 0;                // Key: the editing key's number (UiPointer::Key)
    std::string text;           // Text: what was typed
    bool operator==(const UiInput&) const = default;
};

}  // namespace eng
