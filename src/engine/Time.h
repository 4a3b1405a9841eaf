// Game time. The game always advances in fixed frames of kFrame seconds (physics every
// kFixed seconds), windowed or headless, so a seed and the same input give the same run.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kFixed = 0.02f;

    float timeScale = 1.0f;        // 0 pauses game time (routines on realtime waits go on)
    float deltaTime = 0.0f;        // scaled length of the current frame
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;             // scaled seconds since the scene began
    double unscaledTime = 0.0;
    std::uint64_t frameCount = 0;  // frames completed
};

}  // namespace eng
