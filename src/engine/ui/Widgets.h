// The retained UI widgets: state and events only. The window draws them and routes pointer
// events to them; game code and tests read and write the same fields.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/Event.h"

namespace eng {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A piece of text in one colour, from rich text.
struct TextRun {
    std::string text;
    glm::vec4 color;
    bool bold = false;
};
// Splits "<#RRGGBB>red</color> plain <b>bold</b>" into runs; unknown tags stay as text.
std::vector<TextRun> parseRichText(const std::string& text, const glm::vec4& baseColor);
// The text without its tags.
std::string stripRichText(const std::string& text);
// "#RRGGBB" or "#RRGGBBAA" (or without "#") into a colour; false when malformed.
bool parseHexColor(const std::string& hex, glm::vec4& out);

class Text final : public Component {
    ENG_COMPONENT(Text)
public:
    std::string text;
    glm::vec4 color{1.0f};
    float fontSize = 24.0f;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool richText = true;
    bool wrap = true;
    bool shrinkToFit = false;  // one line (no wrap) too wide for its box is drawn smaller, down to half size
    void describe(Fields& f) override;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image final : public Component {
    ENG_COMPONENT(Image)
public:
    std::string sprite;  // picture name in the window's atlas; empty: a plain rectangle
    glm::vec4 color{1.0f};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;
    float cornerRadius = 0.0f;  // drawing hint, canvas units
    bool raycastTarget = true;
    void setFill(float amount);
    void describe(Fields& f) override;
};

class Button final : public Component {
    ENG_COMPONENT(Button)
public:
    bool interactable = true;
    Event<> onClick;
    bool pressed = false;  // held under the pointer (drawing)
    bool hovered = false;
    // Presses the button as a click would: false when hidden or not interactable.
    bool click();
    void describe(Fields& f) override;
};

class Slider final : public Component {
    ENG_COMPONENT(Slider)
public:
    Event<float> onValueChanged;
    bool interactable = true;
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    float value() const { return value_; }
    void setValue(float v);  // clamped; listeners hear a real change
    void setValueWithoutNotify(float v);
    float normalized() const;
    void describe(Fields& f) override;

private:
    float clampValue(float v) const;
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

class ToggleGroup;

class Toggle final : public Component {
    ENG_COMPONENT(Toggle)
public:
    Event<bool> onValueChanged;
    bool interactable = true;
    Ref<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool click();  // flips, as the pointer would
    void onCreate() override;
    void describe(Fields& f) override;

private:
    bool isOn_ = false;
};

class ToggleGroup final : public Component {
    ENG_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;
    // Called by a member turned on: the others go off.
    void notifyOn(Toggle& on);
    std::vector<Toggle*> members() const;
    void describe(Fields& f) override;
};

class TextInput final : public Component {
    ENG_COMPONENT(TextInput)
public:
    Event<const std::string&> onValueChanged;  // also when code sets the text
    Event<const std::string&> onEndEdit;
    bool interactable = true;
    int characterLimit = 0;  // 0: none
    std::string placeholder;
    bool focused = false;
    int caret = 0;  // byte offset into the text

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    // Keyboard entry at the caret (UTF-8); backspace removes one code point.
    void typeText(const std::string& t);
    void backspace();
    void submit();
    void describe(Fields& f) override;

private:
    std::string text_;
};

// Fades a whole UI subtree; when not interactable its buttons ignore the pointer.
class CanvasGroup final : public Component {
    ENG_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    void describe(Fields& f) override;
};

// Pointer events for any element (drag handles, look areas, joysticks).
class PointerEvents final : public Component {
    ENG_COMPONENT(PointerEvents)
public:
    Event<glm::vec2> onDown;
    Event<glm::vec2> onUp;
    Event<glm::vec2> onClick;
    Event<glm::vec2> onBeginDrag;
    Event<glm::vec2> onDrag;  // pointer position in canvas units
    Event<glm::vec2> onEndDrag;
    bool dragging = false;
    void describe(Fields& f) override;
};

// Alpha of the element after every fading group above it.
float effectiveAlpha(const SceneObject& obj);
// The pointer may reach this element: active, and every group above is interactable.
bool reachable(const SceneObject& obj);

}  // namespace eng
