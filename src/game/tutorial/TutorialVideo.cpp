/*
 * Plays a clip by swapping the sprite of one image: Play picks the clip and counts its pictures,
 * then onUpdate moves through them in a loop on unscaled time, so a slowed or paused game clock
 * does not hold it.
 */
#include "game/tutorial/TutorialVideo.h"

#include "engine/Scene.h"
#include "engine/render/Textures.h"

namespace lapak {

namespace {
constexpr int kMaxFrames = 12;  // a clip is a short loop; the painter makes no more
constexpr const char* kStill = "tutor_toko_0";
}  // namespace

std::string TutorialVideo::frameName(const std::string& name, int frame) {
    return "tutor_" + name + "_" + std::to_string(frame);
}

// Counts up from 0 and stops at the first missing picture: with 0, 1 and 3 present the clip has 2
// frames.
int TutorialVideo::frameCount(const std::string& name) {
    int n = 0;
    while (n < kMaxFrames && eng::textures().has(frameName(name, n))) ++n;
    return n;
}

void TutorialVideo::Play(const std::string& name) {
    clip_ = name;
    frames_ = frameCount(name);
    frame_ = 0;
    t_ = 0.0f;
    show();
}

void TutorialVideo::show() {
    if (!layar) return;
    if (frames_ == 0) layar->sprite = eng::textures().has(kStill) ? kStill : std::string();
    else layar->sprite = frameName(clip_, frame_);
}

void TutorialVideo::onUpdate() {
    if (frames_ < 2) return;
    t_ += scene().time().unscaledDeltaTime;
    if (t_ < detikPerGambar) return;
    t_ -= detikPerGambar;
    // At 0.35 s a picture, a sum of 1.0 leaves 0.65, which is dropped to 0.
    if (t_ > detikPerGambar) t_ = 0.0f;  // a long stall skips, never runs a burst
    frame_ = (frame_ + 1) % frames_;
    show();
}

void TutorialVideo::describe(eng::Fields& f) {
    f.value("layar", layar).runtime();
    f.value("detikPerGambar", detikPerGambar).range(0.05, 5.0);
    f.prop<std::string>("clip", [this] { return clip_; }).runtime();
    f.prop<int>("frame", [this] { return frame_; }).runtime();
}

}  // namespace lapak
