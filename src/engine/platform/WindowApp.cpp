#include "engine/platform/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "engine/FrameCatchUp.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/platform/BenchScene.h"
#include "engine/platform/Font.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/Gl.h"
#include "engine/platform/SceneRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/UiDraw.h"
#include "engine/platform/UiPointer.h"
#include "engine/platform/UiRenderer.h"
#include "engine/script/ScriptPath.h"

#include "engine/platform/MixerAudio.h"
#include "engine/platform/SdlInput.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace eng {

namespace {

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
// Sanitizer builds only: Mesa unloads its driver with the last GL window, and the driver's
// one-time allocations then read as leaks from code that is no longer there (so no suppression
// can name it). Kept loaded to the end, they stay reachable.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string::npos || name.find("libgallium") != std::string::npos)
                dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keepGlDriverLoaded() {}
#endif

int cannotOpen(const std::string& why) {
    std::fprintf(stderr, "lapak: cannot open a window (%s); run with --headless\n", why.c_str());
    return 2;
}

// A number field of the scene named by a script path ("GameVariable.grafik"), if it is there.
class FieldReader {
public:
    explicit FieldReader(const std::string& path) {
        std::string error;
        ok_ = !path.empty() && script::parsePath(path, spec_, error);
    }
    std::optional<double> read(Scene& scene) const {
        if (!ok_) return std::nullopt;
        const script::Resolution r = script::resolvePath(scene, spec_);
        if (r.status != script::Resolution::Found || !r.target.field) return std::nullopt;
        const std::string text = formatField(*r.target.field);
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || !std::isfinite(v)) return std::nullopt;
        return v;
    }

private:
    script::PathSpec spec_;
    bool ok_ = false;
};

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoUp = false;
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoUp) SDL_Quit();
    }
};

// The context we draw with: GL 3.3 core, or GLES 3.0 where that is all there is.
SDL_GLContext makeContext(SDL_Window* w) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (SDL_GLContext c = SDL_GL_CreateContext(w)) return c;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    return SDL_GL_CreateContext(w);
}

std::optional<UiPointer::Key> editKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return UiPointer::Key::Backspace;
        case SDLK_DELETE: return UiPointer::Key::Delete;
        case SDLK_LEFT: return UiPointer::Key::Left;
        case SDLK_RIGHT: return UiPointer::Key::Right;
        case SDLK_HOME: return UiPointer::Key::Home;
        case SDLK_END: return UiPointer::Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return UiPointer::Key::Return;
        case SDLK_ESCAPE: return UiPointer::Key::Escape;
        default: return std::nullopt;
    }
}

// Where the window lies in drawable pixels (high-DPI screens have more pixels than points).
struct PixelView {
    int width = 0, height = 0;
    float perPointX = 1.0f, perPointY = 1.0f;
    glm::vec2 point(float x, float y) const { return {x * perPointX, y * perPointY}; }
    glm::vec2 finger(float x, float y) const { return {x * static_cast<float>(width), y * static_cast<float>(height)}; }
};

