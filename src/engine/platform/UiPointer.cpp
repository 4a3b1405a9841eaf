/*
 * Turns input events into widget state and callbacks. A press is hit-tested, resolved to the
 * object that handles it and stored under its pointer id; later moves and releases go to that
 * stored target without a new hit test. Positions arrive in window pixels and are converted to the
 * target's canvas units, so the window size must be set before they are handled. Callbacks may
 * destroy objects, which is why targets are held as `Ref` and checked again between calls.
 * Pressing a text input also sets the focus that typing and edit keys use.
 */
#include "engine/platform/UiPointer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/platform/Font.h"
#include "engine/platform/UiDraw.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/Widgets.h"

namespace eng {

namespace {
// Gives nullptr both for a missing component and for a disabled one, so callers need a single
// test.
template <class T>
T* enabledOn(const SceneObject& o) {
    T* c = o.get<T>();
    return c && c->enabled() ? c : nullptr;
}

// Text-input metrics, as the painter lays the field out (canvas units).
constexpr float kFieldPad = 10.0f;
// 60% of the field's height, capped at 24: a height of 30 gives 18, and from 40 up it stays 24.
// Must match the painter, or clicks land on the wrong character.
float fieldFontSize(const UiRect& r) { return std::min(24.0f, r.h * 0.6f); }

// The knob's centre travels from half a height inside the left edge to half a height inside the
// right. With r.x 100, w 220 and h 20 the span is 200, so x = 160 gives t = 0.25, or 2.5 on a 0 to
// 10 slider. A rectangle no wider than its height has no span and yields the minimum.
void setSlider(Slider& s, const UiRect& r, float x) {
    const float knob = r.h * 0.5f, span = r.w - 2 * knob;
    const float t = span > 0 ? std::clamp((x - r.x - knob) / span, 0.0f, 1.0f) : 0.0f;
    s.setValue(s.minValue() + t * (s.maxValue() - s.minValue()));
}
}  // namespace

bool UiPointer::apply(const UiInput& in) {
    // The observer hears the event before it changes anything, whether or not a widget takes it.
    if (observer_) observer_(in);
    if (in.width > 0 && in.height > 0) setWindowSize(in.width, in.height);
    switch (in.kind) {
        case UiInput::Kind::Down: return down(in.pointer, in.px);
        case UiInput::Kind::Move: move(in.pointer, in.px); break;
        case UiInput::Kind::Up: up(in.pointer, in.px); break;
        case UiInput::Kind::Hover: hover(in.px); break;
        case UiInput::Kind::Text: typeText(in.text); break;
        case UiInput::Kind::Key:
            // The key travels as a plain int, so it is range-checked before the cast; `Escape` is
            // the last enumerator and must stay so.
            if (in.key >= 0 && in.key <= static_cast<int>(Key::Escape)) key(static_cast<Key>(in.key));
            break;
        case UiInput::Kind::Cancel: cancelAll(); break;
    }
    return true;
}

UiRect UiPointer::rectOf(const SceneObject& obj) const { return elementRect(obj); }

glm::vec2 UiPointer::toUnits(const SceneObject& obj, glm::vec2 px) const {
    // An object without a canvas has no scale to undo, so its pixels pass through unchanged.
    Canvas* c = canvasOf(obj);
    if (!c) return px;
    return fitCanvas(*c, width_, height_).toUnits(px);
}

SceneObject* UiPointer::hitTest(glm::vec2 px) const { return uiHitTest(scene_, px, width_, height_); }

SceneObject* UiPointer::handlerOf(SceneObject* hit) const { return uiHandlerOf(hit); }

void UiPointer::press(Pointer& p, SceneObject& target, glm::vec2 u) {
    p.target = &target;
    // Stored before any callback runs: `move` measures the drag distance from here and `cancelAll`
    // reports it as the release position.
    p.downAt = u;
    if (auto* b = enabledOn<Button>(target); b && b->interactable) b->pressed = true;
    if (auto* s = enabledOn<Slider>(target); s && s->interactable) setSlider(*s, rectOf(target), u.x);
    if (auto* t = enabledOn<TextInput>(target); t && t->interactable) focus(t, u);
    if (auto* e = enabledOn<PointerEvents>(target)) e->onDown.invoke(u);
}

bool UiPointer::down(std::int64_t id, glm::vec2 px) {
    SceneObject* hit = hitTest(px);
    SceneObject* target = handlerOf(hit);
    // Runs before the early return, so a press on the empty world ends editing too. A press on the
    // focused field itself keeps the focus and only moves the caret.
    if (focused_ && (!target || target->get<TextInput>() != focused_.get())) unfocus();
    if (!hit) return false;
    if (target && reachable(*target)) {
        Pointer& p = pointers_[id];
        // Clears what an earlier press with the same id may have left, such as its drag flag.
        p = Pointer{};
        press(p, *target, toUnits(*target, px));
    }
    return true;  // a blocked widget still keeps the press from the world
}

void UiPointer::move(std::int64_t id, glm::vec2 px) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    SceneObject* target = p.target.get();
    if (!target || !target->activeInHierarchy()) return;
    const glm::vec2 u = toUnits(*target, px);
    const bool over = rectOf(*target).contains(u);
    // Sliding off the button shows it released and sliding back presses it again, as the click
    // depends on where the release happens.
    if (auto* b = enabledOn<Button>(*target); b) b->pressed = over && b->interactable;
    if (auto* s = enabledOn<Slider>(*target); s && s->interactable) setSlider(*s, rectOf(*target), u.x);
    if (auto* e = enabledOn<PointerEvents>(*target)) {
        // From (10, 10) a move to (13, 14) is 5 units and no drag yet; (16, 10) is 6 and starts
        // one. Once set, the flag stays for the rest of the press, even if the pointer returns.
        if (!p.dragging && glm::distance(u, p.downAt) >= kDragThreshold) {
            p.dragging = true;
            e->dragging = true;
            e->onBeginDrag.invoke(u);
        }
        // Checked again because the begin-drag handler may have destroyed the target. The move
        // that starts a drag also sends its first `onDrag`.
        if (p.dragging && p.target) e->onDrag.invoke(u);
    }
}

