// Frame times of a benchmark run: mean, 99th percentile and the worst frame.
#pragma once

#include <string>
#include <vector>

namespace eng {

struct FrameSummary {
    int frames = 0;
    double meanMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
};

// The first `warmup` frames (shader compiles, first uploads) are left out when there are more.
FrameSummary summarizeFrames(const std::vector<double>& frameMs, int warmup = 5);
// "bench: 300 frames of the game scene at 1280x720, mean 4.21 ms, p99 6.80 ms, worst 9.02 ms (237 fps)";
// `what` names the frames ("the game scene", "script line 12").
std::string formatSummary(const FrameSummary& s, int width, int height, const std::string& what);

}  // namespace eng
