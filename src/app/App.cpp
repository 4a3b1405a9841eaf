#include "app/App.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <limits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "app/Autoplay.h"
#include "app/MemoryWatch.h"
#include "app/Replay.h"
#include "content/AdsSetup.h"
#include "content/DataDir.h"
#include "content/MenuSetup.h"
#include "content/TownScene.h"
#include "engine/BasePath.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/StopSignal.h"
#include "engine/save/SaveFile.h"
#include "engine/script/ScriptDriver.h"
#include "game/menu/MainMenu.h"
#include "game/save/SaveSistem.h"
#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/Font.h"
#include "engine/platform/SystemLinks.h"
#include "engine/platform/UiPointer.h"
#include "engine/platform/WindowApp.h"
#endif

namespace lapak {

namespace {

using eng::script::ScriptDriver;
using Clock = std::chrono::steady_clock;

// Set while the program's statics are made, before main: start-up timing counts from here.
const Clock::time_point kProgramStart = Clock::now();

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// --bench-start: when the first frame reaches the screen, and the first frame of play after
// the start press (the press is seen in the game frame that takes it).
class StartTiming {
public:
    explicit StartTiming(eng::Scene& scene) : scene_(scene) {}
    void afterFrame() {
        const MainMenu* menu = scene_.findObjectOfType<MainMenu>(true);
        if (!menu || pressed_) return;
        if (menu->tahap() == MainMenu::Tahap::Nama || menu->tahap() == MainMenu::Tahap::Mulai) {
            pressed_ = true;
            pressedAt_ = Clock::now();
        }
    }
    void drawn() {
        if (!firstShown_) {
            firstShown_ = true;
            std::printf("bench: first frame drawn %.0f ms after the program started\n", msSince(kProgramStart));
            std::fflush(stdout);
        }
        const MainMenu* menu = scene_.findObjectOfType<MainMenu>(true);
        if (!pressed_ || playShown_ || !menu || menu->tahap() != MainMenu::Tahap::Main) return;
        playShown_ = true;
        std::printf("bench: first frame of play drawn %.0f ms after the start press (%.0f ms after the program started)\n",
                    msSince(pressedAt_), msSince(kProgramStart));
        std::fflush(stdout);
    }

private:
    eng::Scene& scene_;
    Clock::time_point pressedAt_{};
    bool firstShown_ = false, pressed_ = false, playShown_ = false;
};

int flagError(const std::string& line) {
    std::cerr << "lapak: " << line << "\n";
    return 2;
}

// Both modes advance through this: the script first, then one fixed frame, up to the cap.
class FrameRunner {
public:
    FrameRunner(eng::Scene& scene, ScriptDriver* driver, std::int64_t maxFrames, Recorder* recorder)
        : scene_(scene), driver_(driver), recorder_(recorder), maxFrames_(maxFrames) {}

