// The tutorial panel's moving picture: a short looping animation of the step's action, drawn
// from a few picture frames of our own (the clip names which). Headless it only keeps time.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace lapak {

class TutorialVideo final : public eng::Component {
    ENG_COMPONENT(TutorialVideo)
public:
    eng::Ref<eng::Image> layar;  // the picture the frames are shown on
    float detikPerGambar = 0.35f;

    // Starts clip `name` from its first frame; an unknown clip shows a still of the shop.
    void Play(const std::string& name);
    const std::string& clip() const { return clip_; }
    int frame() const { return frame_; }
    // The frames of a clip: picture names "tutor_<clip>_<i>".
    static int frameCount(const std::string& name);
    static std::string frameName(const std::string& name, int frame);

    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    void show();
    std::string clip_;
    int frame_ = 0;
    int frames_ = 0;
    float t_ = 0.0f;
};

}  // namespace lapak
