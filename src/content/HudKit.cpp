/*
 * Creates elements that carry a layout rectangle, then puts a picture or text on them; callers set
 * the place through rectOf.
 */
#include "content/HudKit.h"

#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace lapak::hudkit {

eng::SceneObject& node(eng::Scene& scene, const std::string& name, eng::SceneObject& parent) {
    auto& o = scene.create(name, &parent);
    o.add<eng::RectTransform>();
    return o;
}

// Needs an element with a RectTransform, such as node makes: the result is dereferenced unchecked.
eng::RectTransform& rectOf(eng::SceneObject& o) { return *o.get<eng::RectTransform>(); }

eng::Image& image(eng::SceneObject& o, glm::vec4 color, float radius, const std::string& sprite) {
    auto& img = o.add<eng::Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.sprite = sprite;
    // Off so decoration takes no clicks; controls and blocking screens switch it on afterwards.
    img.raycastTarget = false;
    return img;
}

eng::Text& text(eng::SceneObject& o, const std::string& content, float size, eng::TextAlign align, glm::vec4 color,
                bool bold) {
    auto& t = o.add<eng::Text>();
    t.text = content;
    t.fontSize = size;
    t.align = align;
    t.color = color;
    t.bold = bold;
    t.wrap = false;
    return t;
}

}  // namespace lapak::hudkit
