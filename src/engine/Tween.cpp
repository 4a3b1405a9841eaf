/*
 * Keeps a list of running tweens and, once per tick, turns elapsed time into an eased value handed
 * to each tween's apply function. The shorthands for objects and widgets all go through value(),
 * which appends an entry and returns a handle that finds it again by id. Ending a tween just marks
 * its entry killed; the end of tick erases marked entries. Callbacks may therefore start or kill
 * tweens while the list is being walked.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr double kTimeSlack = 1e-9;  // as the routines: frame times are sums of a float 1/60

float outBounce(float t) {
    // Four parabolas that meet at height 1. At t = 1/d the first gives n/d² = 1; the second,
    // shifted by 1.5/d, gives 0.25 + 0.75 = 1 there too. Changing one constant alone opens a jump
    // between the pieces.
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
    if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
    return t -= 2.625f / d, n * t * t + 0.984375f;
}

// UTF-8 code point starts, so the text tween never splits a character.
std::vector<std::size_t> codePointStarts(const std::string& s) {
    // Bytes whose top two bits are 10 continue a character and are skipped, so a two-byte letter
    // yields one start.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
    return starts;
}
}  // namespace

float applyEase(Ease e, float t) {
    // Limits the input, not the result: OutBack at t = 0.5 returns about 1.09, so an apply
    // function must cope with values past the end.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        case Ease::OutBounce: return outBounce(t);
        case Ease::Flash: return std::fabs(std::sin(t * kPi * 2.5f));  // two quick flashes, ends at 1
    }
    return t;
}

std::string blendText(const std::string& from, const std::string& to, float progress) {
    // Leftover characters of a longer old text are dropped here in any case, whatever the rounding
    // below would give.
    if (progress >= 1.0f) return to;
    const auto toStarts = codePointStarts(to);
    const auto fromStarts = codePointStarts(from);
    // Counts characters, not bytes. From "120" to "5000" at 0.5, n is 2: "50" plus the old text
    // from its third character on, "0", makes "500".
    const std::size_t n = static_cast<std::size_t>(std::lround(std::clamp(progress, 0.0f, 1.0f) * toStarts.size()));
    std::string out = n < toStarts.size() ? to.substr(0, toStarts[n]) : to;
    if (n < fromStarts.size()) out += from.substr(fromStarts[n]);
    return out;
}

// State of one tween. Entries live on the heap, so an Entry pointer stays good when a callback
// adds tweens and the vector reallocates.
struct Tweens::Entry {
    TweenId id = 0;
    const void* target = nullptr;
    LifeHandle life;
    float from = 0, to = 1, duration = 0;
    // Double, as the scene clock: sixty frames of a float 1/60 must make one whole second.
    double elapsed = 0, delayLeft = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // cycles; -1 endless
    LoopType loopType = LoopType::Restart;
    int cycle = 0;
    bool unscaled = false;
    bool killed = false;
    std::function<void(float)> apply;
    std::function<void()> complete;

    float valueAt(float t) const {
        bool backwards = loopType == LoopType::Yoyo && (cycle % 2 == 1);
        // Odd yoyo cycles mirror the time, not the eased result, so the way back retraces the way
        // out: cycle 1 at t = 0.25 shows what cycle 0 showed at 0.75.
        const float p = applyEase(ease, backwards ? 1.0f - t : t);
        return from + (to - from) * p;
    }
};

Tween& Tween::ease(Ease e) {
    // The entry is looked up afresh in every setter, which is what makes a call on an ended tween
    // harmless. owner_ is a plain pointer, so the Tweens object must outlive the handles in use.
    if (auto* en = owner_ ? owner_->find(id_) : nullptr) en->ease = e;
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    if (auto* en = owner_ ? owner_->find(id_) : nullptr) {
        // Zero is stored as one play. A negative count never meets the last-cycle test in tick, so
        // it runs until killed.
        en->loops = count == 0 ? 1 : count;
        en->loopType = type;
    }
    return *this;
}
Tween& Tween::delay(float seconds) {
    if (auto* en = owner_ ? owner_->find(id_) : nullptr) en->delayLeft = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto* en = owner_ ? owner_->find(id_) : nullptr) en->complete = std::move(fn);
    return *this;
}
Tween& Tween::unscaled(bool on) {
    if (auto* en = owner_ ? owner_->find(id_) : nullptr) en->unscaled = on;
    return *this;
}
void Tween::kill(bool complete) {
    if (auto* en = owner_ ? owner_->find(id_) : nullptr) owner_->kill(*en, complete);
}
bool Tween::active() const { return owner_ && owner_->find(id_) != nullptr; }

// Defined here because destroying the unique_ptr entries needs the complete Entry type, which the
// header only declares.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

Tweens::Entry* Tweens::find(TweenId id) {
    // Ids grow with the list, so a binary search finds it; handles mostly name the newest.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const std::unique_ptr<Entry>& e, TweenId want) { return e->id < want; });
    // A killed entry counts as not found even before tick erases it, so active() turns false at
    // once.
    return it != entries_.end() && (*it)->id == id && !(*it)->killed ? it->get() : nullptr;
}

void Tweens::kill(Entry& e, bool complete) {
    if (e.killed) return;
    // Set before the callbacks run, so a kill of the same tween from inside them returns at the
    // top.
    e.killed = true;
    if (!complete) return;
    if (e.life && !e.life->alive) return;  // its target is gone: nothing to finish
    // Jumps to the end of the current cycle, skipping delay and remaining loops. For a yoyo tween
    // in an odd cycle that end is `from`.
    if (e.apply) e.apply(e.valueAt(1.0f));
    if (e.complete) {
        auto fn = std::move(e.complete);  // may start tweens and move the list
        fn();
    }
}

Tween Tweens::value(const void* target, LifeHandle life, float from, float to, float duration,
                    std::function<void(float)> apply) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->target = target;
    e->life = std::move(life);
    e->from = from;
    e->to = to;
    // A negative duration becomes zero; without delay or loops such a tween finishes on its first
    // tick.
    e->duration = std::max(0.0f, duration);
    e->apply = std::move(apply);
    const TweenId id = e->id;
    // Appending with a growing id keeps the list sorted, which the binary search in find relies
    // on.
    entries_.push_back(std::move(e));
    return Tween(this, id);
}

Tween Tweens::scale(SceneObject& obj, const glm::vec3& to, float duration) {
    // The start is read now, not when a delay runs out. The lambda's plain pointer is covered by
    // the life handle: tick and kill check it before calling apply.
    const glm::vec3 from = obj.transform.localScale;
    SceneObject* o = &obj;
    return value(&obj, obj.life(), 0, 1, duration,
                 [o, from, to](float t) { o->transform.localScale = from + (to - from) * t; });
}

Tween Tweens::move(SceneObject& obj, const glm::vec3& to, float duration) {
    const glm::vec3 from = obj.transform.localPosition;
    SceneObject* o = &obj;
    return value(&obj, obj.life(), 0, 1, duration,
                 [o, from, to](float t) { o->transform.localPosition = from + (to - from) * t; });
}

Tween Tweens::fill(Image& img, float to, float duration) {
    Image* i = &img;
    return value(&img, img.life(), img.fillAmount, to, duration, [i](float v) { i->setFill(v); });
}

Tween Tweens::color(Image& img, const glm::vec4& to, float duration) {
    const glm::vec4 from = img.color;
    Image* i = &img;
    return value(&img, img.life(), 0, 1, duration, [i, from, to](float t) { i->color = from + (to - from) * t; });
}

Tween Tweens::color(Text& text, const glm::vec4& to, float duration) {
    const glm::vec4 from = text.color;
    Text* x = &text;
    return value(&text, text.life(), 0, 1, duration, [x, from, to](float t) { x->color = from + (to - from) * t; });
}

Tween Tweens::alpha(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    // The clamp keeps an overshooting ease such as OutBack from pushing alpha outside 0..1.
    return value(&group, group.life(), group.alpha, to, duration, [g](float v) { g->alpha = std::clamp(v, 0.0f, 1.0f); });
}

Tween Tweens::text(Text& label, const std::string& to, float duration) {
    const std::string from = label.text;
    Text* l = &label;
    return value(&label, label.life(), 0, 1, duration, [l, from, to](float t) { l->text = blendText(from, to, t); });
}

Tween Tweens::shake(SceneObject& obj, float strength, float duration) {
    const glm::vec3 home = obj.transform.localPosition;
    SceneObject* o = &obj;
    // A fixed pattern, so runs stay repeatable without touching the game's random source.
    return value(&obj, obj.life(), 0, 1, duration, [o, home, strength](float t) {
               // The swing shrinks to nothing, so the object lands exactly on home at t = 1. With
               // strength 0.5, halfway through each axis strays at most 0.25.
               const float fade = 1.0f - t;
               const float a = t * 40.0f;
               o->transform.localPosition =
                   home + glm::vec3(std::sin(a * 1.3f), std::sin(a * 1.7f + 1.0f), 0.0f) * strength * fade;
           })
        .ease(Ease::Linear);
}

// Index loops over the tweens alive now: a completion callback may start new ones.
void Tweens::killTarget(const void* target, bool complete) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Entry* e = entries_[i].get(); e->target == target) kill(*e, complete);
}

void Tweens::killAll(bool complete) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) kill(*entries_[i], complete);
}

int Tweens::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->killed; }));
}

int Tweens::countFor(const void* target) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return !e->killed && e->target == target; }));
}

void Tweens::tick(float dt, float unscaledDt) {
    const std::size_t n = entries_.size();  // tweens made in a callback start next frame
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->killed) continue;
        // A dead target ends the tween with neither apply nor complete called, since both may
        // refer to it.
        if (e->life && !e->life->alive) {
            e->killed = true;
            continue;
        }
        double step = e->unscaled ? unscaledDt : dt;
        if (e->delayLeft > 0) {
            e->delayLeft -= step;
            if (e->delayLeft > kTimeSlack) continue;
            // Time beyond the delay counts toward the tween: 0.01 s left and a 0.016 s step leave
            // 0.006 s of progress.
            step = std::max(0.0, -e->delayLeft);
            e->delayLeft = 0;
        }
        e->elapsed += step;
        bool done = false;
        // Whole cycles may pass in one frame when a tween is very short.
        while (!done) {
            // The slack lets a sum of frame times that falls a hair short still finish the cycle.
            // An endless 0.5 s tween at elapsed 1.2 passes two cycles, keeps 0.2 and gets t = 0.4.
            if (e->duration > 0 && e->elapsed + kTimeSlack < e->duration) break;
            const bool lastCycle = e->loops >= 0 && e->cycle + 1 >= e->loops;
            if (lastCycle) {
                done = true;
                break;
            }
            e->elapsed = e->duration > 0 ? std::max(0.0, e->elapsed - e->duration) : 0;
            ++e->cycle;
            // Counted loops obey this too: a zero-length tween with three loops needs three ticks.
            if (e->duration <= 0) break;  // an endless zero-length tween moves once a frame
        }
        const float t = done ? 1.0f : (e->duration > 0 ? static_cast<float>(e->elapsed / e->duration) : 1.0f);
        if (e->apply) e->apply(e->valueAt(t));
        // apply may have killed this tween; its completion callback must not then run from here.
        if (done && !e->killed) {
            e->killed = true;
            if (e->complete) {
                auto fn = std::move(e->complete);  // may start tweens and move the list
                fn();
            }
        }
    }
    // The one place where entries leave the list, after the walk, so indices hold during
    // callbacks. remove_if keeps the order that find needs.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->killed; }), entries_.end());
}

}  // namespace eng
