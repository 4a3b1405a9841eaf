// The windowed run: opens an SDL2 window with a GL 3.3 core context, draws the scene and
// its UI, feeds input and plays sound. It never changes game state on its own: each display
// frame it asks `advance` to run the game frames real time owes (the game still moves in
// fixed 1/60 s frames), then draws.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/ext/vector_int2.hpp>

#include "engine/ui/UiInput.h"

namespace eng {

class Scene;

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool android = false;         // phone touch scheme on a desktop
    std::string screenshot;       // write a PNG here after the run ends (empty: none)
    int benchFrames = 0;          // > 0: draw this many frames, print mean and p99, exit
    double seconds = -1;          // > 0: stop after this much game time
    std::string benchScene;       // "triangles": a 20,000-triangle test scene for --bench-frames
    std::string title = "Lapak";
    bool inputFromReplay = false;  // a replay feeds the input: the keyboard, mouse and fingers only close the window
    std::function<void(const UiInput&)> uiObserver;  // hears every press, drag and keystroke the UI gets (a recording)
    // With `WindowHooks::prepare`: the colour of the frame shown while the scene is being built.
    float firstFrameColor[3] = {0.0f, 0.0f, 0.0f};
    // Where the window reads the quality preset (0 low, 1 medium, 2 high) and the render scale
    // each frame: script paths into the scene's fields. Unresolved: medium at full scale.
    std::string qualityField = "GameVariable.grafik";
    std::string renderScaleField = "GameVariable.renderScale";
};

// What the windowed loop should do after asking the game to advance one frame. Draw: no game
// frame was run; draw this display frame and ask again in the next (a bench starts on a fresh one).
// Close: the player quit from inside the game; it saves and closes as the close button does.
enum class FrameResult { Continue, Quit, Draw, Close };

// What a script may ask of the window while it runs; filled in once the window can draw and
// emptied before it closes.
struct WindowServices {
    // Draws the scene as it stands and writes it as a PNG; false with the reason.
    std::function<bool(const std::string& file, std::string& why)> screenshot;
    // Measures the next `frames` drawn frames (one game frame each, no vsync) and prints their
    // figures; `line` is the script line that asked.
    std::function<void(std::int64_t frames, int line)> bench;
    // The drawable size in pixels, where the UI's presses land.
    std::function<glm::ivec2()> viewSize;
};

// `advanceFrame` runs one fixed game frame (the app steps the scene, and the script driver
// if any, inside it) and says whether to go on. `services`, when given, is filled in for the run.
struct WindowHooks {
    std::function<FrameResult()> advanceFrame;
    WindowServices* services = nullptr;
    // The game saves: the window is closed (or the game said Close), or the app goes to the
    // background (a phone). A close saves once, before anything is torn down.
    std::function<void()> persist;
    // After each drawn frame is on screen (start-up timing).
    std::function<void()> frameDrawn;
    // Builds the scene once the window shows its first frame, so a player sees the window at
    // once rather than after the build. Returns -1 to run, else the exit code to end with.
    std::function<int()> prepare;
};

// Returns the process exit code: 0 on a normal close, 2 when no window could be opened
// (the one-line reason is printed).
int runWindowed(Scene& scene, const WindowConfig& config, const WindowHooks& hooks);

}  // namespace eng
