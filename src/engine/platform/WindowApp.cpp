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

#if __has_include("engine/platform/SdlInput.h")
#include "engine/platform/SdlInput.h"
#else
namespace eng {
// Until the keyboard and mouse mapping lands the window feeds no game input of its own.
class SdlInput {
public:
    explicit SdlInput(Input&) {}
    void handleEvent(const SDL_Event&) {}
    void beginFrame() {}
    void applyCursor(SDL_Window*) {}
};
}  // namespace eng
#endif
#if __has_include("engine/platform/MixerAudio.h")
#include "engine/platform/MixerAudio.h"
#define LAPAK_WINDOW_SOUND 1
#endif

namespace eng {

namespace {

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

bool saveShot(const std::string& path, int w, int h) {
    std::string error;
    if (!writePng(path, w, h, readBackBuffer(w, h), error)) {
        std::fprintf(stderr, "lapak: screenshot failed: %s\n", error.c_str());
        return false;
    }
    std::printf("lapak: screenshot %s\n", path.c_str());
    std::fflush(stdout);
    return true;
}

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
    const bool bench = cfg.benchFrames > 0;
    SDL_GL_SetSwapInterval(bench ? 0 : 1);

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
        SdlInput input(scene.input());
        SDL_StopTextInput();
        bool textInputOn = false;

#ifdef LAPAK_WINDOW_SOUND
        {
            std::string why;
            if (auto backend = openMixerAudio(why)) {
                scene.audio().setBackend(std::move(backend));
            } else {
                std::fprintf(stderr, "lapak: no sound (%s); playing silent\n", why.c_str());
            }
        }
#endif

        std::unique_ptr<Scene> benchWorld;
        if (cfg.benchScene == "triangles") {
            benchWorld = std::make_unique<Scene>();
            buildTriangleBench(*benchWorld);
        }
        const FieldReader qualityField(cfg.qualityField), scaleField(cfg.renderScaleField);

