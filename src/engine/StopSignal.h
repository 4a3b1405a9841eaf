// SIGTERM and SIGINT for a run with no window: the first asks the frame loop to save and stop;
// a second, or a frame loop that has not come back to see the first within the grace time,
// ends the process at once with a line on stderr. The save on disk stays the last one written
// whole (saves go to a side file renamed over it), so ending mid-frame loses only the unsaved
// play.
#pragma once

namespace eng {

class StopSignal {
public:
    static constexpr unsigned kDefaultGraceSeconds = 10;

    // Installs the handlers for this process (once; a later call only changes the grace).
    static void install(unsigned graceSeconds = kDefaultGraceSeconds);
    // A stop was asked; the frame loop checks this between frames.
    static bool asked();
    // The frame loop saw the stop and is closing: the watchdog stands down (a second signal
    // still ends the process).
    static void acknowledge();
};

}  // namespace eng