void UiPointer::up(std::int64_t id, glm::vec2 px) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any callback, so a handler that touches the pointers cannot
    // invalidate this one.
    const Pointer p = it->second;
    pointers_.erase(it);
    SceneObject* target = p.target.get();
    if (!target) return;
    const glm::vec2 u = toUnits(*target, px);
    const bool over = target->activeInHierarchy() && rectOf(*target).contains(u);
    if (auto* b = enabledOn<Button>(*target)) {
        b->pressed = false;
        if (over) b->click();
    }
    if (!p.target) return;  // the click may have destroyed it
    if (auto* t = enabledOn<Toggle>(*target); t && over) t->click();
    if (!p.target) return;
    if (auto* e = enabledOn<PointerEvents>(*target)) {
        e->onUp.invoke(u);
        // `PointerEvents` gets an end of drag or a click for one press, not both; the drag ends
        // even when released off the widget.
        if (p.dragging) {
            e->dragging = false;
            if (p.target) e->onEndDrag.invoke(u);
        } else if (over && p.target) {
            e->onClick.invoke(u);
        }
    }
}

void UiPointer::hover(glm::vec2 px) {
    SceneObject* target = handlerOf(hitTest(px));
    // Nothing changes while the same widget stays under the mouse, so flags are written only on a
    // crossing.
    if (hovered_.get() == target) return;
    if (SceneObject* old = hovered_.get())
        if (auto* b = old->get<Button>()) b->hovered = false;
    hovered_ = target;
    if (target)
        if (auto* b = target->get<Button>()) b->hovered = true;
}

void UiPointer::cancelAll() {
    // The map is emptied before the callbacks run, so they see no active pointers and cannot
    // disturb the loop.
    auto all = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, p] : all) {
        SceneObject* target = p.target.get();
        if (!target) continue;
        // Plain `get` rather than `enabledOn`, so a widget disabled during the press is let go as
        // well.
        if (auto* b = target->get<Button>()) b->pressed = false;
        if (auto* e = target->get<PointerEvents>()) {
            // A held joystick must let go, or it keeps walking.
            e->onUp.invoke(p.downAt);
            if (p.dragging && p.target) {
                e->dragging = false;
                e->onEndDrag.invoke(p.downAt);
            }
        }
    }
    if (SceneObject* old = hovered_.get())
        if (auto* b = old->get<Button>()) b->hovered = false;
    hovered_ = nullptr;
}

