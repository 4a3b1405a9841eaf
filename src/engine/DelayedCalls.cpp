/*
 * Keeps timed calls in one list: adding appends, cancelling just marks, and the tick runs what is
 * due and then erases what is marked. Because nothing is erased while calls run, a running call
 * may add or cancel others without shifting the indexes.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace eng {

namespace {
// Lets a call run in its proper frame when rounding puts its due time a hair past the clock.
constexpr double kTimeSlack = 1e-9;
}

void DelayedCalls::add(Component* owner, const std::string& name, float delay, float period,
                       std::function<void()> fn) {
    // A period that is not a number would fire every frame for ever: call once instead.
    if (std::isnan(period)) {
        devlog().warn("repeating call '" + name + "' has no valid period; it runs once");
        period = -1.0f;
    }
    // Written as a negation so that NaN, which fails the comparison, becomes 0 as negative delays
    // do.
    if (!(delay >= 0.0f)) delay = 0.0f;
    calls_.push_back(Call{owner, name, time_ + delay, period, std::move(fn)});
}

void DelayedCalls::cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls_)
        if (c.owner == owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::cancelAll(const Component* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool DelayedCalls::pending(const Component* owner, const std::string& name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner == owner && c.name == name) return true;
    return false;
}

void DelayedCalls::tick() {
    ticking_ = true;
    // Calls added during this tick lie past n and wait for the next one, even with no delay.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The cancelled test comes first, so the owner of a cancelled call is not touched; an
        // owner must cancel its calls before it goes away.
        if (calls_[i].cancelled || calls_[i].due > time_ + kTimeSlack) continue;
        if (!calls_[i].owner->object().activeInHierarchy()) continue;
        // Moved out for the call, which may add calls and move the vector, then put back.
        std::function<void()> fn = std::move(calls_[i].fn);
        // Marked before it runs, so a one-time call no longer counts as pending inside itself. A
        // repeating call steps from its old due time, not from now, so it does not drift.
        if (calls_[i].period < 0.0f)
            calls_[i].cancelled = true;
        else
            calls_[i].due += std::max(calls_[i].period, 1e-4f);
        fn();
        if (calls_[i].period >= 0.0f) calls_[i].fn = std::move(fn);
    }
    ticking_ = false;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
}

}  // namespace eng
