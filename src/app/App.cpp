#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "content/AdsSetup.h"
#include "content/DataDir.h"
#include "content/TownScene.h"
#include "engine/BasePath.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/save/SaveFile.h"
#include "engine/script/ScriptDriver.h"
#include "game/save/SaveSistem.h"
#ifdef LAPAK_HAS_WINDOW
#include "engine/platform/SystemLinks.h"
#include "engine/platform/WindowApp.h"
#endif

namespace lapak {

namespace {

using eng::script::ScriptDriver;

int flagError(const std::string& line) {
    std::cerr << "lapak: " << line << "\n";
    return 2;
}

// Both modes advance through this: the script first, then one fixed frame, up to the cap.
class FrameRunner {
public:
    FrameRunner(eng::Scene& scene, ScriptDriver* driver, std::int64_t maxFrames)
        : scene_(scene), driver_(driver), maxFrames_(maxFrames) {}

    enum class Step { Ran, Draw, End };
    Step advance() {
        if (driver_ && !driver_->beforeFrame()) return Step::End;
        if (driver_ && driver_->takeDrawRequest()) return Step::Draw;
        if (scene_.quitRequested()) return Step::End;
        if (frames_ >= maxFrames_) {
            capped_ = true;
            return Step::End;
        }
        scene_.step();
        ++frames_;
        return Step::Ran;
    }
    std::int64_t frames() const { return frames_; }
    // The window may stop at the cap on its own, before asking for the frame past it.
    bool capped() const { return capped_ || frames_ >= maxFrames_; }

private:
    eng::Scene& scene_;
    ScriptDriver* driver_;
    std::int64_t maxFrames_;
    std::int64_t frames_ = 0;
    bool capped_ = false;
};

// SIGTERM asks a headless run to save and stop (a window hears it from SDL as a close).
volatile std::sig_atomic_t stopAsked = 0;
extern "C" void onStopSignal(int) { stopAsked = 1; }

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
        if (o.headless || !o.script.empty()) {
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

int runHeadless(eng::Scene& scene, const Options& o, ScriptDriver* driver) {
    if (o.benchFrames > 0) return runBenchHeadless(scene, o.benchFrames);
    std::int64_t maxFrames = std::numeric_limits<std::int64_t>::max();
    if (o.seconds > 0) maxFrames = framesFor(o.seconds);
    else if (!driver) maxFrames = framesFor(kDefaultHeadlessSeconds);
    FrameRunner runner(scene, driver, maxFrames);
    while (!stopAsked && runner.advance() != FrameRunner::Step::End) {
    }
    if (stopAsked) {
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
int runWindow(eng::Scene& scene, const Options& o, ScriptDriver* driver, eng::WindowServices& services) {
    eng::WindowConfig config;
    config.width = o.width;
    config.height = o.height;
    config.android = o.android;
    config.screenshot = o.screenshot;
    config.benchFrames = o.benchFrames;
    config.benchScene = o.benchScene;
    config.seconds = o.seconds;
    FrameRunner runner(scene, driver, o.seconds > 0 ? framesFor(o.seconds) : std::numeric_limits<std::int64_t>::max());
    eng::WindowHooks hooks;
    hooks.advanceFrame = [&runner] {
        switch (runner.advance()) {
            case FrameRunner::Step::Ran: return eng::FrameResult::Continue;
            case FrameRunner::Step::Draw: return eng::FrameResult::Draw;
            case FrameRunner::Step::End: break;
        }
        return eng::FrameResult::Quit;
    };
    hooks.services = &services;
    hooks.persist = [&scene] {
        if (SaveSistem* save = saveSistemOf(scene)) save->SaveAll();
    };
    const int rc = eng::runWindowed(scene, config, hooks);
    if (rc != 0) return rc;
    if (scene.quitRequested()) {
        if (SaveSistem* save = saveSistemOf(scene)) save->SaveAll();
        return 0;
    }
    return finishRun(runner, driver);
}
#endif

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
    SceneOptions sceneOptions;
    sceneOptions.android = o.android;
    sceneOptions.skipIntro = o.skipIntro;
    sceneOptions.skipTutorial = o.skipTutorial;
    sceneOptions.debugKeys = o.debugKeys;
    sceneOptions.saveDir = saveFolder.choose(o, saveWhy);
    if (sceneOptions.saveDir.empty() && !saveWhy.empty()) return flagError("--save-dir: " + saveWhy);
    // The preferences sit beside the save, outside it: a new game keeps them.
    if (!sceneOptions.saveDir.empty()) sceneOptions.preferencesFile = sceneOptions.saveDir + "/preferences.json";
    // A window hears SIGTERM from SDL, as its close button.
    if (o.headless) std::signal(SIGTERM, onStopSignal);

    eng::Scene scene;
    buildTownScene(scene, sceneOptions);

    // Runs repeat from a seed; only a player's own window session draws a fresh one.
    if (o.seed) scene.random().setSeed(*o.seed);
    else if (!o.headless && o.script.empty())
        scene.random().setSeed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

#ifdef LAPAK_HAS_WINDOW
    eng::WindowServices services;  // the window fills these in once it can draw
#endif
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
        if (!sceneOptions.saveDir.empty())
            driver->setSaveHandlers(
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
        if (!driver->check()) return driver->exitCode();
    }

    if (o.headless) return runHeadless(scene, o, driver.get());
#ifdef LAPAK_HAS_WINDOW
    // Scripted window runs only record the links they would open, as headless runs do.
    if (o.script.empty()) eng::links().setOpener(eng::openInSystemBrowser);
    return runWindow(scene, o, driver.get(), services);
#else
    return 2;
#endif
}

}  // namespace lapak
