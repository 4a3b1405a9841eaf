// Runs the real program and checks what it prints and how it exits.
#include <gtest/gtest.h>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "engine/replay/ReplayFile.h"

// Starts the built program as a child process and judges it from outside, by its exit code, its
// two output streams and the files it leaves. runLapak spawns it, drains both streams and returns
// a Proc; the signal test goes through a shell instead, since it has to signal a run that is still
// going. The fixture supplies a scratch folder, where script() writes input scripts and the tests
// keep save folders and recordings. The codes expected are 0 for a good run, 1 for a failed
// expectation or a replay that differs, and 2 for refused flags, scripts or files.
extern char** environ;

namespace {

struct Proc {
    // Stays -1 when the pipes, the spawn or the wait fail, so such a run matches none of the codes
    // the tests expect.
    int code = -1;
    std::string out;
    std::string err;
};

// `dropEnv`: variables the program must not see (a run with no display).
Proc runLapak(const std::vector<std::string>& args, const std::vector<std::string>& dropEnv = {}) {
    Proc p;
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return p;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
    // The file actions run in the order they were added: the closes have to follow both dup2
    // calls, which still need the write ends open.
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) posix_spawn_file_actions_addclose(&fa, fd);
    std::vector<std::string> all{LAPAK_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of `all`, which must neither change nor go away before
    // the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        bool keep = true;
        // Searching back from position 0 tests the start of the entry only, and the added "=" asks
        // for the whole name: dropping DISPLAY removes "DISPLAY=:0" but keeps
        // "WAYLAND_DISPLAY=wayland-0".
        for (const auto& d : dropEnv) keep = keep && std::string(*e).rfind(d + "=", 0) != 0;
        if (keep) env.push_back(*e);
    }
    env.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, LAPAK_BINARY, &fa, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&fa);
    // The parent's copies of the write ends must go before the reading starts; while one is open,
    // read never reports the end of the stream.
    close(outPipe[1]);
    close(errPipe[1]);
    // Read both streams as they come so neither pipe fills up.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&p.out, &p.err};
    int open = 2;
    // Ends when both streams have closed, or when neither has had anything to report for 20
    // seconds.
    while (spawned == 0 && open > 0 && poll(fds, 2, 20000) > 0) {
        for (int i = 0; i < 2; ++i) {
            // A stream that was closed with nothing left in it can report POLLHUP alone, and it
            // still has to reach the read that returns 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) sinks[i]->append(buf, static_cast<std::size_t>(n));
            else {
                close(fds[i].fd);
                // poll skips a negative descriptor, and the clean-up loop below then does not
                // close it a second time.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (auto& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    // A normal exit gives the program's own code; death by a signal gives 128 plus its number, as
    // shells do, so SIGTERM (15) becomes 143.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid) p.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return p;
}

class AppBinary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests in one process use the same path in turn, which is why TearDown empties it.
        dir_ = std::filesystem::temp_directory_path() / ("lapak_app_tests_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string script(const std::string& name, const std::string& text) {
        const auto path = (dir_ / name).string();
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is handed to the program.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path dir_;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(AppBinary, HelpAndBadFlags) {
    Proc p = runLapak({"--help"});
    EXPECT_EQ(p.code, 0);
    EXPECT_TRUE(has(p.out, "--bench-frames N")) << p.out;

    struct Case {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"--foo"}, "lapak: unknown flag --foo (see --help)\n"},
        {{"--headless", "--seconds"}, "lapak: missing value for --seconds (see --help)\n"},
        {{"--headless", "--seed", "x"}, "lapak: bad number for --seed: x, expected a whole number from 0 (see --help)\n"},
        {{"--headless", "--ads", "maybe"},
         "lapak: bad value for --ads: maybe, expected ok, fail, slow, empty or showfail (see --help)\n"},
        {{"--headless", "--bench-start"}, "lapak: --bench-start needs a window, not --headless (see --help)\n"},
    };
    for (const auto& c : cases) {
        p = runLapak(c.args);
        EXPECT_EQ(p.code, 2) << c.args[0];
        // Compared whole, not searched: the error stream must hold this one line and nothing
        // besides.
        EXPECT_EQ(p.err, c.line);
        EXPECT_EQ(p.out, "");  // nothing ran
    }
}

TEST_F(AppBinary, HeadlessRunsForItsSeconds) {
    Proc p = runLapak({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_TRUE(has(p.out, "lapak: ran 0.5 s of game time headless")) << p.out;

    // The cap stops a script that would run longer: not a failure, and said so.
    p = runLapak({"--headless", "--seconds", "1", "--script", script("long.lapak", "wait 1\nexpect GameVariable.uangPemain > -1e9\nwait 5\n")});
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_TRUE(has(p.out, "stopped after 1 s of game time, script at line 3")) << p.out;

    p = runLapak({"--headless", "--bench-frames", "20"});
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_TRUE(has(p.out, "bench: 20 frames")) << p.out;
}

TEST_F(AppBinary, ScriptExitCodes) {
    struct Case {
        std::string name, text;
        int code;
        std::string out, err;  // parts that must appear
    } cases[] = {
        {"ok.lapak", "set GameVariable.uangPemain 750\nwait 0.5\nget GameVariable.uangPemain\nexpect GameVariable.uangPemain == 750\n", 0,
         "GameVariable.uangPemain = 750\nscript ok\n", ""},
        {"miss.lapak", "frames 2\nexpect GameVariable.uangPemain == -1\n", 1, "",
         "miss.lapak:2: expected GameVariable.uangPemain == -1, found "},
        {"bad.lapak", "wait 1\n\njump 3\n", 2, "", "bad.lapak:3: unknown command jump\n"},
        {"path.lapak", "wait 1\nget GameVariable.uangPemainn\n", 2, "",
         "path.lapak:2: unknown path GameVariable.uangPemainn (GameVariable has no field uangPemainn)\n"},
        {"later.lapak", "get @NotHereYet.active\n", 2, "", "later.lapak:1: unknown path @NotHereYet.active (no object named NotHereYet)\n"},
        {"saves.lapak", "save\nexpect SaveSistem.savesWritten == 1\nload\nexpect SaveSistem.loadOutcome == loaded\n", 0, "script ok", ""},
        {"extra.lapak", "save now\n", 2, "", "extra.lapak:1: too many arguments (save)\n"},
        {"bench.lapak", "wait 1\nbench 300\n", 2, "", "bench.lapak:2: bench needs the window (run without --headless)\n"},
        {"count.lapak", "bench 0\n", 2, "", "count.lapak:1: bad number 0 (bench FRAMES"},
        {"consent.lapak", "flags --android\nframes 1\ncall LocalConsent.Jawab mungkin\n", 2, "", "consent.lapak:3: call LocalConsent.Jawab"},
    };
    for (const auto& c : cases) {
        const Proc p = runLapak({"--headless", "--script", script(c.name, c.text)});
        EXPECT_EQ(p.code, c.code) << c.name << "\n" << p.out << p.err;
        EXPECT_TRUE(has(p.out, c.out)) << c.name << ": " << p.out;
        EXPECT_TRUE(has(p.err, c.err)) << c.name << ": " << p.err;
        if (c.code != 0) {
            // A script that failed or was refused must not also claim success.
            EXPECT_FALSE(has(p.out, "script ok")) << c.name;
        }
    }

    // Only the path is made here; no file is written to it.
    const std::string missing = (dir_ / "missing.lapak").string();
    const Proc p = runLapak({"--headless", "--script", missing});
    EXPECT_EQ(p.code, 2);
    EXPECT_TRUE(has(p.err, missing + ": cannot read the script")) << p.err;
}

// Reads the game clock and the money at two moments, 2 and 5.5 seconds in, and compares the
// complete output of two runs. No value is written down, so a change in the game's pace does not
// break the test, but output that varies between equal runs does.
TEST_F(AppBinary, SameSeedSameRun) {
    const std::string s = script("trace.lapak", R"(wait 2
get GameVariable.jam
get GameVariable.uangPemain
wait 3.5
get GameVariable.jamFloat
get GameVariable.hari
)");
    const Proc a = runLapak({"--headless", "--seed", "11", "--script", s});
    const Proc b = runLapak({"--headless", "--seed", "11", "--script", s});
    EXPECT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(has(a.out, "script ok"));
}

// Built without a window, or with one but no display: one line pointing to --headless.
TEST_F(AppBinary, WithoutAWindowPointsToHeadless) {
    // Taking the display variables away makes the run behave the same on a desktop as on a machine
    // without a screen.
    const Proc p = runLapak({"--seconds", "1"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(p.code, 2);
    EXPECT_TRUE(has(p.err, "--headless")) << p.err;
}

// The rating prompt's answer lives in the save folder's preferences, outside the save: a second
// run there, even a new game without the save, is never asked again; a run without --save-dir
// leaves the player's own folder alone.
TEST_F(AppBinary, TheRatingAnswerIsKeptBesideTheSaveAndNowhereElse) {
    const std::string saves = (dir_ / "saves").string();
    const std::string home = (dir_ / "home").string();
    std::filesystem::create_directories(home);
    // Expects no answer at the start and an answer at the end, so it passes only where none has
    // been kept yet. That is what makes it useful again further down, in a run that must not see
    // the first one's answer.
    const std::string rate = script("rate.lapak",
                                    "flags --skip-intro --skip-tutorial\nframes 2\nexpect Tidur.feedback == 0\n"
                                    "set GameVariable.hari 3\ncall Tidur.Interact\nwait 0.6\n"
                                    "click /Canvas/PanelHarian/Kartu/ButtonClose\nwait 4.2\nkey Return\nframes 1\n"
                                    "click /Canvas/PanelNilai/Kartu/ButtonNilai\nexpect Tidur.feedback == 1\n");
    Proc p = runLapak({"--headless", "--ads", "fail", "--save-dir", saves, "--script", rate});
    ASSERT_EQ(p.code, 0) << p.out << p.err;
    EXPECT_TRUE(std::filesystem::exists(saves + "/preferences.json"));

    std::filesystem::remove(saves + "/lapak.sav");  // a new game on the same device
    // With the save and its backup both gone, the answer expected by the next run has to come from
    // what is left in the folder.
    std::filesystem::remove(saves + "/lapak.sav.bak");
    const std::string asked = script("asked.lapak", "flags --skip-intro --skip-tutorial\nframes 2\nexpect Tidur.feedback == 1\n");
    p = runLapak({"--headless", "--save-dir", saves, "--script", asked});
    EXPECT_EQ(p.code, 0) << p.out << p.err;

    // Headless without --save-dir: the run's own temporary folder, never $HOME's.
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the setenv calls, which may invalidate what getenv returned. The raw pointers
    // are then used only to tell an unset variable from a set one.
    const std::string keptHome = oldHome ? oldHome : "", keptXdg = oldXdg ? oldXdg : "";
    setenv("HOME", home.c_str(), 1);
    // Points inside the same empty home, so data written by way of either variable shows up in the
    // single check at the end. runLapak reads the environment when it is called and passes these
    // values on.
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    p = runLapak({"--headless", "--ads", "fail", "--script", rate});
    // The change was made to the test process itself and would reach later tests, so both
    // variables are put back as they were, and unset if they were unset.
    if (oldHome) setenv("HOME", keptHome.c_str(), 1);
    else unsetenv("HOME");
    if (oldXdg) setenv("XDG_DATA_HOME", keptXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(p.code, 0) << p.out << p.err;
    // Even an empty folder left in there would fail this.
    EXPECT_TRUE(std::filesystem::is_empty(home));
}

TEST_F(AppBinary, TheSaveFolderIsMadeWhenMissingOrRefusedInOneLine) {
    // Neither of the two levels exists yet, so the program has to make the parent as well.
    const std::string folder = (dir_ / "saves" / "nested").string();
    Proc p = runLapak({"--headless", "--save-dir", folder, "--script", script("s.lapak", "save\n")});
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_TRUE(std::filesystem::exists(folder + "/lapak.sav"));
    // The next start loads it.
    p = runLapak({"--headless", "--save-dir", folder, "--script", script("l.lapak", "expect SaveSistem.loadOutcome == loaded\n")});
    EXPECT_EQ(p.code, 0) << p.out << p.err;

    // An ordinary file stands where the folder should be, so it can be neither used nor created.
    std::ofstream(dir_ / "plain") << "x";
    p = runLapak({"--headless", "--save-dir", (dir_ / "plain").string(), "--seconds", "1"});
    EXPECT_EQ(p.code, 2);
    EXPECT_EQ(p.err, "lapak: --save-dir: the save folder " + (dir_ / "plain").string() + " is a file\n");
    EXPECT_EQ(p.out, "");
}

TEST_F(AppBinary, SigtermOrSigintSavesAHeadlessRunAndStops) {
    for (const std::string sig : {"TERM", "INT"}) {
        // Each signal gets its own folder, with the log beside it: TERM and TERM.log.
        const std::string folder = (dir_ / sig).string();
        // After bash -c the first argument becomes $0, the program, and the second $1, the folder.
        // The run is far too long to end by itself, and the closing wait hands the program's exit
        // code on as the shell's. A shell without job control starts background commands with
        // SIGINT ignored, so the INT round passes only if the program sets its own handling of it.
        const std::string cmd = "bash -c '\"$0\" --headless --save-dir \"$1\" --seconds 100000 >\"$1.log\" 2>&1 & pid=$!; sleep 3; "
                                "kill -" + sig + " $pid; wait $pid' " LAPAK_BINARY " " + folder;
        const int rc = std::system(cmd.c_str());
        // std::system returns a wait status and not a plain exit code: 0 still means a normal exit
        // with 0, but an exit with 2 would show as 512.
        EXPECT_EQ(rc, 0) << sig;
        EXPECT_TRUE(std::filesystem::exists(folder + "/lapak.sav")) << sig;
        std::ifstream log(folder + ".log");
        // The braces matter: with round brackets this line would declare a function.
        const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(has(text, "stopped by a signal")) << sig << ": " << text;
    }
}

TEST_F(AppBinary, KeluarOnTheTitleMenuSavesAndEndsTheRun) {
    const std::string folder = (dir_ / "keluar").string();
    // Nothing after the press runs: the failing expectation is never reached.
    const std::string quit = script("keluar.lapak", "set GameVariable.uangPemain 777\nwait 7.3\nclick /Canvas/Menu/ButtonKeluar\n"
                                                     "wait 5\nexpect GameVariable.uangPemain == -1\n");
    Proc p = runLapak({"--headless", "--save-dir", folder, "--script", quit});
    // Had the script gone on, its last line would have failed on 777 and given 1.
    EXPECT_EQ(p.code, 0) << p.out << p.err;
    EXPECT_TRUE(has(p.out, "quit from the menu after 7.3")) << p.out;
    // The first script has no save command, so finding 777 here shows that quitting wrote the
    // save.
    const std::string loaded = script("loaded.lapak", "expect SaveSistem.loadOutcome == loaded\nexpect GameVariable.uangPemain == 777\n");
    p = runLapak({"--headless", "--save-dir", folder, "--script", loaded});
    EXPECT_EQ(p.code, 0) << p.out << p.err;
}

namespace {
std::string slurp(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are; the checksum is taken over them.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The recording with one line changed and its closing sum made good again.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match only. `from` has to occur in the text: otherwise find gives npos and
    // replace throws.
    text.replace(text.find(from), from.size(), to);
    // Cuts at the last "sum ", so the new sum covers everything before the closing line, including
    // the newline that ends the line above it.
    text.resize(text.rfind("sum "));
    char buf[24];
    // Sixteen hex digits padded with zeros, which with the end mark take 17 of the 24 bytes.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(eng::replay::fnv1a(text)));
    return text + "sum " + buf + "\n";
}
}  // namespace

TEST_F(AppBinary, ARecordedRunReplaysAndABadRecordingIsRefusedInOneLine) {
    const std::string rec = (dir_ / "run.replay").string();
    const std::string s = script("rec.lapak",
                                 "flags --skip-intro --skip-tutorial\nframes 2\nset GameVariable.uangPemain 750\naxis Vertical 1\nwait 1.5\n"
                                 "axis Vertical 0\ncall Uang.TambahUang 25\nkey Tab press\nwait 1\nsave\nload\nwait 1\n");
    Proc p = runLapak({"--headless", "--script", s, "--record", rec});
    ASSERT_EQ(p.code, 0) << p.err;
    // 212 is the 2 frames asked for plus 3.5 seconds of waits (1.5 + 1 + 1) at 60 frames a second,
    // which is 210. Changing a wait in the script changes this number here and in the replay
    // below.
    EXPECT_TRUE(has(p.out, "recorded 212 frames")) << p.out;

    p = runLapak({"--headless", "--replay", rec});
    EXPECT_EQ(p.code, 0) << p.out << p.err;
    EXPECT_TRUE(has(p.out, "replay matched: 212 frames")) << p.out;

    // Another amount set: the replay stops at the first checkpoint and names the money.
    const std::string good = slurp(rec);
    std::string noisy = good;
    // Flips one bit of the middle byte and leaves the old sum in place. The length stays the same,
    // so this is reported as damage and not as a cut file.
    noisy[good.size() / 2] = static_cast<char>(noisy[good.size() / 2] ^ 0x20);
    // The sum is made to fit again, so the file is accepted and the difference only comes out in
    // play.
    std::ofstream(dir_ / "other.replay", std::ios::binary) << edited(good, "uangPemain 750", "uangPemain 751");
    p = runLapak({"--headless", "--replay", (dir_ / "other.replay").string()});
    // 1 means the recording was played and differed; the refused files below give 2.
    EXPECT_EQ(p.code, 1) << p.out << p.err;
    EXPECT_TRUE(has(p.out, "the replay differs at frame 59: /Sistem GameVariable.uangPemain")) << p.out;

    // Four recordings that must be refused before a frame is played. The first two are a file cut
    // to a third and the flipped bit; the version and flag rows carry a fitting sum, so their
    // messages come from checks on the content and not from the checksum.
    struct Case {
        std::string name, text, line;
    } cases[] = {
        {"cut.replay", good.substr(0, good.size() / 3), "truncated"},
        {"noise.replay", noisy, "damaged: its checksum does not match"},
        {"version.replay", edited(good, std::string("game ") + lapak::gameVersion(), "game 0.0.1"), "recorded by Lapak 0.0.1, this is Lapak"},
        {"flag.replay", edited(good, "flag --skip-intro", "flag --save-dir=/"), "damaged: it asks for the flag --save-dir"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir_ / c.name, std::ios::binary) << c.text;
        p = runLapak({"--headless", "--replay", (dir_ / c.name).string()});
        EXPECT_EQ(p.code, 2) << c.name;
        EXPECT_TRUE(has(p.err, c.line)) << c.name << ": " << p.err;
        // One newline in all: the refusal is a single line with nothing before or after it.
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
        EXPECT_EQ(p.out, "") << c.name;
    }
    // A replay takes its start from the file alone.
    p = runLapak({"--headless", "--replay", rec, "--seed", "4"});
    // The same recording matched above, so it is the added --seed that gets the run refused.
    EXPECT_EQ(p.code, 2);
}