        using Clock = std::chrono::steady_clock;
        const auto started = Clock::now();
        auto last = started;
        double owed = 0;
        std::int64_t framesRun = 0;
        std::vector<double> frameMs;
        bool running = true, shotKey = false;
        int width = 0, height = 0;
        while (running) {
            const auto frameStart = Clock::now();
            SDL_GL_GetDrawableSize(gw.window, &width, &height);
            int winW = 0, winH = 0;
            SDL_GetWindowSize(gw.window, &winW, &winH);
            const float toPxX = winW > 0 ? static_cast<float>(width) / static_cast<float>(winW) : 1.0f;
            const float toPxY = winH > 0 ? static_cast<float>(height) / static_cast<float>(winH) : 1.0f;
            ui.setWindowSize(width, height);

            input.beginFrame();
            const bool editing = ui.focused() != nullptr;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                bool toGame = true;
                switch (e.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ui.cancelAll();
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !scene.input().cursorLocked)
                            toGame = !ui.down(UiPointer::kMouse, {static_cast<float>(e.button.x) * toPxX, static_cast<float>(e.button.y) * toPxY});
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                            ui.up(UiPointer::kMouse, {static_cast<float>(e.button.x) * toPxX, static_cast<float>(e.button.y) * toPxY});
                        break;
                    case SDL_MOUSEMOTION:
                        if (e.motion.which != SDL_TOUCH_MOUSEID && !scene.input().cursorLocked) {
                            const glm::vec2 p{static_cast<float>(e.motion.x) * toPxX, static_cast<float>(e.motion.y) * toPxY};
                            if (e.motion.state & SDL_BUTTON_LMASK) ui.move(UiPointer::kMouse, p);
                            else ui.hover(p);
                        }
                        break;
                    case SDL_FINGERDOWN:
                        toGame = !ui.down(static_cast<std::int64_t>(e.tfinger.fingerId),
                                          {e.tfinger.x * static_cast<float>(width), e.tfinger.y * static_cast<float>(height)});
                        break;
                    case SDL_FINGERMOTION:
                        ui.move(static_cast<std::int64_t>(e.tfinger.fingerId), {e.tfinger.x * static_cast<float>(width), e.tfinger.y * static_cast<float>(height)});
                        break;
                    case SDL_FINGERUP:
                        ui.up(static_cast<std::int64_t>(e.tfinger.fingerId), {e.tfinger.x * static_cast<float>(width), e.tfinger.y * static_cast<float>(height)});
                        break;
                    case SDL_TEXTINPUT:
                        if (editing) {
                            ui.typeText(e.text.text);
                            toGame = false;
                        }
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.keysym.scancode == SDL_SCANCODE_F12 && !e.key.repeat) shotKey = true;
                        if (editing) {
                            // Typing a name must not walk the player or open panels.
                            if (auto k = editKey(e.key.keysym.sym)) ui.key(*k);
                            toGame = false;
                        }
                        break;
                    case SDL_KEYUP:
                        if (editing) toGame = false;
                        break;
                    default: break;
                }
                if (toGame) input.handleEvent(e);
            }
            const bool wantText = ui.focused() != nullptr;
            if (wantText != textInputOn) {
                if (wantText) SDL_StartTextInput();
                else SDL_StopTextInput();
                textInputOn = wantText;
            }

            // Game frames: as many fixed frames as real time owes, a few at most, so a stall
            // slows the game down instead of bursting it forward. A benchmark runs one per draw.
            const auto now = Clock::now();
            owed += std::chrono::duration<double>(now - last).count();
            last = now;
            int steps = bench ? 1 : static_cast<int>(owed / Time::kFrame);
            if (steps > 4) {
                steps = 4;
                owed = 0;
            } else if (!bench) {
                owed -= steps * static_cast<double>(Time::kFrame);
            }
            std::string shotPath;
            for (int i = 0; i < steps && running; ++i) {
                if (hooks.advanceFrame) {
                    if (hooks.advanceFrame() == FrameResult::Quit) running = false;
                } else {
                    scene.step();
                }
                ++framesRun;
                if (cfg.seconds > 0 && static_cast<double>(framesRun) * Time::kFrame >= cfg.seconds - 1e-9) running = false;
                if (hooks.takeScreenshotRequest)
                    if (std::string p = hooks.takeScreenshotRequest(); !p.empty()) shotPath = p;
            }
            input.applyCursor(gw.window);
            if (bench && static_cast<int>(frameMs.size()) + 1 >= cfg.benchFrames) running = false;

            RenderQuality quality;
            if (auto v = qualityField.read(scene)) quality.level = std::clamp(static_cast<int>(std::lround(*v)), 0, 2);
            if (auto v = scaleField.read(scene)) quality.renderScale = static_cast<float>(*v);
            world.render(benchWorld ? *benchWorld : scene, width, height, quality);
            const double realTime = std::chrono::duration<double>(Clock::now() - started).count();
            painter.paint(scene, width, height, realTime, uiList);
            uiRenderer.draw(uiList, font, world.textures(), width, height);

            if (!shotPath.empty()) saveShot(shotPath, width, height);
            if (shotKey) saveShot(screenshotName(""), width, height);
            shotKey = false;
            if (!running && !cfg.screenshot.empty() && !saveShot(cfg.screenshot, width, height)) exitCode = 1;
            if (bench) glFinish();  // count the software rasteriser's work in the frame
            SDL_GL_SwapWindow(gw.window);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            if (bench) {
                frameMs.push_back(ms);
            } else if (ms < 1000.0 / 60.0 - 1.0) {
                // No vsync here (a virtual display): do not spin faster than the game needs.
                SDL_Delay(static_cast<Uint32>(1000.0 / 60.0 - ms));
            }
            if (framesRun % 600 == 0) world.collectGarbage();
        }
        if (bench)
            std::printf("%s\n", formatSummary(summarizeFrames(frameMs), width, height, benchWorld ? "triangles" : "game").c_str());
        ui.cancelAll();
        // The mixer goes before SDL does.
        scene.audio().setBackend(nullptr);
    }
    return exitCode;
}

}  // namespace eng
