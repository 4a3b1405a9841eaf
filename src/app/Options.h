// The program's command line: every flag, its checks and the --help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lapak {

struct Options {
    bool headless = false;
    double seconds = -1.0;  // game seconds before stopping; < 0: not given
    std::string script;
    std::optional<std::uint64_t> seed;
    std::string saveDir;  // empty: the default folder of the run
    std::string dataDir;  // empty: $LAPAK_DATA_DIR, or found beside the executable
    std::string screenshot;
    int width = 1280;
    int height = 720;
    bool android = false;
    bool skipIntro = false;     // play at once: no splash, no menu, no name
    bool skipTutorial = false;  // the tutorial is not started at the game start
    std::string ads;  // the local ads provider's mode; empty: data/ads.json decides
    int benchFrames = 0;
    std::string benchScene;
    bool benchStart = false;
    bool debugKeys = false;
    std::string record;  // write the run's input and state checksums to this file
    std::string replay;  // play a recorded run back, checking its checksums
    int autoplayDays = 0;    // > 0: the autoplayer plays this many game days
    bool reloadDaily = false;
    bool help = false;
};

// Headless without --seconds and without a script runs this long.
constexpr double kDefaultHeadlessSeconds = 60.0;

struct ParsedOptions {
    Options options;
    std::string error;  // one line, without the "lapak: " prefix; empty when the flags are fine
};

// `args` are the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();

// A script's `flags` line: only the flags that shape how the scene starts are taken there
// (--skip-intro, --skip-tutorial, --android, --ads); they add to the command line's. Returns
// the error line, empty when they are fine.
std::string applyScriptFlags(Options& options, const std::vector<std::string>& flags);

}  // namespace lapak
