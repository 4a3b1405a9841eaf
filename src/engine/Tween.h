// Tweens: a value moves from a start to an end over a duration with an ease, optionally
// looping (yoyo or restart, a count or endless), and calls back when complete. Every tween
// names a target so that all tweens of a thing can be killed at once; a tween whose target
// is gone stops by itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Life.h"

namespace eng {

class SceneObject;
class Text;
class Image;
class CanvasGroup;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutCubic, OutBack, OutBounce, Flash };
enum class LoopType { Restart, Yoyo };

// Eased progress of t in 0..1.
float applyEase(Ease e, float t);
// The text tween's frame: the first n characters of `to` followed by what is left of `from`,
// n growing with progress; exactly `to` at 1.
std::string blendText(const std::string& from, const std::string& to, float progress);

using TweenId = std::uint64_t;

// A handle to configure a tween just made; calls chain. Stale handles do nothing.
class Tweens;
class Tween {
public:
    Tween() = default;
    Tween(Tweens* owner, TweenId id) : owner_(owner), id_(id) {}
    Tween& ease(Ease e);
    Tween& loops(int count, LoopType type = LoopType::Restart);  // -1 endless
    Tween& delay(float seconds);
    Tween& onComplete(std::function<void()> fn);
    Tween& unscaled(bool on = true);  // runs on real time (panels while the game is paused)
    void kill(bool complete = false);
    bool active() const;
    TweenId id() const { return id_; }

private:
    Tweens* owner_ = nullptr;
    TweenId id_ = 0;
};

class Tweens {
public:
    Tweens();
    ~Tweens();

    // The general tween: apply(value) is called every frame with the eased value.
    // `target` is the key for killTarget; `life` (may be null) ends the tween with its owner.
    Tween value(const void* target, LifeHandle life, float from, float to, float duration,
                std::function<void(float)> apply);

    // Shorthands on engine things
    Tween scale(SceneObject& obj, const glm::vec3& to, float duration);
    Tween move(SceneObject& obj, const glm::vec3& toLocal, float duration);
    Tween fill(Image& img, float to, float duration);
    Tween color(Image& img, const glm::vec4& to, float duration);
    Tween color(Text& text, const glm::vec4& to, float duration);
    Tween alpha(CanvasGroup& group, float to, float duration);
    // The money label's tween: old text replaced from left to right (blendText).
    Tween text(Text& label, const std::string& to, float duration);
    // A shake of the local position around where it is, strength in units.
    Tween shake(SceneObject& obj, float strength, float duration);

    void killTarget(const void* target, bool complete = false);
    void killAll(bool complete = false);
    int count() const;
    int countFor(const void* target) const;

    // Advances every tween; called once per frame by the scene.
    void tick(float dt, float unscaledDt);

    // Used by Tween handles.
    struct Entry;
    Entry* find(TweenId id);
    void kill(Entry& e, bool complete);

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    TweenId nextId_ = 1;
};

}  // namespace eng
