/*
 * Turns a run's frame times into a mean, a 99th percentile and a worst time, then prints them as
 * one line; an empty run gives all zeros.
 */
#include "engine/platform/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace eng {

FrameSummary summarizeFrames(const std::vector<double>& frameMs, int warmup) {
    FrameSummary s;
    const std::size_t skip = frameMs.size() > static_cast<std::size_t>(std::max(warmup, 0)) ? static_cast<std::size_t>(std::max(warmup, 0)) : 0;
    std::vector<double> v(frameMs.begin() + static_cast<std::ptrdiff_t>(skip), frameMs.end());
    if (v.empty()) return s;
    s.frames = static_cast<int>(v.size());
    s.meanMs = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::sort(v.begin(), v.end());
    // Nearest rank: the smallest time that 99% of frames do not exceed.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(v.size())));
    // With 295 frames the rank is ceil(292.05) = 293, so index 292 is read; the clamps keep the
    // index inside the array.
    s.p99Ms = v[std::min(std::max<std::size_t>(rank, 1) - 1, v.size() - 1)];
    s.maxMs = v.back();
    return s;
}

std::string formatSummary(const FrameSummary& s, int width, int height, const std::string& what) {
    char line[320];
    // A mean of zero prints 0 fps instead of dividing by zero.
    std::snprintf(line, sizeof line, "bench: %d frames of %s at %dx%d, mean %.2f ms, p99 %.2f ms, worst %.2f ms (%.0f fps)", s.frames,
                  what.c_str(), width, height, s.meanMs, s.p99Ms, s.maxMs, s.meanMs > 0 ? 1000.0 / s.meanMs : 0.0);
    return line;
}

}  // namespace eng