    enum class Step { Ran, Draw, End };
    Step advance() {
        if (driver_ && !driver_->beforeFrame()) return Step::End;
        if (driver_ && driver_->takeDrawRequest()) return Step::Draw;
        if (scene_.quitRequested()) return Step::End;
        if (frames_ >= maxFrames_) {
            capped_ = true;
            return Step::End;
        }
        // The one seam both modes share: the input as this frame sees it, whatever fed it.
        if (recorder_) recorder_->beforeStep();
        scene_.step();
        if (recorder_) recorder_->afterStep();
        ++frames_;
        return Step::Ran;
    }
    std::int64_t frames() const { return frames_; }
    // The window may stop at the cap on its own, before asking for the frame past it.
    bool capped() const { return capped_ || frames_ >= maxFrames_; }

private:
    eng::Scene& scene_;
    ScriptDriver* driver_;
    Recorder* recorder_;
    std::int64_t maxFrames_;
    std::int64_t frames_ = 0;
    bool capped_ = false;
};

// A run that is not a player's own (headless, or driven by a script) keeps its save in a fresh
// folder of its own, gone at exit: it never reads or writes the player's save, and no file
// from an earlier run changes it.
class SaveFolder {
public:
    ~SaveFolder() {
        if (!temporary_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(temporary_, ec);
        }
    }
    // The folder to use; empty with `why` set when --save-dir cannot be used.
    std::string choose(const Options& o, std::string& why) {
        if (!o.saveDir.empty()) {
            if (!eng::save::prepareDir(o.saveDir, why)) return {};
            return o.saveDir;
        }
        if (o.headless || !o.script.empty() || !o.replay.empty() || o.autoplayDays > 0) {
            std::string pattern = (std::filesystem::temp_directory_path() / "lapak-save-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) {
                why = "cannot make a temporary save folder";
                return {};
            }
            temporary_ = pattern;
            return pattern;
        }
        // The player's own folder, beside the preferences.
        const std::string dir = eng::playerDataDir();
        std::string cannot = "no home folder to keep the save in";
        if (!dir.empty() && eng::save::prepareDir(dir, cannot)) return dir;
        std::cerr << "lapak: " << cannot << "; this game is not saved\n";
        return std::string();
    }

private:
    std::string temporary_;
};

SaveSistem* saveSistemOf(eng::Scene& scene) { return scene.findObjectOfType<SaveSistem>(true); }

std::int64_t framesFor(double seconds) { return static_cast<std::int64_t>(seconds / eng::Time::kFrame + 0.5); }

std::string secondsText(std::int64_t frames) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(frames) * eng::Time::kFrame);
    return buf;
}

// Code of a run that ended: the script's verdict, or 0 when time ran out first.
int finishRun(const FrameRunner& runner, const ScriptDriver* driver) {
    if (driver && driver->finished()) return driver->exitCode();
    if (driver && runner.capped())
        std::cout << "lapak: stopped after " << secondsText(runner.frames()) << " s of game time, script at line "
                  << driver->currentLine() << "\n";
    return 0;
}

int runBenchHeadless(eng::Scene& scene, int frames) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.step();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    double sum = 0;
    for (double v : ms) sum += v;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(sorted.size() * 0.99))];
    std::printf("bench: %d frames, mean %.3f ms, p99 %.3f ms (headless step)\n", frames, sum / frames, p99);
    return 0;
}

int runHeadless(eng::Scene& scene, const Options& o, ScriptDriver* driver, Recorder* recorder) {
    if (o.benchFrames > 0) return runBenchHeadless(scene, o.benchFrames);
    std::int64_t maxFrames = std::numeric_limits<std::int64_t>::max();
    if (o.seconds > 0) maxFrames = framesFor(o.seconds);
    else if (!driver) maxFrames = framesFor(kDefaultHeadlessSeconds);
    FrameRunner runner(scene, driver, maxFrames, recorder);
    while (!eng::StopSignal::asked() && runner.advance() != FrameRunner::Step::End) {
    }
    if (eng::StopSignal::asked()) {
        eng::StopSignal::acknowledge();
        if (SaveSistem* save = saveSistemOf(scene)) save->SaveAll();
        std::cout << "lapak: stopped by a signal after " << secondsText(runner.frames()) << " s of game time, saved\n";
        return 0;
    }
    if (scene.quitRequested()) {
        // "Keluar": saved as closing the window saves.
        if (SaveSistem* save = saveSistemOf(scene)) save->SaveAll();
        std::cout << "lapak: quit from the menu after " << secondsText(runner.frames()) << " s of game time, saved\n";
        return driver && driver->finished() ? driver->exitCode() : 0;
    }
    if (!driver) std::cout << "lapak: ran " << secondsText(runner.frames()) << " s of game time headless\n";
    return finishRun(runner, driver);
}

