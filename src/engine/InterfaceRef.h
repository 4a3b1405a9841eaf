// A reference to a component seen through an interface it implements (one that is not a
// component itself, such as what the interaction ray calls): reads empty once the component is
// gone, like Ref. Code can only point it at a component that implements the interface; the
// inspector and the save kit are refused anything else.
#pragma once

#include <concepts>
#include <cstddef>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"

namespace eng {

template <class I>
class InterfaceRef final : public RefBase {
public:
    InterfaceRef() = default;
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, I>
    InterfaceRef(T* c) {  // NOLINT: implicit on purpose, wiring reads like assignment
        set(c, c);
    }
    template <class T>
        requires std::derived_from<T, Component> && std::derived_from<T, I>
    InterfaceRef& operator=(T* c) {
        set(c, c);
        return *this;
    }
    InterfaceRef& operator=(std::nullptr_t) {
        clear();
        return *this;
    }

    // The first component on `o` that implements the interface (empty when none does).
    static InterfaceRef firstOn(const SceneObject& o) {
        InterfaceRef r;
        for (const auto& c : o.components())
            if (auto* i = dynamic_cast<I*>(c.get())) {
                r.set(c.get(), i);
                break;
            }
        return r;
    }

    I* get() const { return component_ ? iface_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    Component* component() const { return component_.get(); }

    Inspectable* target() const override { return component_.get(); }
    bool assign(Inspectable* thing) override {
        if (!thing) {
            clear();
            return true;
        }
        auto* c = dynamic_cast<Component*>(thing);
        auto* i = dynamic_cast<I*>(thing);
        if (!c || !i) return false;
        set(c, i);
        return true;
    }
    void clear() override {
        component_.clear();
        iface_ = nullptr;
    }

private:
    void set(Component* c, I* i) {
        component_ = c;
        iface_ = c ? i : nullptr;
    }
    Ref<Component> component_;
    I* iface_ = nullptr;
};

}  // namespace eng
