/*
 * Adds elapsed real seconds to a running debt and pays it out in whole game frames, keeping the
 * fraction for the next call.
 */
#include "engine/FrameCatchUp.h"

#include "engine/Time.h"

namespace eng {

int FrameCatchUp::framesFor(double elapsed) {
    if (elapsed > 0.0) owed_ += elapsed;
    const int frames = static_cast<int>(owed_ / Time::kFrame);
    if (frames > kMostFrames) {
        owed_ = 0.0;
        return kMostFrames;
    }
    owed_ -= frames * static_cast<double>(Time::kFrame);
    return frames;
}

}  // namespace eng