#ifdef LAPAK_HAS_WINDOW
// `prepare` builds the scene (and the script's driver and the recorder) once the window shows
// its first frame.
int runWindow(eng::Scene& scene, const Options& o, const std::unique_ptr<ScriptDriver>& driver,
              eng::WindowServices& services, const std::unique_ptr<Recorder>& recorder, const std::function<int()>& prepare) {
    eng::WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.android = o.android;
    config.screenshot = o.screenshot;
    config.benchFrames = o.benchFrames;
    config.benchScene = o.benchScene;
    config.seconds = o.seconds;
    // The recorder is made with the scene, after the window opens.
    if (!o.record.empty())
        config.uiObserver = [&recorder](const eng::UiInput& in) {
            if (recorder) recorder->uiInput(in);
        };
    config.firstFrameColor[0] = kSplashBack.r;
    config.firstFrameColor[1] = kSplashBack.g;
    config.firstFrameColor[2] = kSplashBack.b;
    std::optional<FrameRunner> runner;
    eng::WindowHooks hooks;
    StartTiming timing(scene);
    hooks.prepare = [&] {
        const int rc = prepare();
        if (rc < 0)
            runner.emplace(scene, driver.get(), o.seconds > 0 ? framesFor(o.seconds) : std::numeric_limits<std::int64_t>::max(),
                           recorder.get());
        return rc;
    };
    hooks.advanceFrame = [&runner, &timing, &o, &scene] {
        const FrameRunner::Step step = runner->advance();
        if (o.benchStart && step == FrameRunner::Step::Ran) timing.afterFrame();
        switch (step) {
            case FrameRunner::Step::Ran: return eng::FrameResult::Continue;
            case FrameRunner::Step::Draw: return eng::FrameResult::Draw;
            case FrameRunner::Step::End: break;
        }
        // "Keluar" closes as the close button does: saved at once, before the window goes.
        return scene.quitRequested() ? eng::FrameResult::Close : eng::FrameResult::Quit;
    };
    hooks.services = &services;
    hooks.persist = [&scene] {
        if (SaveSistem* save = saveSistemOf(scene)) save->SaveAll();
    };
    if (o.benchStart) hooks.frameDrawn = [&timing] { timing.drawn(); };
    const int rc = eng::runWindowed(scene, config, hooks);
    if (rc != 0 || !runner) return rc;
    if (scene.quitRequested()) return 0;  // saved as the window closed
    return finishRun(*runner, driver.get());
}
#endif


void wireSaves(ScriptDriver& driver, eng::Scene& scene, const SceneOptions& sceneOptions) {
    driver.setSaveHandlers(
        [&scene](std::string& why) {
            SaveSistem* save = saveSistemOf(scene);
            if (save && save->SaveAll()) return true;
            why = save ? "the save folder cannot be written (see the developer log)" : "the scene has no save cycle";
            return false;
        },
        [&scene, &sceneOptions](std::string&) {
            // As a fresh start: a new scene built from the designer data, then the save.
            scene.reset();
            buildTownScene(scene, sceneOptions);
            return true;
        });
}

std::vector<std::string> scriptLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        lines.push_back(first == std::string::npos ? std::string() : line.substr(first));
    }
    return lines;
}

bool readWhole(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

bool canWrite(const std::string& file, std::string& why) {
    const std::string probe = file + ".part";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return why = "cannot be written", false;
    }
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return true;
}

// Written beside itself and renamed over, so a recording is never half a file.
bool writeWhole(const std::string& file, const std::string& text, std::string& why) {
    const std::string part = file + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            why = "cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        why = "cannot be written";
        return false;
    }
    return true;
}

// The flags that shape how a scene starts; a recording keeps them and its replay takes only these.
const char* const kStartFlags[] = {"--skip-intro", "--skip-tutorial", "--android", "--debug-keys", "--ads"};

eng::replay::Tape startOf(const Options& o, const std::string& saveDir) {
    eng::replay::Tape tape;
    tape.gameVersion = gameVersion();
    if (o.skipIntro) tape.flags.push_back("--skip-intro");
    if (o.skipTutorial) tape.flags.push_back("--skip-tutorial");
    if (o.android) tape.flags.push_back("--android");
    if (o.debugKeys) tape.flags.push_back("--debug-keys");
    if (!o.ads.empty()) tape.flags.push_back("--ads=" + o.ads);
    // A player's own save goes in with the recording, so the replay starts where they did.
    if (!saveDir.empty())
        for (const std::string& name : eng::replay::startFileNames()) {
            std::string bytes;
            if (readWhole(saveDir + "/" + name, bytes)) tape.startFiles[name] = bytes;
        }
    return tape;
}

