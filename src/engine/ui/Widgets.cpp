/*
 * Holds the state rules of the widgets: rich text parsing, clamped sliders, exclusive toggles and
 * UTF-8 text entry. Setters store the new state before they invoke the change event, so listeners
 * read current values, and they stay quiet when nothing changed. Clicks on buttons and toggles
 * pass through reachable(), which checks the active state and the canvas groups above. The
 * WithoutNotify setters skip events and, for toggles, the group as well.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"

namespace eng {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Writes to out only on success, so a failed parse leaves the caller's colour as it was.
bool parseHexColor(const std::string& hexIn, glm::vec4& out) {
    std::string hex = hexIn;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha starts at 1 and stays there for six digits; each pair maps to 0..1, so "80" becomes
    // 128 / 255, about 0.5.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Walks the text once, gathering characters in current under the active style. Colours form a
// stack and bold is a depth count, so nested tags return to the enclosing style when closed.
std::vector<TextRun> parseRichText(const std::string& text, const glm::vec4& baseColor) {
    std::vector<TextRun> runs;
    std::vector<glm::vec4> colors{baseColor};
    int boldDepth = 0;
    std::string current;
    // Must run before a tag changes the style, because the gathered text belongs to the old one.
    // Skipping empty text means adjacent tags produce no empty runs.
    auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({current, colors.back(), boldDepth > 0});
        current.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                glm::vec4 c;
                bool known = true;
                if (tag == "/color") {
                    flush();
                    // The base colour at the bottom stays, so a surplus closing tag is swallowed
                    // without emptying the stack that flush() reads.
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    boldDepth = std::max(0, boldDepth - 1);
                } else if (tag.rfind("color=", 0) == 0 && parseHexColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (!tag.empty() && tag[0] == '#' && parseHexColor(tag, c)) {
                    flush();
                    colors.push_back(c);
                } else {
                    // Only the "<" is then taken as text and scanning resumes right after it, so
                    // in "<x<b>" the "<x" is kept and the "<b>" still works.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

std::string stripRichText(const std::string& text) {
    std::string out;
    for (auto& r : parseRichText(text, glm::vec4(1.0f))) out += r.text;
    return out;
}

void Text::describe(Fields& f) {
    f.value("text", text);
    f.value("color", color);
    f.value("fontSize", fontSize);
    f.prop<std::string>("plain", [this] { return stripRichText(text); });
}

void Image::setFill(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::describe(Fields& f) {
    f.value("sprite", sprite);
    f.value("color", color);
    // Values set through this property are clamped to 0..1 by setFill(); code writing the field
    // directly is not.
    f.prop<float>("fillAmount", [this] { return fillAmount; }, [this](float v) { setFill(v); });
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled() || !reachable(object())) return false;
    onClick.invoke();
    return true;
}

void Button::describe(Fields& f) {
    f.value("interactable", interactable);
    // A click the button does not take prints "ignored".
    f.op("click", "", [this](const Args&) { return click() ? std::string() : std::string("ignored"); });
}

void Slider::setRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Fits the current value to the new range, and listeners are told if that moves it.
    setValue(value_);
}

float Slider::clampValue(float v) const {
    // NaN is outside every range: it goes to the bottom end rather than through the clamp.
    v = std::isnan(v) ? min_ : std::clamp(v, min_, max_);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float c = clampValue(v);
    // Compares after clamping, so pushing further against an end of the range raises no event.
    if (c == value_) return;
    value_ = c;
    onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) { value_ = clampValue(v); }

// A range of zero width reads as 0 instead of dividing by zero.
float Slider::normalized() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::describe(Fields& f) {
    // The range first: data applied in this order must not clamp the value to the old range.
    // Moving one end past the other pushes the other along instead of swapping them.
    f.prop<float>("minValue", [this] { return min_; }, [this](float v) { setRange(v, std::max(v, max_)); });
    // Setting minValue to 5 on a range of 0..1 gives 5..5, and a maxValue of 10 then gives 5..10.
    f.prop<float>("maxValue", [this] { return max_; }, [this](float v) { setRange(std::min(min_, v), v); });
    f.prop<float>("value", [this] { return value_; }, [this](float v) { setValue(v); });
    f.value("interactable", interactable);
}

void Toggle::onCreate() {
    // A toggle may have been switched on without notice before this point, when its group was not
    // told; the other members go off now.
    if (isOn_ && group) group->notifyOn(*this);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    if (!on && group && !group->allowSwitchOff) return;  // a group keeps one member on
    isOn_ = on;
    // The others go off first, so their listeners run before this toggle's own, and by then the
    // group has settled.
    if (on && group) group->notifyOn(*this);
    onValueChanged.invoke(isOn_);
}

bool Toggle::click() {
    if (!interactable || !isActiveAndEnabled() || !reachable(object())) return false;
    // The group may refuse to switch its member off; the click still counts as taken and returns
    // true.
    setIsOn(!isOn_);
    return true;
}

void Toggle::describe(Fields& f) {
    f.prop<bool>("isOn", [this] { return isOn_; }, [this](bool v) { setIsOn(v); });
    f.value("interactable", interactable);
    f.value("group", group);
    // A click the toggle does not take prints "ignored".
    f.op("click", "", [this](const Args&) { return click() ? std::string() : std::string("ignored"); });
}

// Searches the scene on each call, so toggles join or leave a group just by changing their group
// field.
std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> out;
    for (Toggle* t : scene().findObjectsOfType<Toggle>(true))
        if (t->group.get() == this) out.push_back(t);
    return out;
}

void ToggleGroup::notifyOn(Toggle& on) {
    for (Toggle* t : members())
        if (t != &on && t->isOn()) {
            // setIsOn(false) would be refused by a group that does not allow switching off, so the
            // state is set directly and the event raised by hand.
            t->setIsOnWithoutNotify(false);
            t->onValueChanged.invoke(false);
        }
}

void ToggleGroup::describe(Fields& f) { f.value("allowSwitchOff", allowSwitchOff); }

// The limit counts code points, not bytes: a limit of 2 cuts "aéb" after three bytes. Unlike
// typeText(), this also works when the field is not interactable.
void TextInput::setText(const std::string& t) {
    std::string next = t;
    if (characterLimit > 0) {
        // Cut at a code point boundary.
        std::size_t count = 0, i = 0;
        for (; i < next.size(); ++count) {
            if (static_cast<int>(count) == characterLimit) break;
            unsigned char c = static_cast<unsigned char>(next[i]);
            // The lead byte gives the length of the sequence. A sequence broken off at the end can
            // carry i past the text, hence the min() below.
            i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        }
        next = next.substr(0, std::min(i, next.size()));
    }
    const bool changed = next != text_;
    text_ = next;
    // The caret is only pulled back when it lies past the end, and this happens before listeners
    // run.
    caret = std::min<int>(caret, static_cast<int>(text_.size()));
    if (changed) onValueChanged.invoke(text_);
}

void TextInput::typeText(const std::string& t) {
    if (!interactable) return;
    std::string next = text_;
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(caret, 0)), next.size());
    next.insert(at, t);
    const std::size_t before = text_.size();
    setText(next);
    // The caret advances by the growth in bytes: typing "xyz" at 2 in "abcd" grows the text by 3
    // and puts it at 5. The inner min() keeps the unsigned subtraction from wrapping if the text
    // ended up shorter.
    caret = std::min<int>(static_cast<int>(at + (text_.size() - std::min(before, text_.size()))),
                          static_cast<int>(text_.size()));
}

void TextInput::backspace() {
    if (!interactable || caret <= 0 || text_.empty()) return;
    std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(caret), text_.size());
    // Steps back over continuation bytes to the start of the character: in "aé" with the caret at
    // 3, start goes from 2 to 1 and both bytes of "é" are erased.
    std::size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80) --start;
    std::string next = text_;
    next.erase(start, at - start);
    // Set before setText(), so that listeners see the caret already at its new place.
    caret = static_cast<int>(start);
    setText(next);
}

void TextInput::submit() { onEndEdit.invoke(text_); }

void TextInput::describe(Fields& f) {
    f.prop<std::string>("text", [this] { return text_; }, [this](std::string v) { setText(v); });
    f.value("interactable", interactable);
    f.value("focused", focused);
    f.op("submit", this, &TextInput::submit);
}

void CanvasGroup::describe(Fields& f) {
    f.value("alpha", alpha);
    f.value("interactable", interactable);
    f.value("blocksRaycasts", blocksRaycasts);
}

void PointerEvents::describe(Fields& f) { f.value("dragging", dragging); }

// Multiplies the alphas from the element itself upwards: two nested groups at 0.5 give 0.25.
float effectiveAlpha(const SceneObject& obj) {
    float a = 1.0f;
    // A switched-off group fades nothing, as it blocks nothing in reachable().
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (auto* g = o->get<CanvasGroup>(); g && g->enabled()) a *= g->alpha;
    return a;
}

// A group on the element itself counts too, and either flag being off is enough to block it.
bool reachable(const SceneObject& obj) {
    if (!obj.activeInHierarchy()) return false;
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (auto* g = o->get<CanvasGroup>(); g && g->isActiveAndEnabled() && (!g->interactable || !g->blocksRaycasts))
            return false;
    return true;
}

}  // namespace eng
