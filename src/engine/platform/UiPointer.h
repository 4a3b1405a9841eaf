// Routes pointer and touch input to the UI: each pointer (the mouse, every finger) presses the
// top reachable widget under it and keeps it until released — buttons and toggles click on a
// release over them, sliders follow the drag, text inputs take focus, and `PointerEvents`
// hear down, up, click and drag. Keyboard entry goes to the focused text input.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Life.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Scene;
class SceneObject;
class TextInput;
class Font;

class UiPointer {
public:
    // `font` places the caret where a text input is clicked (optional).
    explicit UiPointer(Scene& scene, Font* font = nullptr) : scene_(scene), font_(font) {}

    // The window's size in pixels, for the canvases' placement (as drawing uses it).
    void setWindowSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    static constexpr std::int64_t kMouse = -1;
    // Positions in window pixels. `down` returns true when the UI took the press.
    bool down(std::int64_t pointer, glm::vec2 px);
    void move(std::int64_t pointer, glm::vec2 px);
    void up(std::int64_t pointer, glm::vec2 px);
    // The mouse without a button: hover looks only.
    void hover(glm::vec2 px);
    // Forget every pointer (focus lost, window left); presses end without a click.
    void cancelAll();
    int activePointers() const { return static_cast<int>(pointers_.size()); }

    // The element a press at `px` would reach (nullptr: none, the world gets it).
    SceneObject* hitTest(glm::vec2 px) const;

    // Keyboard for the focused text input.
    TextInput* focused();
    void typeText(const std::string& text);
    enum class Key { Backspace, Delete, Left, Right, Home, End, Return, Escape };
    void key(Key k);
    void unfocus();

    // One recorded or live event, the window's size first; the observer (a recording) hears it.
    // Down: true when the UI took the press.
    bool apply(const UiInput& in);
    void setObserver(std::function<void(const UiInput&)> observer) { observer_ = std::move(observer); }

    // Dragged this far (canvas units) a press becomes a drag.
    static constexpr float kDragThreshold = 6.0f;

private:
    struct Pointer {
        Ref<SceneObject> target;  // the handling widget's object
        glm::vec2 downAt{0.0f};   // canvas units
        bool dragging = false;
    };
    SceneObject* handlerOf(SceneObject* hit) const;
    glm::vec2 toUnits(const SceneObject& obj, glm::vec2 px) const;
    UiRect rectOf(const SceneObject& obj) const;
    void focus(TextInput* input, glm::vec2 units);
    void press(Pointer& p, SceneObject& target, glm::vec2 units);

    Scene& scene_;
    Font* font_;
    std::function<void(const UiInput&)> observer_;
    int width_ = 1280, height_ = 720;
    std::map<std::int64_t, Pointer> pointers_;
    Ref<TextInput> focused_;
    Ref<SceneObject> hovered_;
};

}  // namespace eng
