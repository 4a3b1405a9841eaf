// A list of listeners, as buttons and sliders keep them.
#pragma once

#include <functional>
#include <vector>

namespace eng {

template <class... A>
class Event {
public:
    void add(std::function<void(A...)> fn) { fns_.push_back(std::move(fn)); }
    void removeAll() { fns_.clear(); }
    std::size_t size() const { return fns_.size(); }
    void invoke(A... args) {
        // A listener may add listeners; those run from the next invocation.
        auto copy = fns_;
        for (auto& fn : copy) fn(args...);
    }

private:
    std::vector<std::function<void(A...)>> fns_;
};

}  // namespace eng