// The town a run starts from its flags: a play, a script, a replay and the autoplayer all build it
// here, so a recording's start flags always describe the town that was played.
SceneOptions sceneOptionsFor(const Options& o, const std::string& saveDir) {
    SceneOptions s;
    s.android = o.android;
    s.skipIntro = o.skipIntro;
    s.skipTutorial = o.skipTutorial;
    s.tutorialSelesai = o.skipTutorial;
    s.debugKeys = o.debugKeys;
    s.saveDir = saveDir;
    // The preferences sit beside the save, outside it: a new game keeps them.
    if (!saveDir.empty()) s.preferencesFile = saveDir + "/preferences.json";
    return s;
}

// Frames until `frame` says stop: at once headless, or paced and drawn in a window fed only by
// the caller (a replay's or the autoplayer's input, never the player's). Returns the window's code.
int playFrames(eng::Scene& scene, const Options& o, const std::function<bool()>& frame) {
    if (o.headless) {
        while (frame()) {
        }
        return 0;
    }
#ifdef LAPAK_HAS_WINDOW
    eng::WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.android = o.android;
    config.screenshot = o.screenshot;
    config.inputFromReplay = true;
    eng::WindowHooks hooks;
    hooks.advanceFrame = [&frame] { return frame() ? eng::FrameResult::Continue : eng::FrameResult::Quit; };
    return eng::runWindowed(scene, config, hooks);
#else
    (void)scene;
    return 2;
#endif
}

int playReplay(Options o) {
    const std::string what = "replay " + o.replay + ": ";
    std::string text, why;
    if (!readWhole(o.replay, text)) return flagError(what + "cannot be read");
    eng::replay::Tape tape;
    if (!eng::replay::read(text, gameVersion(), tape, why)) return flagError(what + why);
    for (const std::string& f : tape.flags) {
        const std::string name = f.substr(0, f.find('='));
        if (std::find(std::begin(kStartFlags), std::end(kStartFlags), name) == std::end(kStartFlags))
            return flagError(what + "damaged: it asks for the flag " + name);
    }
    const ParsedOptions flags = parseOptions(tape.flags);
    if (!flags.error.empty()) return flagError(what + "damaged: its flags: " + flags.error);
    o.skipIntro = flags.options.skipIntro;
    o.skipTutorial = flags.options.skipTutorial;
    o.android = flags.options.android;
    o.debugKeys = flags.options.debugKeys;
    eng::ads::LocalAdsMode adsMode = eng::ads::LocalAdsMode::Ok;
    if (!flags.options.ads.empty() && eng::ads::parseLocalAdsMode(flags.options.ads, adsMode)) setAdsModeOverride(adsMode);

    SaveFolder saveFolder;  // always a fresh one of its own: a replay never touches a real save
    const SceneOptions sceneOptions = sceneOptionsFor(o, saveFolder.choose(o, why));
    if (sceneOptions.saveDir.empty()) return flagError(what + (why.empty() ? "no save folder to start in" : why));
    for (const auto& [name, bytes] : tape.startFiles)
        if (!writeWhole(sceneOptions.saveDir + "/" + name, bytes, why)) return flagError(what + "its start save " + why);

    eng::Scene scene;
    buildTownScene(scene, sceneOptions);
    scene.random().setSeed(tape.seed);
    scene.cosmeticRandom().setSeed(tape.seed + 1);

    std::unique_ptr<ScriptDriver> driver;
    std::ostringstream quiet, complaints;
    if (!tape.commands.empty()) {
        eng::script::Script script;
        eng::script::ScriptError e;
        if (!eng::script::parseScript(replayScript(tape), o.replay, script, e))
            return flagError(what + "damaged: a recorded command does not read: " + e.message);
        driver = std::make_unique<ScriptDriver>(scene, std::move(script), quiet, complaints);
        wireSaves(*driver, scene, sceneOptions);
        if (!driver->check()) return flagError(what + "a recorded command does not fit this game: " + complaints.str());
        driver->goOnAfterFailures();
    }

    // The window's own pointer handling presses the recorded events, in the window or not.
    std::function<void(const eng::UiInput&)> pressUi;
#ifdef LAPAK_HAS_WINDOW
    eng::Font font;
    std::string fontWhy;
    font.load(fontWhy);  // places a caret as the recording's window did
    eng::UiPointer pointer(scene, &font);
    pressUi = [&pointer](const eng::UiInput& in) { pointer.apply(in); };
#else
    if (!tape.ui.empty()) return flagError(what + "its presses on the UI need the build with the window");
#endif
    Replayer replayer(scene, tape, pressUi);
    std::string failed;  // the first recorded command the replay could not run, and its frame
    std::int64_t failedAt = 0;
    auto frame = [&] {
        if (replayer.done()) return false;
        if (driver && !driver->finished()) {
            driver->beforeFrame();
            if (failed.empty() && driver->failures() > 0) {
                failed = complaints.str();
                failed = failed.substr(0, failed.find('\n'));
                failedAt = replayer.frame();
            }
        }
        replayer.beforeStep();
        scene.step();
        return replayer.afterStep();
    };
    const int rc = playFrames(scene, o, frame);
    if (rc != 0) return rc;
    if (replayer.diverged()) {
        std::cout << "lapak: " << replayer.divergence().line() << "\n";
        // Often the cause: a command that ran in the recording no longer does.
        if (!failed.empty()) std::cout << "lapak: a recorded command failed at frame " << failedAt << ": " << failed << "\n";
        return 1;
    }
    if (replayer.frame() < tape.frames) {
        std::cout << "lapak: the replay stopped at frame " << replayer.frame() << " of " << tape.frames << " (the window closed)\n";
        return rc;
    }
    std::cout << "lapak: replay matched: " << tape.frames << " frames, " << replayer.checked() << " checkpoints\n";
    return rc;
}

