// The watch every walking character keeps on the leg it walks: no path at all, the end of a
// path cut short (a blocked door), or the way left not shrinking for a few seconds means the
// leg cannot be walked, and the character gives it up instead of standing stuck for good.
#pragma once

#include <limits>

namespace eng {
class NavAgent;
}

namespace lapak {

class LegWatch {
public:
    static constexpr float kDetikMacet = 8.0f;  // no progress this long: the leg is given up
    static constexpr float kMajuMin = 0.3f;     // metres of the way that count as progress
    static constexpr float kDekat = 1.0f;       // this near and held up by others: arrived
    static constexpr float kDetikDekat = 1.0f;

    // A new leg begins.
    void reset();
    // Once a frame while walking: true when the agent stands at the end of its leg (close by
    // and held still for a moment counts, when another person stands on the very spot).
    bool reached(const eng::NavAgent& a) const;
    // Once a frame while walking and not yet there: true when the leg cannot be walked.
    bool stuck(const eng::NavAgent& a, float dt);

private:
    float best_ = std::numeric_limits<float>::infinity();
    float since_ = 0.0f;
};

}  // namespace lapak