// Gives the UI what is its own: presses on widgets, fingers, and keyboard entry while a text
// field has focus. Returns whether the game's input should see the event too.
bool routeToUi(const SDL_Event& e, UiPointer& ui, const PixelView& v, bool editing, bool cursorLocked) {
    // Every change to the UI goes through apply(), so a recording hears it.
    auto send = [&](UiInput::Kind kind, std::int64_t id, glm::vec2 px) {
        UiInput in;
        in.kind = kind;
        in.pointer = id;
        in.px = px;
        in.width = v.width;
        in.height = v.height;
        return ui.apply(in);
    };
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) send(UiInput::Kind::Cancel, 0, {});
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || cursorLocked) return true;
            return !send(UiInput::Kind::Down, UiPointer::kMouse, v.point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                send(UiInput::Kind::Up, UiPointer::kMouse, v.point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !cursorLocked) {
                const glm::vec2 p = v.point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                send((e.motion.state & SDL_BUTTON_LMASK) ? UiInput::Kind::Move : UiInput::Kind::Hover, UiPointer::kMouse, p);
            }
            return true;
        case SDL_FINGERDOWN:
            return !send(UiInput::Kind::Down, static_cast<std::int64_t>(e.tfinger.fingerId), v.finger(e.tfinger.x, e.tfinger.y));
        case SDL_FINGERMOTION:
            send(UiInput::Kind::Move, static_cast<std::int64_t>(e.tfinger.fingerId), v.finger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            send(UiInput::Kind::Up, static_cast<std::int64_t>(e.tfinger.fingerId), v.finger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_TEXTINPUT: {
            if (!editing) return true;
            UiInput in;
            in.kind = UiInput::Kind::Text;
            in.text = e.text.text;
            ui.apply(in);
            return false;
        }
        case SDL_KEYDOWN:
            // Typing a name must not walk the player or open panels; releases still reach the
            // game, so a key held before typing does not stick.
            if (!editing) return true;
            if (auto k = editKey(e.key.keysym.sym)) {
                UiInput in;
                in.kind = UiInput::Kind::Key;
                in.key = static_cast<int>(*k);
                ui.apply(in);
            }
            return false;
        default: return true;
    }
}

bool writeShot(const std::string& path, int w, int h, std::string& error) {
    if (!writePng(path, w, h, readBackBuffer(w, h), error)) return false;
    std::printf("lapak: screenshot %s\n", path.c_str());
    std::fflush(stdout);
    return true;
}

bool saveShot(const std::string& path, int w, int h) {
    std::string error;
    if (writeShot(path, w, h, error)) return true;
    std::fprintf(stderr, "lapak: screenshot failed: %s\n", error.c_str());
    return false;
}

// A script's `bench`: the frames it asked for, measured one drawn frame (one game frame) each.
struct ScriptBench {
    std::int64_t asked = 0;
    std::int64_t left = 0;
    int line = 0;
    std::vector<double> ms;
    bool running() const { return left > 0; }
    void report(int width, int height) const {
        const std::string what = "script line " + std::to_string(line);
        std::string text = formatSummary(summarizeFrames(ms, 0), width, height, what);
        if (static_cast<std::int64_t>(ms.size()) < asked)
            text += " (stopped after " + std::to_string(ms.size()) + " of " + std::to_string(asked) + " frames)";
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
};

}  // namespace

int runWindowed(Scene& scene, const WindowConfig& cfg, const WindowHooks& hooks) {
    if (!cfg.benchScene.empty() && cfg.benchScene != "triangles") {
        std::fprintf(stderr, "lapak: unknown bench scene %s (known: triangles)\n", cfg.benchScene.c_str());
        return 2;
    }
    // Fingers are pointers of their own; no mouse made up from touches or the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__linux__) && !defined(__ANDROID__)
    // Without an X or Wayland display SDL would try its fallbacks and print their complaints;
    // say it in one line instead. A driver asked for by name is still tried.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !(asked && *asked)) return cannotOpen("no display");
#else
    const char* asked = std::getenv("SDL_VIDEODRIVER");
#endif
    GlWindow gw;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return cannotOpen("no display");
    gw.videoUp = true;
    // SDL falls back to a driver without a screen when there is no display; that is no window.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked))
        return cannotOpen("no display");

    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    gw.window = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(cfg.width, 64),
                                 std::max(cfg.height, 64), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!gw.window) return cannotOpen(SDL_GetError());
    gw.context = makeContext(gw.window);
    if (!gw.context) return cannotOpen(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(gw.window, gw.context);
    keepGlDriverLoaded();
    const bool bench = cfg.benchFrames > 0;
    SDL_GL_SetSwapInterval(bench ? 0 : 1);
    if (hooks.prepare) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(gw.window, &w, &h);
        glViewport(0, 0, w, h);
        glClearColor(cfg.firstFrameColor[0], cfg.firstFrameColor[1], cfg.firstFrameColor[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(gw.window);
        if (hooks.frameDrawn) hooks.frameDrawn();
        SDL_PumpEvents();
        if (const int rc = hooks.prepare(); rc >= 0) return rc;
    }

    int exitCode = 0;
    {
        std::string error;
        SceneRenderer world;
        UiRenderer uiRenderer;
        if (!world.init(error) || !uiRenderer.init(error)) return cannotOpen("the renderer did not start: " + error);
        Font font;
        if (!font.load(error)) std::fprintf(stderr, "lapak: %s; text is not drawn\n", error.c_str());
        UiPainter painter(font);
        UiDrawList uiList;
        UiPointer ui(scene, &font);
        if (cfg.uiObserver) ui.setObserver(cfg.uiObserver);
        SdlInput input(scene.input());
        SDL_StopTextInput();
        bool textInputOn = false;

        {
            std::string why;
            if (auto backend = openMixerAudio(why)) {
                scene.audio().setBackend(std::move(backend));
            } else {
                std::fprintf(stderr, "lapak: no sound (%s); playing silent\n", why.c_str());
            }
        }

        std::unique_ptr<Scene> benchWorld;
        if (cfg.benchScene == "triangles") {
            benchWorld = std::make_unique<Scene>();
            buildTriangleBench(*benchWorld);
        }
        const FieldReader qualityField(cfg.qualityField), scaleField(cfg.renderScaleField);

        using Clock = std::chrono::steady_clock;
        const auto started = Clock::now();
        int width = 0, height = 0;
        auto draw = [&] {
            RenderQuality quality;
            if (auto v = qualityField.read(scene)) quality.level = std::clamp(static_cast<int>(std::lround(*v)), 0, 2);
            if (auto v = scaleField.read(scene)) quality.renderScale = static_cast<float>(*v);
            world.render(benchWorld ? *benchWorld : scene, width, height, quality);
            const double realTime = std::chrono::duration<double>(Clock::now() - started).count();
            painter.paint(scene, width, height, realTime, uiList);
            uiRenderer.draw(uiList, font, world.textures(), width, height);
        };

        ScriptBench scriptBench;
        if (hooks.services) {
            // Drawn on the spot, so the file holds the scene as the script left it at that line.
            hooks.services->screenshot = [&](const std::string& path, std::string& why) {
                draw();
                return writeShot(path, width, height, why);
            };
            hooks.services->viewSize = [&] { return glm::ivec2(width, height); };
            hooks.services->bench = [&](std::int64_t frames, int line) {
                if (scriptBench.running()) scriptBench.report(width, height);
                scriptBench = ScriptBench{frames, frames, line, {}};
                scriptBench.ms.reserve(static_cast<std::size_t>(std::min<std::int64_t>(frames, 100000)));
                SDL_GL_SetSwapInterval(0);
            };
        }
        auto last = started;
        FrameCatchUp catchUp;
        std::int64_t framesRun = 0;
        std::vector<double> frameMs;
        bool running = true, shotKey = false;
        // The player quit (the close button, SIGTERM, or the game's own Close): the save comes
        // first, then nothing more is run or drawn, so the program is gone promptly.
        bool closing = false;
        auto close = [&] {
            if (closing) return;
            closing = true;
            running = false;
            if (hooks.persist) hooks.persist();
        };
        while (running) {
            const auto frameStart = Clock::now();
            // A bench asked for during the last frame's steps counts from this frame on.
            const bool measured = scriptBench.running();
            const bool oneStep = bench || measured;
            SDL_GL_GetDrawableSize(gw.window, &width, &height);
            int winW = 0, winH = 0;
            SDL_GetWindowSize(gw.window, &winW, &winH);
            PixelView view{width, height, winW > 0 ? static_cast<float>(width) / static_cast<float>(winW) : 1.0f,
                           winH > 0 ? static_cast<float>(height) / static_cast<float>(winH) : 1.0f};
            ui.setWindowSize(width, height);

            input.beginFrame();
            const bool editing = ui.focused() != nullptr;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    close();
                    break;
                }
                if (e.type == SDL_APP_WILLENTERBACKGROUND && hooks.persist) hooks.persist();
                if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F12 && !e.key.repeat) shotKey = true;
                if (cfg.inputFromReplay) continue;
                if (routeToUi(e, ui, view, editing, scene.input().cursorLocked)) input.handleEvent(e);
            }
            const bool wantText = ui.focused() != nullptr;
            if (wantText != textInputOn) {
                if (wantText) SDL_StartTextInput();
                else SDL_StopTextInput();
                textInputOn = wantText;
            }

            // Game frames: as many as real time owes, up to the catch-up's cap. A benchmark
            // runs one per draw.
            const auto now = Clock::now();
            const double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            int steps = 1;
            if (oneStep) catchUp.forgive();
            else steps = catchUp.framesFor(elapsed);
            for (int i = 0; i < steps && running; ++i) {
                FrameResult r = FrameResult::Continue;
                if (hooks.advanceFrame) r = hooks.advanceFrame();
                else scene.step();
                if (r == FrameResult::Close) {
                    close();
                    break;
                }
                if (r == FrameResult::Quit) running = false;
                if (r == FrameResult::Draw) break;
                ++framesRun;
                if (cfg.seconds > 0 && static_cast<double>(framesRun) * Time::kFrame >= cfg.seconds - 1e-9) running = false;
            }
            if (closing) {  // closed in the poll above, or by the game: no frame runs after the save
                if (!cfg.screenshot.empty()) {
                    draw();
                    if (!saveShot(cfg.screenshot, width, height)) exitCode = 1;
                }
                break;
            }
            input.applyCursor(gw.window);
            if (bench && static_cast<int>(frameMs.size()) + 1 >= cfg.benchFrames) running = false;

            draw();
            if (shotKey) saveShot(screenshotName(""), width, height);
            shotKey = false;
            if (!running && !cfg.screenshot.empty() && !saveShot(cfg.screenshot, width, height)) exitCode = 1;
            if (oneStep) glFinish();  // count the software rasteriser's work in the frame
            SDL_GL_SwapWindow(gw.window);
            if (hooks.frameDrawn) hooks.frameDrawn();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            if (bench) {
                frameMs.push_back(ms);
            } else if (measured) {
                scriptBench.ms.push_back(ms);
                if (--scriptBench.left == 0) {
                    scriptBench.report(width, height);
                    SDL_GL_SetSwapInterval(1);
                }
            } else if (ms < 1000.0 / 60.0 - 1.0) {
                // No vsync here (a virtual display): do not spin faster than the game needs.
                SDL_Delay(static_cast<Uint32>(1000.0 / 60.0 - ms));
            }
            if (framesRun % 600 == 0) world.collectGarbage();
        }
        if (bench)
            std::printf("%s\n",
                        formatSummary(summarizeFrames(frameMs), width, height, benchWorld ? "the triangles scene" : "the game scene").c_str());
        if (scriptBench.running() && !scriptBench.ms.empty()) scriptBench.report(width, height);
        if (hooks.services) *hooks.services = WindowServices{};
        ui.cancelAll();
        // The mixer goes before SDL does.
        scene.audio().setBackend(nullptr);
    }
    return exitCode;
}

}  // namespace eng
