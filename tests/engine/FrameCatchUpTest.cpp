#include <gtest/gtest.h>

#include <cmath>

#include "engine/FrameCatchUp.h"
#include "engine/Time.h"

namespace {

// Game seconds run in `draws` display frames of `draw` real seconds each.
double gameSecondsFor(double draw, long draws) {
    eng::FrameCatchUp catchUp;
    long frames = 0;
    for (long i = 0; i < draws; ++i) frames += catchUp.framesFor(draw);
    return static_cast<double>(frames) * eng::Time::kFrame;
}

// A window drawing slowly still runs the game at the wall clock's pace: the start's 8 s take
// 8 s whether a frame is drawn in 16 ms or in 200 ms.
TEST(FrameCatchUp, GameTimeKeepsWithRealTimeWhileDrawingIsSlow) {
    for (double draw : {1.0 / 60.0, 0.05, 0.08, 0.12, 0.2, 0.25}) {
        SCOPED_TRACE(draw);
        const long draws = std::lround(8.0 / draw);
        EXPECT_NEAR(gameSecondsFor(draw, draws), static_cast<double>(draws) * draw, 1.0 / 60.0 + 1e-6);
    }
}

TEST(FrameCatchUp, AStallIsLetGoPastTheCap) {
    eng::FrameCatchUp catchUp;
    EXPECT_EQ(catchUp.framesFor(3.0), eng::FrameCatchUp::kMostFrames);
    // Nothing of the stall is owed afterwards: the next frame runs one frame, no burst.
    EXPECT_EQ(catchUp.framesFor(1.0 / 60.0 + 1e-6), 1);
}

TEST(FrameCatchUp, AFractionOfAFrameIsCarriedAndForgivingDropsIt) {
    eng::FrameCatchUp catchUp;
    EXPECT_EQ(catchUp.framesFor(0.01), 0);
    EXPECT_EQ(catchUp.framesFor(0.01), 1);
    EXPECT_EQ(catchUp.framesFor(0.0), 0);
    catchUp.framesFor(0.015);  // one frame, a little more than a millisecond left over
    catchUp.forgive();
    EXPECT_EQ(catchUp.framesFor(0.016), 0);
}

}  // namespace
