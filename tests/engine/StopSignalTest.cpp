#include "engine/StopSignal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Each case runs in a child of its own: the handlers are the whole process's.
using StopSignalDeathTest = ::testing::Test;

TEST_F(StopSignalDeathTest, TheFirstStopIsAskedAndASecondEndsTheProcess) {
    for (int second : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                eng::StopSignal::install(30);
                std::raise(SIGTERM);
                if (!eng::StopSignal::asked()) ::_exit(1);
                eng::StopSignal::acknowledge();  // closing gracefully, and a second signal still ends it
                std::raise(second);
                ::_exit(0);
            },
            ::testing::ExitedWithCode(128 + second), "a second stop signal: ended without saving");
    }
}

TEST_F(StopSignalDeathTest, AFrameThatNeverReturnsIsEndedAfterTheGrace) {
    EXPECT_EXIT(
        {
            eng::StopSignal::install(1);
            std::raise(SIGINT);
            for (;;) ::pause();  // the hung frame
        },
        ::testing::ExitedWithCode(128 + SIGINT), "the frame did not return within 1 s of the stop signal");
}

TEST_F(StopSignalDeathTest, AStopTheLoopSawIsLeftToCloseInItsOwnTime) {
    EXPECT_EXIT(
        {
            eng::StopSignal::install(1);
            if (eng::StopSignal::asked()) ::_exit(1);
            std::raise(SIGTERM);
            eng::StopSignal::acknowledge();
            // A slow save past the grace: nothing ends it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            ::_exit(eng::StopSignal::asked() ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