int runAutoplay(Options o) {
    // Always a town of its own: the autoplayer never plays on a player's save.
    o.skipIntro = o.skipTutorial = true;
    SaveFolder saveFolder;
    std::string why;
    const SceneOptions sceneOptions = sceneOptionsFor(o, saveFolder.choose(o, why));
    if (sceneOptions.saveDir.empty()) return flagError("--autoplay: " + (why.empty() ? std::string("no save folder") : why));
    // SIGTERM or SIGINT asks for a stop; a second, or a frame that never returns, ends it.
    if (o.headless) eng::StopSignal::install();

    eng::Scene scene;
    buildTownScene(scene, sceneOptions);
    const std::uint64_t seed = o.seed ? *o.seed : 1;
    scene.random().setSeed(seed);
    scene.cosmeticRandom().setSeed(seed + 1);  // as a replay seeds them

    eng::script::Script none;
    none.file = "autoplay";
    std::ostringstream quiet, complaints;
    ScriptDriver driver(scene, std::move(none), quiet, complaints);
    wireSaves(driver, scene, sceneOptions);
    AutoplayOptions ao;
    ao.days = o.autoplayDays;
    ao.reloadDaily = o.reloadDaily;
    Autoplayer player(scene, driver, std::cout, ao);

    // The day's recording, begun each morning from that morning's save: a broken rule leaves it
    // as the replay that shows it.
    auto begin = [&](std::uint64_t daySeed, bool fromSave) {
        eng::replay::Tape tape = startOf(o, fromSave ? sceneOptions.saveDir : std::string());
        tape.seed = daySeed;
        tape.every = 300;  // every 5 s: a day's checks cost little next to its frames
        return std::make_unique<Recorder>(scene, std::move(tape));
    };
    std::unique_ptr<Recorder> recorder = begin(seed, false);
    driver.setCommandObserver([&](const eng::script::Command& c) {
        std::istringstream lines(player.currentLines());
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n)
            if (n == c.line) recorder->command(c, line);
    });
    const auto started = std::chrono::steady_clock::now();
    double memoryDay10 = 0.0;
    MemoryWatch memory;
    player.onMorning = [&](int day) {
        if (o.reloadDaily) {
            // Seeded after the build as a replay of the day will be.
            const std::uint64_t daySeed = seed + static_cast<std::uint64_t>(day);
            scene.random().setSeed(daySeed);
            scene.cosmeticRandom().setSeed(daySeed + 1);
            recorder = begin(daySeed, true);
        }
        const MorningFigures f{day + 1, eng::memoryUse(), liveCounts(scene)};
        if (f.day == MemoryWatch::kFromDay) memoryDay10 = f.memory.residentMb;
        std::printf("autoplay: %s\n", memory.morning(f).c_str());
        std::fflush(stdout);
    };
    auto frame = [&] {
        if (eng::StopSignal::asked() || !player.beforeFrame()) return false;
        recorder->beforeStep();
        scene.step();
        recorder->afterStep();
        player.afterFrame();
        return true;
    };
    const int rc = playFrames(scene, o, frame);
    eng::StopSignal::acknowledge();
    if (rc != 0) return rc;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const AutoplaySummary& sum = player.summary();
    std::cout << sum.text() << "\n";
    const double gameSeconds = static_cast<double>(sum.frames) * eng::Time::kFrame;
    std::printf("autoplay: %.1f s of wall time for %.0f s of game time (%.0fx real time, %.0f frames/s); memory %.1f MB at day 10, %.1f MB now\n",
                wall, gameSeconds, wall > 0 ? gameSeconds / wall : 0.0, wall > 0 ? static_cast<double>(sum.frames) / wall : 0.0, memoryDay10,
                eng::memoryUse().residentMb);
    if (const std::string v = memory.verdict(); !v.empty()) std::printf("autoplay: memory %s\n", v.c_str());
    if (sum.violation) {
        const std::string file = o.record.empty() ? "lapak-violation.replay" : o.record;
        std::string wrote;
        if (writeWhole(file, recorder->finish(), wrote)) std::cout << "autoplay: the day's replay is in " << file << "\n";
        else std::cerr << "lapak: " << file << ": " << wrote << "\n";
        return 1;
    }
    if (!o.record.empty()) {
        std::string wrote;
        if (!writeWhole(o.record, recorder->finish(), wrote)) return flagError("--record " + o.record + ": " + wrote);
    }
    return rc;
}

}  // namespace

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) return flagError(parsed.error);
    Options& o = parsed.options;
    if (o.help) {
        std::cout << usageText();
        return 0;
    }
