// How many fixed game frames a display frame runs: as many as real time owes, so game time
// keeps with the clock on the wall while drawing is slow, but a stall is let go past a cap.
#pragma once

namespace eng {

class FrameCatchUp {
public:
    // A quarter second of game frames: a slow draw (software GL, a busy machine) still keeps
    // game time, a longer stall slows the game down instead of bursting it forward.
    static constexpr int kMostFrames = 15;

    // Real seconds since the last call in; the game frames to run now out.
    int framesFor(double elapsed);
    // Real time spent measuring is not owed afterwards.
    void forgive() { owed_ = 0.0; }

private:
    double owed_ = 0.0;
};

}  // namespace eng
