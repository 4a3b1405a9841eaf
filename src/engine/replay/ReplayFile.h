// A recorded run as one text file: the seed, the flags and the save it started from, every
// frame's logical input (written where it changes), the window's presses and typing on the UI,
// the script commands that changed the scene
// by other means, and a checksum of the state every few frames with the parts that changed.
// The file ends with its frame count and a checksum over everything above, so a truncated or
// damaged file is told apart from a good one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/UiInput.h"

namespace eng::replay {

constexpr int kFormat = 1;
// Bounds on what a file may ask for: about a hundred game days of frames, a checkpoint at
// least once a minute.
constexpr std::int64_t kMaxFrames = 50'000'000;
constexpr int kMaxEvery = 3600;

struct Checkpoint {
    std::int64_t frame = 0;  // checked after this frame has run
    std::uint64_t total = 0;
    std::vector<std::pair<std::string, std::uint64_t>> changed;  // parts new or changed since the last one
    std::vector<std::string> gone;                               // parts there last time, not now
};

struct Tape {
    std::string gameVersion;
    std::uint64_t seed = 1;
    std::vector<std::string> flags;
    int every = 60;
    // The save folder's files the run began from (the save, the preferences), by name; none: a
    // new game. Only names in startFileNames() are read back.
    std::map<std::string, std::string> startFiles;
    std::int64_t frames = 0;
    std::map<std::int64_t, Input::Snapshot> inputs;                // from that frame on
    std::vector<std::pair<std::int64_t, std::string>> commands;   // before that frame, in order
    std::vector<std::pair<std::int64_t, UiInput>> ui;             // presses and typing before that frame, in order
    std::vector<Checkpoint> checks;
};

const std::vector<std::string>& startFileNames();

std::string write(const Tape& tape);
// False with one line saying why: not a replay, another format or game version, truncated,
// damaged. `gameVersion` is the running game's.
bool read(const std::string& text, const std::string& gameVersion, Tape& out, std::string& why);

std::uint64_t fnv1a(const std::string& text, std::uint64_t h = 1469598103934665603ull);

}  // namespace eng::replay