#ifndef LAPAK_HAS_WINDOW
    if (!o.headless) return flagError("this build has no window; run it with --headless (see --help)");
#endif

    const DataDirChoice data = chooseDataDir(o.dataDir, dataDirFromEnvironment(), eng::executableDir());
    if (data.dir.empty()) return flagError(data.error);
    setDataDir(data.dir);
    if (!o.replay.empty()) return playReplay(o);
    if (o.autoplayDays > 0) return runAutoplay(o);

    std::unique_ptr<ScriptDriver> driver;
    eng::script::Script script;
    if (!o.script.empty()) {
        eng::script::ScriptError e;
        if (!eng::script::loadScript(o.script, script, e)) {
            std::cerr << eng::script::errorLine(o.script, e.line, e.message) << "\n";
            return ScriptDriver::kError;
        }
        if (const std::string why = applyScriptFlags(o, script.flags); !why.empty()) {
            std::cerr << eng::script::errorLine(o.script, 0, why) << "\n";
            return ScriptDriver::kError;
        }
    }

    eng::ads::LocalAdsMode adsMode = eng::ads::LocalAdsMode::Ok;
    if (!o.ads.empty() && eng::ads::parseLocalAdsMode(o.ads, adsMode)) setAdsModeOverride(adsMode);

    SaveFolder saveFolder;
    std::string saveWhy;
    const SceneOptions sceneOptions = sceneOptionsFor(o, saveFolder.choose(o, saveWhy));
    if (sceneOptions.saveDir.empty() && !saveWhy.empty()) return flagError("--save-dir: " + saveWhy);
    // A window hears SIGTERM from SDL, as its close button; headless, see runAutoplay.
    if (o.headless) eng::StopSignal::install();

    eng::replay::Tape startTape;
    if (!o.record.empty()) {
        std::string why;
        if (!canWrite(o.record, why)) return flagError("--record " + o.record + ": " + why);
        startTape = startOf(o, sceneOptions.saveDir);
    }

    eng::Scene scene;
