/*
 * Stores parameters by name as floats, together with the time since each last changed and a count
 * of changes. The setters go through `set`, which restarts that time only for a new value, and
 * `onUpdate` ages it by the frame's game time.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Scene.h"

namespace eng {

void Animator::set(const std::string& name, float value) {
    Param& p = params_[name];
    // The first set counts as a change even when it equals the default 0; after that, setting the
    // same value every frame leaves the timer running.
    if (p.changes > 0 && p.value == value) return;
    p.value = value;
    p.since = 0.0f;
    ++p.changes;
}

void Animator::setFloat(const std::string& name, float value) {
    // A NaN or infinite value is dropped and the old one kept. NaN differs even from itself, so it
    // would count as a change on every call.
    if (std::isfinite(value)) set(name, value);
}

float Animator::getFloat(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second.value;
}

void Animator::setBool(const std::string& name, bool value) { set(name, value ? 1.0f : 0.0f); }

bool Animator::getBool(const std::string& name) const { return getFloat(name) != 0.0f; }

float Animator::sinceChange(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 1e6f : it->second.since;
}

int Animator::changes(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second.changes;
}

void Animator::onUpdate() {
    const float dt = scene().time().deltaTime;
    for (auto& [name, p] : params_) p.since += dt;
}

void Animator::describe(Fields& f) {
    f.op("GetFloat", this, &Animator::getFloat);
    f.op("GetBool", this, &Animator::getBool);
    f.op("SetFloat", this, &Animator::setFloat);
    f.op("SetBool", this, &Animator::setBool);
}

}  // namespace eng
