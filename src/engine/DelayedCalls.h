// Delayed and repeating calls by name, owned by a component and cancellable by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;

class DelayedCalls {
public:
    explicit DelayedCalls(const double& time) : time_(time) {}

    // period < 0: once.
    void add(Component* owner, const std::string& name, float delay, float period, std::function<void()> fn);
    void cancel(const Component* owner, const std::string& name);
    void cancelAll(const Component* owner);
    bool pending(const Component* owner, const std::string& name) const;
    std::size_t size() const { return calls_.size(); }

    // Runs the calls that are due (once per frame). Calls of inactive objects wait.
    void tick();

private:
    struct Call {
        Component* owner;
        std::string name;
        double due;
        float period;
        std::function<void()> fn;
        bool cancelled = false;
    };
    const double& time_;
    std::vector<Call> calls_;
    bool ticking_ = false;
};

}  // namespace eng
