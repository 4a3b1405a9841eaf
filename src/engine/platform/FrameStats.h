// Frame times of a benchmark run: mean and 99th percentile.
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
// "bench: 300 frames at 1280x720, mean 4.21 ms, p99 6.80 ms (237 fps)"
std::string formatSummary(const FrameSummary& s, int width, int height, const std::string& scene);

}  // namespace eng