void UiPointer::focus(TextInput* input, glm::vec2 u) {
    if (focused_.get() != input) {
        unfocus();
        focused_ = input;
        input->focused = true;
    }
    if (font_ && font_->loaded()) {
        const UiRect r = rectOf(input->object());
        const float size = fieldFontSize(r), innerW = std::max(r.w - 2 * kFieldPad, 0.0f);
        const float caretX = font_->advanceTo(input->text(), size, static_cast<std::size_t>(std::max(input->caret, 0)));
        // Long text is shifted left to keep the old caret visible, so the click must add that
        // shift. With 200 units of room and the caret at 260 the scroll is 60, and a click 50 past
        // the padding means 110 into the text. It uses the caret from before this click, so it is
        // computed before the assignment.
        const float scroll = std::max(0.0f, caretX - innerW);
        input->caret = static_cast<int>(font_->offsetAt(input->text(), size, u.x - (r.x + kFieldPad) + scroll));
    } else {
        input->caret = static_cast<int>(input->text().size());
    }
}

// Reconciles `focused_` with the widgets' own flags: a field that was hidden or let go is dropped
// without a submit, then a field the game flagged itself is adopted.
TextInput* UiPointer::focused() {
    if (TextInput* t = focused_.get()) {
        if (t->focused && t->isActiveAndEnabled()) return t;
        t->focused = false;  // hidden or let go by the game: editing ends
        focused_ = nullptr;
    }
    // The game may focus a field itself (a name prompt as it opens).
    for (TextInput* t : scene_.findObjectsOfType<TextInput>())
        if (t->focused && t->enabled()) {
            focused_ = t;
            t->caret = static_cast<int>(t->text().size());
            return t;
        }
    return nullptr;
}

void UiPointer::unfocus() {
    TextInput* t = focused_.get();
    // Cleared before `submit`, so a submit handler finds no focused field and can focus another
    // one.
    focused_ = nullptr;
    if (!t) return;
    t->focused = false;
    t->submit();
}

void UiPointer::typeText(const std::string& text) {
    if (TextInput* t = focused()) t->typeText(text);
}

void UiPointer::key(Key k) {
    TextInput* t = focused();
    if (!t) return;
    // Caret positions are byte offsets into this UTF-8 text, so steps must land on the start of a
    // character.
    const std::string& s = t->text();
    // Steps back over continuation bytes (10xxxxxx): in "aé", bytes 61 C3 A9, the caret goes from
    // 3 past A9 to 1.
    auto prev = [&](int at) {
        if (at <= 0) return 0;
        --at;
        while (at > 0 && (static_cast<unsigned char>(s[static_cast<std::size_t>(at)]) & 0xC0) == 0x80) --at;
        return at;
    };
    auto next = [&](int at) {
        std::size_t i = static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(s.size())));
        if (i < s.size()) decodeUtf8(s, i);
        return static_cast<int>(i);
    };
    switch (k) {
        case Key::Backspace: t->backspace(); break;
        case Key::Delete: {
            if (!t->interactable) break;
            // At the end of the text `next` returns `at` itself, so nothing is erased.
            const int at = std::clamp(t->caret, 0, static_cast<int>(s.size())), end = next(at);
            if (end > at) {
                std::string n = s;
                n.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(end - at));
                t->setText(n);
                // Set after `setText`, so the caret stays at the deletion point whatever that call
                // does to it.
                t->caret = at;
            }
            break;
        }
        case Key::Left: t->caret = prev(std::clamp(t->caret, 0, static_cast<int>(s.size()))); break;
        case Key::Right: t->caret = next(t->caret); break;
        case Key::Home: t->caret = 0; break;
        case Key::End: t->caret = static_cast<int>(s.size()); break;
        case Key::Return:
        // Both keys end editing through `unfocus`, so Escape submits the text just as Return does.
        case Key::Escape: unfocus(); break;
    }
}

}  // namespace eng
