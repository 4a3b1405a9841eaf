/*
 * Turns the argument list into an Options value or a one-line error, and builds the help text from
 * the same table. The table holds each flag's name, value word, help and a function that checks
 * and stores its value. parseOptions looks every argument up there and lets the entry write into
 * the result; the rules on which flags go together run after the loop. applyScriptFlags sends a
 * script's flags through the same parser and merges four settings into the caller's options. A new
 * flag needs a table entry, and a rule at the end only if it clashes with others.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/ads/LocalAds.h"

namespace lapak {

namespace {

// The number has to fill the whole string: from_chars stops at the first character it can't use,
// so "12px" leaves p short of the end and is refused. A leading blank or plus sign is refused too.
// The ec test must come before the range test, because out stays unwritten when parsing fails and
// some callers pass it in uninitialised.
bool wholeNumber(const std::string& v, long long lo, long long hi, long long& out) {
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && ec == std::errc() && p == v.data() + v.size() && out >= lo && out <= hi;
}

// Filters the characters before strtod sees them, since strtod would also take "inf", "nan", hex
// and leading blanks. "1e3" gives 1000. "1e" passes the filter, but strtod stops before the e and
// the end test refuses it. "-5" parses and then fails on out > 0.
bool positiveSeconds(const std::string& v, double& out) {
    if (v.empty()) return false;
    // The cast matters: isdigit is undefined for a negative char, which a byte of non-ASCII text
    // can be.
    for (char c : v)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return false;
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    // A cap of about 31 years keeps the frame count far from overflowing.
    return end && *end == '\0' && std::isfinite(out) && out > 0 && out <= 1e9;
}

struct Flag {
    const char* name;
    // The word also steers the error text: parseOptions takes a one-letter word to mean a number.
    const char* value;  // nullptr: takes no value
    const char* help;
    // Stores the value; false with the reason when it does not fit.
    std::function<bool(Options&, const std::string&, std::string&)> apply;
};

// Parses into a local, so out keeps its old size when the number does not fit.
bool windowSize(const std::string& v, int& out, std::string& why) {
    long long n;
    if (!wholeNumber(v, 1, 16384, n)) return why = "expected 1 to 16384 pixels", false;
    out = static_cast<int>(n);
    return true;
}

bool notEmpty(const std::string& v, std::string& field, std::string& why) {
    if (v.empty()) return why = "must not be empty", false;
    field = v;
    return true;
}

// Built once on the first call, in the order --help prints. Flags without a value return the
// assignment itself, which is true, so they can't fail. parseOptions relies on that: after a
// failure it measures the value word, and theirs is null.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> all = {
        {"--headless", nullptr, "no window, GL or audio device, as fast as the machine allows (60 s unless --seconds or --script)",
         [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--seconds", "N", "stop after N seconds of game time (N x 60 fixed frames)",
         [](Options& o, const std::string& v, std::string& why) {
             if (!positiveSeconds(v, o.seconds)) return why = "expected seconds above 0", false;
             return true;
         }},
        {"--script", "FILE", "drive the game from a script file; ends when the script does",
         [](Options& o, const std::string& v, std::string& why) { return notEmpty(v, o.script, why); }},
        {"--seed", "N", "seed of the random source (default: 1; a fresh one in a window without a script)",
         [](Options& o, const std::string& v, std::string& why) {
             // Parsed as unsigned 64-bit rather than through wholeNumber, whose long long can't
             // hold the upper half of the range. from_chars takes no minus sign for an unsigned
             // type, so "-1" is refused instead of wrapping round.
             std::uint64_t s = 0;
             auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
             if (v.empty() || ec != std::errc() || p != v.data() + v.size()) return why = "expected a whole number from 0", false;
             o.seed = s;
             return true;
         }},
        {"--save-dir", "DIR", "folder of the save file, made when missing (default: ~/.local/share/lapak in a window; a fresh temporary folder, removed at exit, headless or with a script)",
         [](Options& o, const std::string& v, std::string& why) { return notEmpty(v, o.saveDir, why); }},
        {"--data-dir", "DIR", "folder of the designer data (default: data/ beside the program, or ../share/lapak/data)",
         [](Options& o, const std::string& v, std::string& why) { return notEmpty(v, o.dataDir, why); }},
        {"--screenshot", "FILE", "write a PNG of the window after the script or at exit",
         [](Options& o, const std::string& v, std::string& why) { return notEmpty(v, o.screenshot, why); }},
        {"--width", "W", "window width in pixels (default 1280)",
         [](Options& o, const std::string& v, std::string& why) { return windowSize(v, o.width, why); }},
        {"--height", "H", "window height in pixels (default 720)",
         [](Options& o, const std::string& v, std::string& why) { return windowSize(v, o.height, why); }},
        {"--android", nullptr, "the phone touch scheme (joystick, look area, buttons) on the desktop",
         [](Options& o, const std::string&, std::string&) { return o.android = true; }},
        {"--skip-intro", nullptr, "start playing at once: no splash, title menu or name panel",
         [](Options& o, const std::string&, std::string&) { return o.skipIntro = true; }},
        {"--skip-tutorial", nullptr, "do not start the tutorial when play begins (its steps still tick off)",
         [](Options& o, const std::string&, std::string&) { return o.skipTutorial = true; }},
        {"--ads", "MODE", "how the local test ads go: ok, fail, slow, empty or showfail (default: data/ads.json)",
         [](Options& o, const std::string& v, std::string& why) {
             // The parsed mode only proves the word is valid; the text itself is stored, since an
             // empty string in Options means that no mode was given.
             eng::ads::LocalAdsMode mode = eng::ads::LocalAdsMode::Ok;
             if (!eng::ads::parseLocalAdsMode(v, mode)) return why = "expected ok, fail, slow, empty or showfail", false;
             o.ads = v;
             return true;
         }},
        {"--bench-frames", "N", "run N frames and print frame-time figures (mean and p99), then exit",
         [](Options& o, const std::string& v, std::string& why) {
             // The upper limit keeps the cast to int below from overflowing.
             long long n;
             if (!wholeNumber(v, 1, 100000000, n)) return why = "expected a whole number above 0", false;
             o.benchFrames = static_cast<int>(n);
             return true;
         }},
        {"--bench-scene", "NAME", "with --bench-frames in a window: 'triangles' swaps the world for a 20,000-triangle test scene",
         [](Options& o, const std::string& v, std::string& why) { return notEmpty(v, o.benchScene, why); }},
        {"--bench-start", nullptr, "in a window: print when the first frame is drawn and, once start is pressed, the first frame of play",
         [](Options& o, const std::string&, std::string&) { return o.benchStart = true; }},
        {"--debug-keys", nullptr, "the developer keys F1-F7 (test message, money in and out, experience, hunger, bag, save now)",
         [](Options& o, const std::string&, std::string&) { return o.debugKeys = true; }},
        {"--record", "FILE", "record the run: every frame's input, the seed and flags, a state checksum every second",
         [](Options& o, const std::string& v, std::string& why) { return notEmpty(v, o.record, why); }},
        {"--replay", "FILE", "play a recorded run back (headless or in a window); stops at the first frame whose state differs",
         [](Options& o, const std::string& v, std::string& why) { return notEmpty(v, o.replay, why); }},
        {"--autoplay", "DAYS", "play DAYS game days by itself (1-1000), checking the game's rules; a line each game hour, a summary at the end",
         [](Options& o, const std::string& v, std::string& why) {
             long long n = 0;
             if (!wholeNumber(v, 1, 1000, n)) return why = "expected a whole number of days from 1 to 1000", false;
             o.autoplayDays = static_cast<int>(n);
             return true;
         }},
        {"--reload-daily", nullptr, "with --autoplay: save and build the town again from the save every game morning (the soak)",
         [](Options& o, const std::string&, std::string&) { return o.reloadDaily = true; }},
        {"--help", nullptr, "print this list and exit",
         [](Options& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return all;
}

}  // namespace

// Reads left to right and stops at the first error. The options read up to then stay in the
// result, so callers must look at error before using them. A flag given twice keeps its last
// value.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    auto fail = [&](std::string line) {
        out.error = std::move(line) + " (see --help)";
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (arg == "-h") arg = "--help";
        std::string value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--script=a=b.txt" gives the value "a=b.txt". Arguments
        // that do not start with "--" are left whole and show up in full in the error.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags())
            if (arg == f.name) flag = &f;
        if (!flag) {
            if (arg.rfind("-", 0) == 0) return fail("unknown flag " + arg);
            return fail("unexpected argument " + arg);
        }
        if (!flag->value) {
            if (inlineValue) return fail(arg + " takes no value");
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) return fail("missing value for " + arg);
            // The next argument is taken as the value whatever it looks like, so "--seconds -5"
            // reaches the flag's own check and gets its message. The ++i keeps the loop from
            // reading it again as a flag.
            value = args[++i];
        }
        std::string why;
        if (!flag->apply(out.options, value, why)) {
            const bool numeric = std::strlen(flag->value) == 1;  // N, W, H
            return fail(std::string(numeric ? "bad number for " : "bad value for ") + arg + ": " + (value.empty() ? "\"\"" : value) + ", " + why);
        }
        // Help wins over whatever follows it and over the combination rules below, but an error in
        // an earlier argument has already returned.
        if (out.options.help) return out;
    }
    // These rules wait until all arguments are read, so the order of the flags on the command line
    // makes no difference.
    const Options& o = out.options;
    if (o.headless && !o.screenshot.empty()) return fail("--screenshot needs a window, not --headless");
    if (!o.benchScene.empty() && (o.benchFrames <= 0 || o.headless))
        return fail("--bench-scene goes with --bench-frames in a window");
    if (o.headless && o.benchStart) return fail("--bench-start needs a window, not --headless");
    if (o.benchFrames > 0 && !o.script.empty()) return fail("--bench-frames measures the plain scene; a script measures with bench FRAMES");
    // The seed is tested for being present, not for its value, so --seed 0 is refused as well.
    // --reload-daily needs no mention in the list: a replay that gets past it has autoplayDays at
    // 0, and the next rule then refuses the flag.
    if (!o.replay.empty()) {
        // A recording brings its own start: nothing else may shape it, and no save is touched.
        if (!o.record.empty() || !o.script.empty() || o.seed || !o.saveDir.empty() || o.benchFrames > 0 || o.seconds > 0 ||
            o.android || o.skipIntro || o.skipTutorial || !o.ads.empty() || o.debugKeys || o.autoplayDays > 0)
            return fail("--replay takes its seed, flags and start from the file; it goes only with --headless, --data-dir and the window's flags");
    }
    if (o.reloadDaily && o.autoplayDays == 0) return fail("--reload-daily goes with --autoplay");
    if (o.autoplayDays > 0 && (!o.script.empty() || o.benchFrames > 0 || o.seconds > 0))
        return fail("--autoplay plays by itself: not with --script, --seconds or --bench-frames");
    if (!o.record.empty() && o.benchFrames > 0) return fail("--record goes with a played or scripted run, not --bench-frames");
    return out;
}

// Works in two passes: the names are held against the allowed list, then parseOptions checks the
// values as it would on the command line. Nothing is written to options until both have passed, so
// an error leaves them as they were.
std::string applyScriptFlags(Options& options, const std::vector<std::string>& flags) {
    if (flags.empty()) return {};
    static const char* const allowed[] = {"--skip-intro", "--skip-tutorial", "--android", "--ads"};
    for (const std::string& f : flags) {
        if (f.rfind("--", 0) != 0) continue;  // a value
        // Without an '=' find gives npos and substr keeps the whole flag, so "--ads=slow" and
        // "--ads" both come out as "--ads".
        const std::string name = f.substr(0, f.find('='));
        bool ok = false;
        for (const char* a : allowed) ok = ok || name == a;
        if (!ok) return "the script's flags line cannot set " + name + " (only --skip-intro, --skip-tutorial, --android, --ads)";
    }
    const ParsedOptions parsed = parseOptions(flags);
    if (!parsed.error.empty()) return "the script's flags line: " + parsed.error;
    const Options& s = parsed.options;
    // Joined with "or", so a script can switch these on but not undo what the command line set.
    // The ads mode is different: one given by the script replaces the command line's.
    options.skipIntro = options.skipIntro || s.skipIntro;
    options.skipTutorial = options.skipTutorial || s.skipTutorial;
    options.android = options.android || s.android;
    if (!s.ads.empty()) options.ads = s.ads;
    return {};
}

std::string usageText() {
    std::string s =
        "usage: lapak [flags]\n"
        "Lapak, a first-person second-hand shop game. With no flags it opens a window and plays.\n\n";
    for (const Flag& f : flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Help starts in column 22: "  --seconds N" is 13 characters and gets 9 blanks. A left
        // part of 22 or more gets two blanks instead, so the words don't run together.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        s += left + f.help + "\n";
    }
    s += "\nExit codes: 0 done, 1 a script expectation failed or a replay differed, 2 bad flags, a bad script or replay file, no data folder or no window.\n";
    return s;
}

}  // namespace lapak
