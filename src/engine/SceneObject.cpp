/*
 * Keeps one object's place in the tree, its active state and its components consistent. Children
 * are plain pointers, while components are owned here. Changes of activity, parent or sibling
 * order are reported to the scene, whose type look-ups depend on them. The effective active flag
 * is cached, so setActive and setParent both end in refreshActive, which carries it down the
 * subtree.
 */
#include "engine/SceneObject.h"

#include <algorithm>
#include <cctype>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string objName) : name(std::move(objName)), scene_(scene) {}

SceneObject::~SceneObject() { markDead(); }

void SceneObject::describe(Fields& f) {
    f.value("name", name);
    f.value("tag", tag);
    f.value("layer", layer);
    // Writes go through setActive so that the children and the scene follow; the derived flag
    // below gets no setter.
    f.prop<bool>("active", [this] { return activeSelf_; }, [this](bool on) { setActive(on); });
    f.prop<bool>("activeInHierarchy", [this] { return activeInHierarchy_; });
    f.value("templateId", templateId);
    f.value("position", transform.localPosition);
    f.value("scale", transform.localScale);
    f.prop<int>("childCount", [this] { return static_cast<int>(children_.size()); });
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// The cached flag is new before the scene hears of it, and parents are reported before children. A
// child switched off itself stays off when its parent comes back.
void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) scene_.activeChanged(*this);
    // Index loop: an onEnable below may add children here.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

// The owner is set and the component stored before the scene is told of it.
void SceneObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_.componentAdded(ref);
}

Component* SceneObject::componentByType(std::string_view type, int index) const {
    // The index counts down on type matches only: index 1 passes the first match and returns the
    // second.
    for (auto& c : components_)
        if (type == c->typeName() && index-- == 0) return c.get();
    return nullptr;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a loop
    // Read while the old parent still applies, since relinking changes what the local position
    // means.
    const glm::vec3 worldPos = transform.position();
    SceneObject* old = parent_;
    if (old) old->children_.erase(std::remove(old->children_.begin(), old->children_.end(), this), old->children_.end());
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    scene_.rootsChanged(*this, old);
    if (keepWorld) transform.setPosition(worldPos);
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

SceneObject* SceneObject::child(std::string_view childName) const {
    for (SceneObject* ch : children_)
        if (ch->name == childName) return ch;
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    // Empty parts are skipped, so "/A//B" walks A, then B; an empty path gives this object, a
    // missing part null.
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) at = at->child(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal: among three siblings, index 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    scene_.structureChanged();
}

std::string SceneObject::path() const {
    std::string p;
    for (const SceneObject* o = this; o; o = o->parent_) p = "/" + o->name + p;
    return p;
}

}  // namespace eng
