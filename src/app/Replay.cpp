/*
 * Records a run onto a tape and checks a later run against it. The recorder stamps commands, UI
 * events and changed input with the number of the coming frame, and stores checkpoints that list
 * only the state parts that changed. The replayer feeds the input back, rebuilds the full list of
 * parts from those changes and compares totals. Both sides need beforeStep and afterStep called
 * once around each frame, since the frame count advances only in afterStep.
 */
#include "app/Replay.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/core/PlatformManager.h"
#include "engine/script/ScriptDriver.h"
#include "engine/script/ScriptParser.h"

namespace lapak {

namespace {
using eng::script::CommandKind;
}

const char* gameVersion() { return LAPAK_VERSION; }

// Recorder and replayer both take their state from here, so their totals can be compared. Adding
// or renaming a part makes existing recordings differ at their first checkpoint.
eng::replay::Parts checkedParts(eng::Scene& scene) {
    eng::replay::Parts parts = eng::replay::stateParts(scene);
    // The open panel is play state the save does not keep.
    std::string panel = "none";
    for (PlatformManager* pm : scene.findObjectsOfType<PlatformManager>(false))
        if (eng::SceneObject* ui = pm->ui.get()) panel = ui->name;
    parts.emplace_back("open panel", eng::replay::fnv1a(panel));
    return parts;
}

// A kind without a case is left off the tape, so a new command that changes the scene directly has
// to be added here.
bool replaysCommand(const eng::script::Command& c) {
    switch (c.kind) {
        case CommandKind::Seed:
        case CommandKind::Click:
        case CommandKind::Type:
        case CommandKind::Drag:
        case CommandKind::Goto:
        case CommandKind::Aim:
        case CommandKind::Set:
        case CommandKind::Call:
        case CommandKind::Save:
        case CommandKind::Load: return true;
        default: return false;
    }
}

void Recorder::command(const eng::script::Command& c, const std::string& lineText) {
    if (replaysCommand(c)) tape_.commands.emplace_back(tape_.frames, lineText);
}

void Recorder::beforeStep() {
    eng::Input::Snapshot now = scene_.input().snapshot();
    // Stores input only when it changes: if it stays the same from frame 10 to 40, there is one
    // entry, at 10. The flag forces an entry for the first frame, which has nothing to compare
    // with.
    if (!haveInput_ || !(now == lastInput_)) {
        tape_.inputs[tape_.frames] = now;
        lastInput_ = std::move(now);
        haveInput_ = true;
    }
}

void Recorder::afterStep() {
    ++tape_.frames;
    // With every at 60, the first checkpoint comes when frames reaches 60 and is stamped 59, the
    // frame just finished. The interval must not be 0.
    if (tape_.frames % tape_.every == 0) checkpoint();
}

void Recorder::checkpoint() {
    eng::replay::Parts parts = checkedParts(scene_);
    eng::replay::Checkpoint c;
    c.frame = tape_.frames - 1;
    c.total = eng::replay::totalOf(parts);
    // Compares with the parts of the previous checkpoint. On the first one last_ is empty, so each
    // part is listed as changed.
    std::map<std::string, std::uint64_t> before(last_.begin(), last_.end());
    std::map<std::string, bool> seen;
    for (const auto& [name, h] : parts) {
        seen[name] = true;
        auto it = before.find(name);
        if (it == before.end() || it->second != h) c.changed.emplace_back(name, h);
    }
    for (const auto& [name, h] : last_)
        if (!seen.count(name)) c.gone.push_back(name);
    tape_.checks.push_back(std::move(c));
    last_ = std::move(parts);
}

std::string Recorder::finish() {
    // Adds a checkpoint unless the last frame already has one: 130 frames at an interval of 60
    // give 59, 119 and 129. A run without frames gets none.
    if (tape_.frames > 0 && (tape_.checks.empty() || tape_.checks.back().frame != tape_.frames - 1)) checkpoint();
    return eng::replay::write(tape_);
}

// Turns frame stamps into waits: commands at frames 5 and 12 become "frames 5", the first, "frames
// 7", the second. Commands of the same frame get no wait between them.
std::string replayScript(const eng::replay::Tape& tape) {
    std::string text;
    std::int64_t open = 0;  // the frame whose call of the driver is running commands now
    for (const auto& [frame, line] : tape.commands) {
        if (frame > open) text += "frames " + std::to_string(frame - open) + "\n";
        open = std::max(open, frame);
        text += line + "\n";
        // A drag ends its call and holds the driver for its own frames; it goes on after them.
        if (line.compare(0, 5, "drag ") == 0) open += eng::script::ScriptDriver::kDragSteps + 1;
    }
    return text;
}

std::string Divergence::line() const {
    return "the replay differs at frame " + std::to_string(frame) + ": " + part;
}

// Scene and tape are kept by reference and must outlive the replayer.
Replayer::Replayer(eng::Scene& scene, const eng::replay::Tape& tape, std::function<void(const eng::UiInput&)> ui)
    : scene_(scene), tape_(tape), ui_(std::move(ui)) {}

void Replayer::beforeStep() {
    for (; nextUi_ < tape_.ui.size() && tape_.ui[nextUi_].first <= frame_; ++nextUi_)
        if (ui_) ui_(tape_.ui[nextUi_].second);
    // The input the recorded frame saw: the last one recorded at or before it.
    auto it = tape_.inputs.upper_bound(frame_);
    if (it != tape_.inputs.begin()) scene_.input().restore(std::prev(it)->second);
}

bool Replayer::afterStep() {
    const std::int64_t frame = frame_++;
    if (nextCheck_ >= tape_.checks.size() || tape_.checks[nextCheck_].frame != frame) return true;
    const eng::replay::Checkpoint& c = tape_.checks[nextCheck_++];
    // Applies the recorded changes even when the state turns out equal, because later checkpoints
    // build on this list.
    for (const auto& part : c.changed) {
        const auto& name = part.first;
        const auto& h = part.second;
        auto it = std::find_if(expected_.begin(), expected_.end(), [&](const auto& p) { return p.first == name; });
        if (it == expected_.end()) expected_.emplace_back(name, h);
        else it->second = h;
    }
    for (const std::string& name : c.gone)
        std::erase_if(expected_, [&](const auto& p) { return p.first == name; });
    ++checked_;
    const eng::replay::Parts now = checkedParts(scene_);
    // The total alone decides; the lists below only serve to name the part that differs.
    if (eng::replay::totalOf(now) == c.total) return true;
    divergence_.frame = frame;
    std::map<std::string, std::uint64_t> have(now.begin(), now.end());
    // The first part in the recording's order that differs or is missing, else the first extra.
    for (const auto& [name, h] : expected_) {
        auto it = have.find(name);
        if (it == have.end()) {
            divergence_.part = name + " is gone";
            return false;
        }
        if (it->second != h) {
            divergence_.part = name;
            return false;
        }
    }
    std::map<std::string, std::uint64_t> want(expected_.begin(), expected_.end());
    for (const auto& [name, h] : now)
        if (!want.count(name)) {
            divergence_.part = name + " was not there";
            return false;
        }
    // Reached when names and values all match but the totals do not, which leaves the order.
    divergence_.part = "the order of the state's parts";
    return false;
}

}  // namespace lapak
