// The soak's memory check: each morning's figures (resident and own memory, the heap in use,
// the live counts with the game's goods apart) as a line, and at the end whether everything but
// the goods stayed flat from the morning of day 10 on. The goods are the game's state and may grow
// with what the player keeps; nothing else may.
#pragma once

#include <optional>
#include <string>

#include "engine/Memory.h"
#include "game/check/Invariants.h"

namespace lapak {

struct MorningFigures {
    int day = 0;  // the day this morning begins, from 1
    eng::MemoryUse memory;
    LiveCounts live;
};

class MemoryWatch {
public:
    // Mornings from this one on are held to the first of them.
    static constexpr int kFromDay = 10;
    // Room in the process's own memory (the program's code and files paged in as play reaches
    // them are not held to it) for the developer log filling towards its cap and the
    // allocator's own ups and downs...
    static constexpr double kSlackMb = 2.0;
    // ...and for each piece of goods more than on the first morning (a clean item in the world
    // measured 14 kB: its components, its body in the physics world).
    static constexpr double kMbPerThing = 16.0 / 1024.0;
    // Transient things (a passer-by, a buyer) that happen to be about at dawn.
    static constexpr std::size_t kSlackObjects = 16;
    // Kinds named when the rest of the objects grew.
    static constexpr std::size_t kKindsShown = 5;

    // The morning's line: "morning of day N: ..." (without the "autoplay: " prefix).
    std::string morning(const MorningFigures& f);
    // Whether the counts and the memory stayed flat since day 10; empty before that morning.
    std::string verdict() const;
    bool flat() const;

private:
    std::optional<MorningFigures> first_, last_, peak_;  // peak_: the morning with the most of the rest
    double ownMax_ = 0.0;
    std::size_t thingsMax_ = 0;
};

}  // namespace lapak
