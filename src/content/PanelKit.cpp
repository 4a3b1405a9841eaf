/*
 * Small builders that join a node, its place and a widget in one call, so the panels share one
 * look. box and label are the base; key puts a label in a box and adds a button, pressKey reworks
 * a key so it can shrink, and card and the badges are made from the same pieces. Positions are
 * offsets from an anchor given as a fraction of the parent, with y growing downwards. The builders
 * return references or pointers to what they made and keep no state of their own.
 */
#include "content/PanelKit.h"

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/menu/AnimasiButotn.h"

namespace lapak::panelkit {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;

namespace {
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kSolid{kPanel.r, kPanel.g, kPanel.b, 1.0f};
}  // namespace

eng::Image& box(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, glm::vec4 color, float radius, glm::vec2 pivot) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, pivot);
    return hudkit::image(o, color, radius);
}

eng::Text& label(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor,
                 glm::vec2 pos, glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color, bool bold,
                 glm::vec2 pivot, eng::TextAlign align) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, pivot);
    return hudkit::text(o, text, fontSize, align, color, bold);
}

Key key(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
        glm::vec2 size, glm::vec4 color, const std::string& text, float fontSize, AudioManager* audio) {
    auto& img = box(scene, name, parent, anchor, pos, size, color, kRadius, anchor);
    // The button gets its presses through this image, so it has to be a pointer target.
    img.raycastTarget = true;
    // Made with no size, then stretched to the key less 6 on each side, so the label follows the
    // key's size.
    auto& t = label(scene, "Text", img.object(), kTopLeft, {}, {}, text, fontSize, kInk, true, kTopLeft);
    rectOf(t.object()).stretch(6.0f);
    auto& b = img.object().add<eng::Button>();
    // The handler outlives this call and tests the Ref at each click; a key built with null audio
    // just stays silent.
    eng::Ref<AudioManager> sound = audio;
    b.onClick.add([sound] {
        if (sound) sound->PlayFx("button");
    });
    return {&b, &t};
}

eng::Button& pressKey(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                      glm::vec2 size, glm::vec4 color, const std::string& text, float fontSize, AudioManager* audio) {
    // Null audio here on purpose: AnimasiButotn below gets the sound, and passing it to both would
    // play the click twice.
    Key k = key(scene, name, parent, anchor, pos, size, color, text, fontSize, nullptr);
    eng::RectTransform& r = rectOf(k.button->object());
    r.pivot = {0.5f, 0.5f};
    // Moving the pivot alone would shift the key, so the position moves by the same amount. With
    // anchor {0.5, 1}, height 78 and y -112, the shift is (0.5 - 1) * 78 = -39: the centre lands
    // at -151 and the bottom edge stays at -112.
    r.anchoredPosition += (glm::vec2(0.5f) - anchor) * size;
    k.button->object().add<AnimasiButotn>().audioManager = audio;
    return *k.button;
}

Card card(eng::Scene& scene, const std::string& name, eng::SceneObject& canvas, eng::SceneObject* fade, glm::vec2 size) {
    auto& panel = node(scene, name, canvas);
    rectOf(panel).stretch();
    // Takes the fade's index so the fade goes on covering the card; with no fade the panel stays
    // last on the canvas.
    if (fade) panel.setSiblingIndex(fade->siblingIndex());
    panel.add<eng::Image>().color = kDim;
    auto& c = box(scene, "Kartu", panel, kCentre, {0.0f, 0.0f}, size, kSolid, kRadius, kCentre);
    panel.setActive(false);
    return {&panel, &c.object()};
}

void badge(eng::Scene& scene, eng::SceneObject& card, const std::string& sign, glm::vec4 color, float y, float size) {
    // A corner radius of half the side turns the square into a circle.
    auto& b = box(scene, "Lencana", card, kTop, {0.0f, y}, {size, size}, color, size * 0.5f, kTop);
    rectOf(label(scene, "Tanda", b.object(), kTopLeft, {}, {}, sign, size * 0.6f, kInk, true, kTopLeft).object()).stretch();
}

void badgePicture(eng::Scene& scene, eng::SceneObject& card, const std::string& sprite, glm::vec4 color, float y,
                  float size) {
    auto& b = box(scene, "Lencana", card, kTop, {0.0f, y}, {size, size}, color, size * 0.5f, kTop);
    auto& p = node(scene, "Gambar", b.object());
    // An 18 percent inset on each side: a badge of 100 leaves 64 for the picture, clear of the
    // round edge.
    rectOf(p).stretch(size * 0.18f);
    hudkit::image(p, kInk, 0.0f, sprite);
}

}  // namespace lapak::panelkit
