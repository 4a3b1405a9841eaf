#include <gtest/gtest.h>

#include "engine/platform/FrameStats.h"

namespace {

TEST(FrameStats, MeanAndNinetyNinthPercentileWithoutTheWarmUp) {
    std::vector<double> ms(5, 500.0);  // shader compiles and first uploads
    for (int i = 0; i < 100; ++i) ms.push_back(i < 98 ? 10.0 : 40.0);
    const auto s = eng::summarizeFrames(ms);
    EXPECT_EQ(s.frames, 100);
    EXPECT_NEAR(s.meanMs, 10.6, 1e-9);
    EXPECT_DOUBLE_EQ(s.p99Ms, 40.0);  // 2 slow frames in 100 are above the 99th percentile's rank
    EXPECT_DOUBLE_EQ(s.maxMs, 40.0);
    EXPECT_EQ(eng::formatSummary(s, 1280, 720, "script line 4"),
              "bench: 100 frames of script line 4 at 1280x720, mean 10.60 ms, p99 40.00 ms, worst 40.00 ms (94 fps)");

    const auto few = eng::summarizeFrames({3.0, 5.0}, 5);  // fewer frames than the warm-up: keep them
    EXPECT_EQ(few.frames, 2);
    EXPECT_DOUBLE_EQ(few.p99Ms, 5.0);
    EXPECT_EQ(eng::summarizeFrames({}).frames, 0);
}

}  // namespace
