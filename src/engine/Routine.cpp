#include "engine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"

namespace eng {

namespace {
constexpr double kTimeSlack = 1e-9;  // frame times are sums of 1/60; keep a wait of 2 s at 120 frames
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.slot) p.slot->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends alone; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        devlog().warn(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        devlog().warn("routine stopped by an unknown error");
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().slot = parent.promise().slot;
    child.promise().continuation = parent;
    return child;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot* s = h.promise().slot;
    s->resumePoint = h;
    s->wait = realtime ? WaitKind::Realtime : WaitKind::Seconds;
    s->wakeAt = (realtime ? s->scheduler->realNow() : s->scheduler->now()) + static_cast<double>(seconds);
    // Whatever the length, the earliest resumption is the next frame.
    s->wakeFrame = s->scheduler->frame() + 1;
}

void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineSlot* s = h.promise().slot;
    s->resumePoint = h;
    s->wait = WaitKind::Frame;
    s->wakeFrame = s->scheduler->frame() + 1;
}

void WaitCondition::await_suspend(Routine::Handle h) noexcept {
    RoutineSlot* s = h.promise().slot;
    s->resumePoint = h;
    s->wait = WaitKind::Condition;
    s->condition = std::move(condition);
    s->wakeFrame = s->scheduler->frame() + 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s->root) s->root.destroy();
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto slot = std::make_unique<RoutineSlot>();
    RoutineSlot& s = *slot;
    s.scheduler = this;
    s.owner = owner;
    s.id = nextId_++;
    s.root = routine.release();
    s.root.promise().slot = &s;
    s.resumePoint = s.root;
    slots_.push_back(std::move(slot));
    if (owner) ++owner->routineCount_;

    s.running = true;
    s.resumePoint.resume();
    s.running = false;
    if (s.finished) {
        RoutineId id = s.id;
        finish(s);
        dirty_ = true;
        if (!ticking_) compact();
        (void)id;
        return 0;
    }
    return s.id;
}

void RoutineScheduler::finish(RoutineSlot& s) {
    if (s.root) {
        s.root.destroy();
        s.root = {};
    }
    s.resumePoint = {};
    s.condition = nullptr;
    s.finished = true;
    if (s.owner) {
        --s.owner->routineCount_;
        s.owner = nullptr;
    }
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& s : slots_) {
        if (s->id != id || !s->root) continue;
        s->finished = true;
        // A routine that stops itself is destroyed once it has suspended.
        if (!s->running) finish(*s);
        dirty_ = true;
    }
    if (!ticking_) compact();
}

void RoutineScheduler::stopAll(Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    for (auto& s : slots_) {
        if (s->owner != owner || !s->root) continue;
        s->finished = true;
        if (!s->running) finish(*s);
        dirty_ = true;
    }
    if (!ticking_) compact();
}

int RoutineScheduler::count(const Component* owner) const { return owner ? owner->routineCount_ : 0; }

void RoutineScheduler::tick() {
    ticking_ = true;
    const std::size_t n = slots_.size();  // routines started during this tick wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        RoutineSlot& s = *slots_[i];
        if (s.finished || !s.root) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::None: ready = true; break;
            case WaitKind::Frame: ready = frame_ >= s.wakeFrame; break;
            case WaitKind::Seconds: ready = frame_ >= s.wakeFrame && time_ + kTimeSlack >= s.wakeAt; break;
            case WaitKind::Realtime: ready = frame_ >= s.wakeFrame && realtime_ + kTimeSlack >= s.wakeAt; break;
            case WaitKind::Condition: ready = frame_ >= s.wakeFrame && s.condition && s.condition(); break;
        }
        // The condition may have stopped this very routine.
        if (!ready || s.finished) continue;
        s.wait = WaitKind::None;
        s.condition = nullptr;
        s.running = true;
        s.resumePoint.resume();
        s.running = false;
        if (s.finished) {
            finish(s);
            dirty_ = true;
        }
    }
    ticking_ = false;
    if (dirty_) compact();
}

void RoutineScheduler::compact() {
    for (auto& s : slots_)
        if (s->finished && s->root && !s->running) finish(*s);
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                [](const std::unique_ptr<RoutineSlot>& s) { return s->finished && !s->running; }),
                 slots_.end());
    dirty_ = false;
}

}  // namespace eng
