// A scene object: name, tag, layer, active flag, transform, ordered children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Inspect.h"
#include "engine/Transform.h"

namespace eng {

class Component;
class Scene;

class SceneObject final : public Inspectable {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31
    Transform transform{*this};
    // Template this object was copied from (empty when built directly); the save kit re-creates from it.
    std::string templateId;

    const char* typeName() const override { return "SceneObject"; }
    void describe(Fields& f) override;

    Scene& scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destruction was requested for this object or one above it; it goes at the end of the frame.
    bool destroyPending() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (o->destroyPending_) return true;
        return false;
    }

    // Components
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    // Depth first, this object first; inactive children are skipped unless asked for.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visitDepthFirst(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visitDepthFirst(includeInactive, [&](const SceneObject& o) {
            for (auto& c : o.components_)
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentByType(std::string_view typeName, int index = 0) const;

    // Hierarchy
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Appends to the new parent's children; keepWorld keeps the world position.
    void setParent(SceneObject* newParent, bool keepWorld = false);
    SceneObject* child(std::size_t index) const;
    SceneObject* child(std::string_view childName) const;
    // "A/B/C" below this object.
    SceneObject* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    std::string path() const;  // "/Root/Child"

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class F>
    bool visitDepthFirst(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!f(*this)) return false;
        for (SceneObject* ch : children_)
            if (!ch->visitDepthFirst(includeInactive, f)) return false;
        return true;
    }

    Scene& scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
