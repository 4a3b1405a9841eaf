#include "engine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"

namespace eng {

namespace {
constexpr double kTimeSlack = 1e-9;  // frame times are sums of 1/60; keep a wait of 2 s at 120 frames
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (!p.slot) return;
    if (p.continuation) {
        p.slot->resumePoint = p.continuation;
        p.slot->handOff = true;
    } else {
        p.slot->finished = true;
    }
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

void Routine::ChildAwaiter::await_suspend(Handle awaiting) noexcept {
    parent = awaiting;
    RoutineSlot* slot = awaiting.promise().slot;
    child.promise().slot = slot;
    child.promise().continuation = awaiting;
    awaiting.promise().child = child;
    slot->resumePoint = child;
    slot->handOff = true;
}

void Routine::ChildAwaiter::await_resume() noexcept {
    // The child sits at its final suspend: free it now that its awaiter goes on. A child
    // dropped with its component is freed already and no longer the parent's.
    if (!child) return;
    if (parent && parent.promise().child == child) {
        parent.promise().child = {};
        child.destroy();
    }
    child = {};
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

namespace {
// Frees a chain of awaiting routines innermost first, so a deep chain needs no deep stack.
void destroyChain(Routine::Handle root) {
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : slots_)
        if (s->root) destroyChain(s->root);
}

void RoutineScheduler::resume(RoutineSlot& s) {
    s.running = true;
    do {
        s.handOff = false;
        s.resumePoint.resume();
        // A routine stopped while it ran goes no further than its next suspension.
    } while (s.handOff && !s.finished);
    s.running = false;
}

bool RoutineScheduler::dropDeadFrames(RoutineSlot& s) {
    // The outermost frame whose component is gone takes the frames it awaits with it.
    Routine::Handle dead;
    for (Routine::Handle h = s.root; h && !dead; h = h.promise().child)
        if (h.promise().ownerGone()) dead = h;
    if (!dead) return true;
    if (dead == s.root) {
        s.finished = true;
        return false;
    }
    // Its awaiter goes on as if it had ended.
    Routine::Handle parent = dead.promise().continuation;
    parent.promise().child = {};
    destroyChain(dead);
    s.resumePoint = parent;
    s.wait = WaitKind::None;
    s.condition = nullptr;
    return true;
}

void RoutineScheduler::dropDead() {
    for (auto& s : slots_) {
        if (s->finished || !s->root || s->running) continue;
        if (!dropDeadFrames(*s)) {
            finish(*s);
            dirty_ = true;
        }
    }
    if (!ticking_ && dirty_) compact();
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

    resume(s);
    if (s.finished) {
        finish(s);
        dirty_ = true;
        if (!ticking_) compact();
        return 0;
    }
    return s.id;
}

void RoutineScheduler::finish(RoutineSlot& s) {
    if (s.root) {
        destroyChain(s.root);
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
        // Before any condition: it may read the component that is gone.
        if (!dropDeadFrames(s)) {
            finish(s);
            dirty_ = true;
            continue;
        }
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
        resume(s);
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
