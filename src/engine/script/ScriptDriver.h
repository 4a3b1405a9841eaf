// Drives a running scene from a script: feeds input, clicks widgets, reads and writes fields,
// runs named operations and checks expectations between fixed frames. The caller owns the
// frame loop (headless or windowed) and asks the driver before every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/script/ScriptParser.h"

namespace eng {
class Scene;
class SceneObject;
}

namespace eng::script {

class ScriptDriver {
public:
    // Exit codes of a run.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;  // an expectation missed, a click refused
    static constexpr int kError = 2;   // a malformed script or a path that is not there

    // `out` gets get/call results and "script ok"; `err` gets the one line of a failure.
    ScriptDriver(Scene& scene, Script script, std::ostream& out, std::ostream& err);

    // Checks every path against the scene as built (before the first frame): an unknown type,
    // field or operation, a value that does not fit its field, bad operation arguments. An
    // @name or /path head that is not there yet is left for run time. False with the line printed.
    bool check();

    // Where `screenshot FILE` goes: the window draws the scene as it stands and writes the file
    // before the next command runs (false with the reason). Where `bench FRAMES` goes: the window
    // measures the frames the bench runs and prints their figures. Without them (headless) a
    // script asking for either is refused by check().
    using ScreenshotHandler = std::function<bool(const std::string& file, std::string& why)>;
    using BenchHandler = std::function<void(std::int64_t frames, int line)>;
    void setScreenshotHandler(ScreenshotHandler handler) { screenshots_ = std::move(handler); }
    void setBenchHandler(BenchHandler handler) { bench_ = std::move(handler); }
    // The window's size in pixels, for clicks to land where a pointer would on it. Without one
    // (headless) a click lands as on a window the shape of the button's canvas.
    // Where `save` and `load` go: the game writes its save at once, or rebuilds the scene from
    // the save as a fresh start would (false with the reason). Without them a script asking for
    // either is refused by check().
    using SaveHandler = std::function<bool(std::string& why)>;
    void setSaveHandlers(SaveHandler save, SaveHandler load) {
        save_ = std::move(save);
        load_ = std::move(load);
    }
    void setViewSize(std::function<glm::ivec2()> size) { viewSize_ = std::move(size); }
    // Hears every command just before it runs (a recording keeps those that change the scene
    // other than through input).
    void setCommandObserver(std::function<void(const Command&)> observer) { observer_ = std::move(observer); }

    // Runs commands up to the next frame the script owes. True: step one frame (unless
    // takeDrawRequest() says to draw first), then ask again. False: the script has ended (its
    // end, quit, a failure or an error; see exitCode()).
    bool beforeFrame();
    // True once after a bench began: the window draws a frame before the first measured one and
    // steps nothing for this call.
    bool takeDrawRequest() { return std::exchange(drawRequest_, false); }

    // A driver with no script of its own (an autoplayer's): `runNow` runs the lines' commands at
    // once, between frames, and goes on after one fails (false; the reason went to `err`); waits
    // are the caller's. `idleFrame` before each frame lets go of one-frame keys and moves a drag
    // on (true while one is under way).
    bool runNow(const std::string& lines);
    bool idleFrame();

    // A replay's driver: a command that fails goes to `err` and the script goes on, as it did
    // for the run that was recorded (the autoplayer retries a press an ad covered); the state's
    // checksums, not the commands, decide whether the replay matches.
    void goOnAfterFailures() { goOn_ = true; }
    int failures() const { return failures_; }

    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    // A drag spreads over frames as a finger would: pressed on the element's centre, moved
    // a share of the way each frame, let go at the point.
    static constexpr int kDragSteps = 5;

    // Line of the command running now (0 before the first).
    int currentLine() const { return line_; }

private:
    bool checkCommand(const Command& c);
    void execute(const Command& c);
    void finish(int code);
    void error(const Command& c, const std::string& message);
    void failure(const Command& c, const std::string& message);

    void doSet(const Command& c);
    void doGet(const Command& c);
    void doExpect(const Command& c);
    void doCall(const Command& c);
    void doClick(const Command& c);
    // Why a press at the widget's centre would not reach it (empty when it would).
    std::string pointerMiss(SceneObject& widget) const;
    void doType(const Command& c);
    void doDrag(const Command& c);
    void doGoto(const Command& c);
    void doAim(const Command& c);
    void doScreenshot(const Command& c);
    void doKey(const Command& c);
    // The axis a movement key drives, from every movement key the script holds.
    void keyboardAxis(const std::string& key);
    void releasePressedKeys();
    // One step of a drag under way; false once it has let go.
    bool stepDrag();

    struct Drag {
        Ref<Component> events;  // the element's PointerEvents
        glm::vec2 from{0.0f}, to{0.0f};
        int step = 0;
        bool dragging = false;
        bool active = false;
    };

    Scene& scene_;
    Script script_;
    ScreenshotHandler screenshots_;
    BenchHandler bench_;
    SaveHandler save_, load_;
    std::function<glm::ivec2()> viewSize_;
    std::function<void(const Command&)> observer_;
    std::ostream& out_;
    std::ostream& err_;
    std::size_t next_ = 0;
    std::int64_t framesOwed_ = 0;
    int line_ = 0;
    int exitCode_ = kOk;
    bool finished_ = false;
    bool goOn_ = false;
    int failures_ = 0;
    bool drawRequest_ = false;
    Drag drag_;
    // Movement keys the script holds (`key W down` until `up`) and those pressed for one frame,
    // with the frame they were pressed before.
    std::set<std::string> keysHeld_;
    std::vector<std::string> keysPressed_;
    std::uint64_t pressedBefore_ = 0;
};

}  // namespace eng::script
