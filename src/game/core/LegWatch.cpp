/*
 * Judges a leg by the shortest way left seen so far and the time since it last shrank; stuck()
 * advances that time, reached() just reads it.
 */
#include "game/core/LegWatch.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"

namespace lapak {

void LegWatch::reset() {
    best_ = std::numeric_limits<float>::infinity();
    since_ = 0.0f;
}

bool LegWatch::reached(const eng::NavAgent& a) const {
    const bool crowded = a.hasPath() && !a.pathPartial() && a.remainingDistance() <= kDekat &&
                         glm::dot(a.velocity(), a.velocity()) <= 0.01f && since_ >= kDetikDekat;
    return (a.arrived() && !a.pathPartial()) || crowded;
}

bool LegWatch::stuck(const eng::NavAgent& a, float dt) {
    if (a.pathFailed() || (a.pathPartial() && a.arrived())) return true;
    since_ += dt;
    // From a best of 5.0, 4.8 leaves the time running while 4.6 becomes the new best and restarts
    // it.
    if (a.hasPath() && a.remainingDistance() < best_ - kMajuMin) {
        best_ = a.remainingDistance();
        since_ = 0.0f;
    }
    return since_ >= kDetikMacet;
}

}  // namespace lapak
