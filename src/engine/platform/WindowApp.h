// The windowed run: opens an SDL2 window with a GL 3.3 core context, draws the scene and
// its UI, feeds input and plays sound. It never changes game state on its own: each display
// frame it asks `advance` to run the game frames real time owes (the game still moves in
// fixed 1/60 s frames), then draws.
#pragma once

#include <functional>
#include <string>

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
    // Where the window reads the quality preset (0 low, 1 medium, 2 high) and the render scale
    // each frame: script paths into the scene's fields. Unresolved: medium at full scale.
    std::string qualityField = "GameVariable.grafik";
    std::string renderScaleField = "GameVariable.renderScale";
};

// What the windowed loop should do after asking the game to advance one frame.
enum class FrameResult { Continue, Quit };

// `advanceFrame` runs one fixed game frame (the app steps the scene, and the script driver
// if any, inside it) and says whether to go on. `onScreenshot` is asked for the path of a
// screenshot the script requested this frame (empty: none).
struct WindowHooks {
    std::function<FrameResult()> advanceFrame;
    std::function<std::string()> takeScreenshotRequest;
};

// Returns the process exit code: 0 on a normal close, 2 when no window could be opened
// (the one-line reason is printed).
int runWindowed(Scene& scene, const WindowConfig& config, const WindowHooks& hooks);

}  // namespace eng
