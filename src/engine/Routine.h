// Timed routines on C++20 coroutines. A routine is written as a member function returning
// Routine and started with Component::startRoutine. Inside it:
//   co_await wait(1.0f);          // seconds of scaled game time
//   co_await waitRealtime(1.0f);  // seconds of unscaled time
//   co_await nextFrame();
//   co_await waitUntil([this] { return ready; });
//   co_await otherRoutine();      // runs the other routine to its end first
// Take parameters by value: a reference dangles after the first wait.
// A member routine belongs to its component whichever component's list runs it: once that
// component is destroyed the routine never runs again, and a routine awaiting it goes on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Life.h"

namespace eng {

class Component;
class RoutineScheduler;
struct RoutineSlot;

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the awaiting routine through the scheduler (see ChildAwaiter).
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineSlot* slot = nullptr;
        Handle continuation;  // the routine awaiting this one
        Handle child;         // the routine this one awaits, owned until it ends
        LifeHandle owner;     // the component whose member this is (null: a free routine)

        promise_type() = default;
        // A member routine's frame is made with its object first (a free routine's with its
        // first parameter). Overloads on the address, not type traits: this compiler gives
        // the object a type the traits do not see as a reference.
        template <class First, class... Rest>
        explicit promise_type(First&& first, Rest&&...) : owner(ownerOf(std::addressof(first))) {}
        static LifeHandle ownerOf(const Living* thing) { return thing->life(); }
        static LifeHandle ownerOf(const void*) { return nullptr; }
        bool ownerGone() const { return owner && !owner->alive; }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    // Awaiting a routine from another routine runs it inside the same slot. Control passes
    // between them through the scheduler's loop rather than by nested resume calls, so a
    // chain of any length (and any optimisation level) keeps the stack flat.
    struct ChildAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() noexcept { return !child; }
        void await_suspend(Handle awaiting) noexcept;
        void await_resume() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{release(), {}}; }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

enum class WaitKind { None, Seconds, Realtime, Frame, Condition };

// One running root routine and what it waits for.
struct RoutineSlot {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineId id = 0;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;  // innermost suspended frame
    WaitKind wait = WaitKind::None;
    double wakeAt = 0.0;
    std::uint64_t wakeFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
    bool handOff = false;  // resumePoint changed hands (child started or ended): resume it now
};

// Awaitables
struct WaitSeconds {
    float seconds;
    bool realtime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitCondition {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds, false}; }
inline WaitSeconds waitRealtime(float seconds) { return WaitSeconds{seconds, true}; }
inline WaitFrame nextFrame() { return WaitFrame{}; }
inline WaitCondition waitUntil(std::function<bool()> c) { return WaitCondition{std::move(c)}; }

// Owns every running routine of a scene and resumes them once a frame.
class RoutineScheduler {
public:
    RoutineScheduler(const double& time, const double& realtime, const std::uint64_t& /*framesDone*/)
        : time_(time), realtime_(realtime) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait; returns 0 when it finished at once.
    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(Component* owner);
    // Ends the frames of components destroyed just now, while their memory is still there
    // (the scene calls it when it destroys); an awaiter of such a frame goes on next tick.
    void dropDead();
    int count(const Component* owner) const;
    std::size_t size() const { return slots_.size(); }

    // The scene calls this as each frame begins, so a wait begun between frames (a script
    // command, a test) is over in the very next frame, as one begun inside a frame is.
    void beginFrame() { ++frame_; }
    // Resumes every routine whose wait is over (once per frame, after the updates).
    void tick();

    double now() const { return time_; }
    double realNow() const { return realtime_; }
    // Number of the frame running now (or the last one run, between frames).
    std::uint64_t frame() const { return frame_; }

private:
    void resume(RoutineSlot& s);
    // Drops the frames whose components are gone; false when that ends the whole slot.
    bool dropDeadFrames(RoutineSlot& s);
    void finish(RoutineSlot& s);
    void compact();

    const double& time_;
    const double& realtime_;
    std::uint64_t frame_ = 0;
    RoutineId nextId_ = 1;
    std::vector<std::unique_ptr<RoutineSlot>> slots_;
    bool ticking_ = false;
    bool dirty_ = false;
};

}  // namespace eng
