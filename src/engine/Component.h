// Base of every behaviour attached to a scene object, with the engine's life-cycle calls,
// owned timed routines and delayed calls by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Inspect.h"
#include "engine/Routine.h"

namespace eng {

class Scene;
class SceneObject;
class Transform;

// Gives a component its type name for paths such as `Uang.textUang.text`, and records the name
// when the program starts, so a script may name a type before any component of it exists.
#define ENG_COMPONENT(Name)                                                           \
public:                                                                               \
    static constexpr const char* kTypeName = #Name;                                   \
    const char* typeName() const override { return kTypeName; }                       \
    static inline const bool kTypeKnown_ = ::eng::registerComponentType(kTypeName);   \
                                                                                      \
private:

// The component types the program knows by name (every class declared with ENG_COMPONENT).
bool registerComponentType(const char* name);
bool isComponentType(std::string_view name);

class Component : public Inspectable {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    // On a scene object (every component made with SceneObject::add is).
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an active object: the engine calls it.
    bool isActiveAndEnabled() const;

    void describe(Fields&) override {}

    // Life cycle, in the order the engine calls them.
    virtual void onCreate() {}  // right after the object (or its template copy) is built and wired
    virtual void onEnable() {}
    virtual void onStart() {}  // before the first frame it takes part in, after every onCreate
    // The three per-frame calls: a component that keeps the empty default is dropped from that
    // call's list the first time it runs, so the frame loop only visits what does work. An
    // override must therefore never call Component's own version.
    virtual void onFixedUpdate() { idle_ |= kIdleFixed; }
    virtual void onUpdate() { idle_ |= kIdleUpdate; }
    virtual void onLateUpdate() { idle_ |= kIdleLate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}  // end of the frame in which destruction was asked for
    virtual void onTriggerEnter(SceneObject&) {}
    virtual void onTriggerStay(SceneObject&) {}
    virtual void onTriggerExit(SceneObject&) {}

    // Timed routines run synchronously up to their first wait, then once a frame as their
    // waits allow. They end when stopped, when the object goes inactive or when the component
    // is destroyed; disabling the component alone leaves them running. Another component's
    // member routine run from this list also ends when that component is destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    int runningRoutines() const;

    // Delayed and repeating calls, cancellable by name.
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    void invokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    bool created() const { return created_; }
    bool started() const { return started_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class RoutineScheduler;
    static constexpr std::uint8_t kIdleFixed = 1, kIdleUpdate = 2, kIdleLate = 4;
    SceneObject* object_ = nullptr;
    int routineCount_ = 0;
    std::uint8_t idle_ = 0;  // kIdle* bits: per-frame calls left at the empty default
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable delivered without a matching onDisable
    bool destroyPending_ = false;
};

// The single-instance rule: the first copy becomes the instance, a later copy destroys its
// own scene object. Returns true when `self` is (now) the instance.
bool claimInstance(Component*& slot, Component* self);
template <class T>
bool claimSingle(T*& slot, T* self) {
    Component* base = slot;
    bool mine = claimInstance(base, self);
    slot = static_cast<T*>(base);
    return mine;
}
// Clears the slot if it still names `self` (call from onDestroy).
template <class T>
void releaseSingle(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace eng
