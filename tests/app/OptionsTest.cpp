/*
 * Pins down how command line words become options and what the user reads when they cannot.
 * parseOptions returns the options and an error side by side, an empty error meaning success,
 * while applyScriptFlags changes an Options it is given and returns the error text. The script
 * route takes four flags and puts its own words before the message. Errors are compared whole, so
 * rewording one means changing its row here.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using lapak::parseOptions;

TEST(Options, ReadsEveryFlag) {
    // The seed is the largest unsigned 64-bit value, which a signed or floating type on the way
    // would spoil. Width and height cover both spellings, with an equals sign and with a separate
    // word.
    const auto p = parseOptions({"--headless", "--seconds", "2.5", "--seed", "18446744073709551615",
                                 "--save-dir", "/tmp/saves", "--width=800", "--height", "600", "--android",
                                 "--bench-frames", "10"});
    ASSERT_EQ(p.error, "");
    const auto& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.saveDir, "/tmp/saves");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.android);
    EXPECT_EQ(o.benchFrames, 10);
    EXPECT_FALSE(o.help);

    const auto d = parseOptions({});
    EXPECT_EQ(d.error, "");
    EXPECT_FALSE(d.options.headless);
    // A negative length means none was asked for. It cannot be mistaken for a user's choice,
    // because --seconds refuses everything not above 0.
    EXPECT_LT(d.options.seconds, 0);
    EXPECT_FALSE(d.options.seed);
    EXPECT_EQ(parseOptions({"--screenshot", "shot.png"}).options.screenshot, "shot.png");
    EXPECT_EQ(parseOptions({"--script=a b.lapak"}).options.script, "a b.lapak");
    EXPECT_TRUE(parseOptions({"-h"}).options.help);
    // Help wins over what follows it.
    EXPECT_TRUE(parseOptions({"--help", "--nonsense"}).options.help);
}

// Each row is a full argument list with its exact error. Some look nearly right: 72O ends in a
// letter, so a number must be read to its end; 99999999999999999999 is past the 64-bit limit; 1e99
// is finite but still refused. The last two rows hold flags that are good alone and clash
// together.
TEST(Options, BadFlagsGiveOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--foo"}, "unknown flag --foo (see --help)"},
        {{"-x"}, "unknown flag -x (see --help)"},
        {{"level1"}, "unexpected argument level1 (see --help)"},
        {{"--seconds"}, "missing value for --seconds (see --help)"},
        {{"--headless", "--script"}, "missing value for --script (see --help)"},
        {{"--seconds", "abc"}, "bad number for --seconds: abc, expected seconds above 0 (see --help)"},
        {{"--seconds", "0"}, "bad number for --seconds: 0, expected seconds above 0 (see --help)"},
        {{"--seconds", "-5"}, "bad number for --seconds: -5, expected seconds above 0 (see --help)"},
        {{"--seconds", "inf"}, "bad number for --seconds: inf, expected seconds above 0 (see --help)"},
        {{"--seconds=1e99"}, "bad number for --seconds: 1e99, expected seconds above 0 (see --help)"},
        {{"--seed", "-1"}, "bad number for --seed: -1, expected a whole number from 0 (see --help)"},
        {{"--seed", "99999999999999999999"}, "bad number for --seed: 99999999999999999999, expected a whole number from 0 (see --help)"},
        {{"--width", "0"}, "bad number for --width: 0, expected 1 to 16384 pixels (see --help)"},
        {{"--height", "72O"}, "bad number for --height: 72O, expected 1 to 16384 pixels (see --help)"},
        {{"--bench-frames", "0"}, "bad number for --bench-frames: 0, expected a whole number above 0 (see --help)"},
        {{"--script", ""}, "bad value for --script: \"\", must not be empty (see --help)"},
        {{"--headless=yes"}, "--headless takes no value (see --help)"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window, not --headless (see --help)"},
        {{"--bench-frames", "5", "--script", "a.lapak"}, "--bench-frames measures the plain scene; a script measures with bench FRAMES (see --help)"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptions(c.args).error, c.error) << c.args[0];
}

TEST(Options, HelpListsEveryFlagOnItsOwnLine) {
    const std::string help = lapak::usageText();
    // The search text begins with a line break and two spaces and ends with a space, so a flag
    // mentioned inside another flag's description does not count.
    for (const char* flag : {"--headless", "--seconds N", "--script FILE", "--seed N", "--save-dir DIR", "--screenshot FILE",
                             "--width W", "--height H", "--android", "--bench-frames N", "--help"})
        EXPECT_NE(help.find(std::string("\n  ") + flag + " "), std::string::npos) << flag;
    EXPECT_NE(help.find("60 s"), std::string::npos);  // the headless default run
}

TEST(Options, ScriptFlagsTakeOnlyWhatShapesTheStart) {
    lapak::Options o;
    EXPECT_EQ(lapak::applyScriptFlags(o, {"--skip-intro", "--skip-tutorial", "--ads", "slow", "--android"}), "");
    EXPECT_TRUE(o.skipIntro);
    EXPECT_TRUE(o.skipTutorial);
    EXPECT_TRUE(o.android);
    EXPECT_EQ(o.ads, "slow");
    EXPECT_TRUE(parseOptions({"--skip-intro"}).options.skipIntro);

    // The same object goes through all three refusals, so the check at the end covers each of
    // them. In the first, a good --skip-intro stands before the refused flag, which shows that
    // flags are not applied one by one as they are read.
    lapak::Options p;
    EXPECT_EQ(lapak::applyScriptFlags(p, {"--skip-intro", "--save-dir", "/tmp"}),
              "the script's flags line cannot set --save-dir (only --skip-intro, --skip-tutorial, --android, --ads)");
    EXPECT_EQ(lapak::applyScriptFlags(p, {"--ads", "sometimes"}),
              "the script's flags line: bad value for --ads: sometimes, expected ok, fail, slow, empty or showfail (see --help)");
    EXPECT_EQ(lapak::applyScriptFlags(p, {"--skip-intro=1"}), "the script's flags line: --skip-intro takes no value (see --help)");
    EXPECT_FALSE(p.skipIntro);  // a refused line changes nothing
}
