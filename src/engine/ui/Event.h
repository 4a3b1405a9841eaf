// A list of listeners, as buttons and sliders keep them.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Life.h"

namespace eng {

template <class... A>
class Event {
public:
    using Fn = std::function<void(A...)>;
    // A listener that captures no scene thing.
    void add(Fn fn) { fns_.push_back(Entry{std::move(fn), nullptr}); }
    // A listener that belongs to `owner` (captures it): it goes when the owner goes.
    void add(const Living& owner, Fn fn) {
        prune();
        fns_.push_back(Entry{std::move(fn), owner.life()});
    }
    void removeAll() { fns_.clear(); }
    // Listeners whose owners are still there.
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(fns_.begin(), fns_.end(), [](const Entry& e) { return live(e); }));
    }
    void invoke(A... args) {
        prune();
        // A listener may add listeners; those run from the next invocation.
        auto copy = fns_;
        for (auto& e : copy)
            if (live(e)) e.fn(args...);
    }

private:
    struct Entry {
        Fn fn;
        LifeHandle owner;  // null: no owner
    };
    static bool live(const Entry& e) { return !e.owner || e.owner->alive; }
    void prune() { fns_.erase(std::remove_if(fns_.begin(), fns_.end(), [](const Entry& e) { return !live(e); }), fns_.end()); }
    std::vector<Entry> fns_;
};

}  // namespace eng