#ifdef LAPAK_HAS_WINDOW
    eng::WindowServices services;  // the window fills these in once it can draw
#endif
    std::unique_ptr<Recorder> recorder;
    // -1 when the scene is built and the script (if any) checked; else the exit code.
    auto prepare = [&]() -> int {
        buildTownScene(scene, sceneOptions);

        // Runs repeat from a seed; only a player's own window session draws a fresh one.
        if (o.seed) {
            scene.random().setSeed(*o.seed);
            scene.cosmeticRandom().setSeed(*o.seed + 1);
        } else if (!o.headless && o.script.empty()) {
            const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
            scene.random().setSeed(now);
            scene.cosmeticRandom().setSeed(now + 1);
        }
        if (!o.record.empty()) {
            // Seeded after the build as a replay will be, so the two draw the same numbers.
            scene.random().setSeed(scene.random().seed());
            scene.cosmeticRandom().setSeed(scene.random().seed() + 1);
            startTape.seed = scene.random().seed();
            recorder = std::make_unique<Recorder>(scene, std::move(startTape));
        }

        if (!o.script.empty()) {
            driver = std::make_unique<ScriptDriver>(scene, std::move(script), std::cout, std::cerr);
#ifdef LAPAK_HAS_WINDOW
            if (!o.headless) {
                driver->setScreenshotHandler([&services](const std::string& file, std::string& why) {
                    if (services.screenshot) return services.screenshot(file, why);
                    why = "the window is not drawing";
                    return false;
                });
                driver->setBenchHandler([&services](std::int64_t frames, int line) {
                    if (services.bench) services.bench(frames, line);
                });
                driver->setViewSize([&services] { return services.viewSize ? services.viewSize() : glm::ivec2(0); });
            }
#endif
            if (!sceneOptions.saveDir.empty()) wireSaves(*driver, scene, sceneOptions);
            if (recorder) {
                std::vector<std::string> lines = scriptLines(o.script);
                driver->setCommandObserver([rec = recorder.get(), lines = std::move(lines)](const eng::script::Command& c) {
                    if (c.line >= 1 && static_cast<std::size_t>(c.line) <= lines.size()) rec->command(c, lines[static_cast<std::size_t>(c.line) - 1]);
                });
            }
            if (!driver->check()) return driver->exitCode();
        }
        return -1;
    };

    int rc = 2;
    if (o.headless) {
        if (const int early = prepare(); early >= 0) return early;
        rc = runHeadless(scene, o, driver.get(), recorder.get());
    } else {
#ifdef LAPAK_HAS_WINDOW
        // Scripted window runs only record the links they would open, as headless runs do.
        if (o.script.empty()) eng::links().setOpener(eng::openInSystemBrowser);
        rc = runWindow(scene, o, driver, services, recorder, prepare);
#endif
    }
    if (recorder && (rc == 0 || recorder->frames() > 0)) {
        std::string why;
        if (!writeWhole(o.record, recorder->finish(), why)) {
            std::cerr << "lapak: --record " << o.record << ": " << why << "\n";
            if (rc == 0) rc = 2;
        } else {
            std::cout << "lapak: recorded " << recorder->frames() << " frames to " << o.record << "\n";
        }
    }
    return rc;
}

}  // namespace lapak
