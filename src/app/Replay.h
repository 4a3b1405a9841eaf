// Recording a run and playing it back: the recorder keeps each frame's input as the frame saw
// it and a state checksum every `every` frames; the replayer feeds the same input to a scene
// started the same way and stops at the first checkpoint whose state differs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/replay/ReplayFile.h"
#include "engine/replay/StateChecksum.h"

namespace eng {
class Scene;
}
namespace eng::script {
struct Command;
}

namespace lapak {

// The running game's version, as a replay file names it.
const char* gameVersion();

// The state a recording checks: the saved state, every walking character, the open panel.
eng::replay::Parts checkedParts(eng::Scene& scene);

class Recorder {
public:
    // `tape` carries the header (seed, flags, start files, interval).
    Recorder(eng::Scene& scene, eng::replay::Tape tape) : scene_(scene), tape_(std::move(tape)) {}

    // A script command that changes the scene by other means than input, with its line's text;
    // it runs before the coming frame.
    void command(const eng::script::Command& c, const std::string& lineText);
    // A press, drag or keystroke the window's UI got; it came before the coming frame.
    void uiInput(const eng::UiInput& in) { tape_.ui.emplace_back(tape_.frames, in); }
    void beforeStep();
    void afterStep();
    // The whole recording, with a last checkpoint after the last frame.
    std::string finish();
    std::int64_t frames() const { return tape_.frames; }

private:
    void checkpoint();
    eng::Scene& scene_;
    eng::replay::Tape tape_;
    eng::replay::Parts last_;
    bool haveInput_ = false;
    eng::Input::Snapshot lastInput_;
};

// Whether a recorded command is one a replay must run again (the rest is input, or reads).
bool replaysCommand(const eng::script::Command& c);

// The recorded commands as a script that runs each before its own frame.
std::string replayScript(const eng::replay::Tape& tape);

struct Divergence {
    std::int64_t frame = -1;  // -1: none
    std::string part;         // the first part that differs
    std::string line() const;
};

class Replayer {
public:
    // `ui` presses the recorded UI events (the window's pointer handling, also headless).
    Replayer(eng::Scene& scene, const eng::replay::Tape& tape, std::function<void(const eng::UiInput&)> ui = {});
    bool done() const { return frame_ >= tape_.frames || diverged(); }
    std::int64_t frame() const { return frame_; }
    void beforeStep();
    // False once the state after this frame differs from the recording's.
    bool afterStep();
    bool diverged() const { return divergence_.frame >= 0; }
    const Divergence& divergence() const { return divergence_; }
    int checked() const { return checked_; }
    struct Result {
        bool diverged = false;
        std::int64_t frame = -1;
        std::string line;
        int checked = 0;
    };
    Result result() const { return {diverged(), divergence_.frame, diverged() ? divergence_.line() : std::string(), checked_}; }

private:
    eng::Scene& scene_;
    const eng::replay::Tape& tape_;
    std::int64_t frame_ = 0;
    std::size_t nextCheck_ = 0;
    std::size_t nextUi_ = 0;
    std::function<void(const eng::UiInput&)> ui_;
    std::vector<std::pair<std::string, std::uint64_t>> expected_;  // the recording's parts so far, in its order
    Divergence divergence_;
    int checked_ = 0;
};

}  // namespace lapak
