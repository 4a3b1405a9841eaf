/*
 * Passes a component's requests for routines and delayed calls on to its scene, with the component
 * as owner, and keeps the register of type names and the single-instance rule. These requests
 * reach the scene through the owning object, so the component must be attached before they are
 * made.
 */
#include "engine/Component.h"

#include <set>
#include <string>

#include "engine/DelayedCalls.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace eng {

Component::~Component() { markDead(); }

Transform& Component::transform() const { return object_->transform; }
Scene& Component::scene() const { return object_->scene(); }

// The flag changes before the scene is told, so the scene sees the new state; setting the same
// value again tells it nothing.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    scene().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy() || destroyPending_ || !alive()) {
        devlog().warn(std::string("routine not started: ") + typeName() + " on '" + object_->name +
                      "' is inactive or destroyed");
        // 0 means no routine, and stopRoutine ignores it, so a caller may keep and stop the id
        // without a check.
        return 0;
    }
    return scene().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (id) scene().routines().stop(id);
}
void Component::stopAllRoutines() { scene().routines().stopAll(this); }
int Component::runningRoutines() const { return routineCount_; }

void Component::invoke(const std::string& name, float delay, std::function<void()> fn) {
    // A period below zero marks a call that runs once.
    scene().delayed().add(this, name, delay, -1.0f, std::move(fn));
}
void Component::invokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn) {
    scene().delayed().add(this, name, delay, period, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) { scene().delayed().cancel(this, name); }
void Component::cancelInvoke() { scene().delayed().cancelAll(this); }
bool Component::isInvoking(const std::string& name) const { return scene().delayed().pending(this, name); }

bool claimInstance(Component*& slot, Component* self) {
    if (slot && slot != self) {
        // The whole scene object goes, not just this component, and the slot keeps the first
        // instance.
        self->scene().destroy(self->object());
        return false;
    }
    slot = self;
    return true;
}

namespace {
std::set<std::string, std::less<>>& componentTypes() {
    // Built on first use, because ENG_COMPONENT registers names during static initialisation,
    // whose order across source files is not fixed.
    static std::set<std::string, std::less<>> names;
    return names;
}
}  // namespace

bool registerComponentType(const char* name) {
    componentTypes().insert(name);
    return true;
}

bool isComponentType(std::string_view name) { return componentTypes().count(name) > 0; }

}  // namespace eng
