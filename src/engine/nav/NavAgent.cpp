/*
 * Holds the requests and path state of one walker, while the NavWorld it is attached to works with
 * the crowd. setDestination(), resetPath() and warp() set flags such as requestDue_ and warpDue_,
 * and pathPending(), pathStatus() and arrived() work out their answers from the stored state
 * without asking the mesh. The agent joins the world in onEnable() and leaves it in onDisable(),
 * onDestroy() or the destructor.
 */
#include "engine/nav/NavAgent.h"

#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/nav/NavWorld.h"

namespace eng {

NavAgent::~NavAgent() {
    if (world_) world_->detach(*this);
}

bool NavAgent::setDestination(const glm::vec3& target) {
    if (!attached()) return false;
    NavWorld& w = scene().nav();
    hasTarget_ = true;
    requestFailed_ = false;
    target_ = target;
    targetRef_ = 0;
    if (w.built()) {
        glm::vec3 snapped;
        std::uint32_t ref = 0;
        if (!w.snap(target, snapped, ref)) {
            w.resetMove(*this);
            requestFailed_ = true;
            return false;
        }
        target_ = snapped;
        targetRef_ = ref;
    }
    // Without a mesh yet the target is snapped when it is built.
    hasPath_ = false;
    partial_ = false;
    pending_ = true;
    requestDue_ = true;
    corners_.clear();
    // True means only that the request is queued; whether a path exists shows later in
    // pathStatus().
    return true;
}

void NavAgent::resetPath() {
    hasTarget_ = false;
    requestFailed_ = false;
    if (world_)
        world_->resetMove(*this);
    else {
        // Without a world the agent clears its own flags, after which pathStatus() gives None.
        hasPath_ = pending_ = partial_ = requestDue_ = false;
        corners_.clear();
    }
}

bool NavAgent::warp(const glm::vec3& position) {
    if (!attached()) return false;
    NavWorld& w = scene().nav();
    glm::vec3 at = position;
    if (w.built()) {
        std::uint32_t ref = 0;
        if (!w.snap(position, at, ref)) return false;
    }
    warpDue_ = true;
    // With baseOffset 0.5 a mesh point at height 2 puts the object's origin at 2.5.
    warpTo_ = at + glm::vec3(0.0f, baseOffset, 0.0f);
    transform().setPosition(warpTo_);
    hasPath_ = false;
    // The old path began at the old place, so a kept destination counts as pending again, but one
    // that was refused does not.
    pending_ = hasTarget_ && !requestFailed_;
    corners_.clear();
    return true;
}

bool NavAgent::pathPending() const { return pending_ && !requestFailed_ && !offMesh_; }

NavAgent::PathStatus NavAgent::pathStatus() const {
    // The order of the tests matters: a failure hides any path or pending request, and a pending
    // request is reported before hasPath_ is looked at.
    if (requestFailed_ || (hasTarget_ && offMesh_)) return PathStatus::Invalid;
    if (pathPending()) return PathStatus::None;
    if (hasPath_) return partial_ ? PathStatus::Partial : PathStatus::Complete;
    // A request the crowd gave up on.
    if (hasTarget_ && inCrowd_) return PathStatus::Invalid;
    return PathStatus::None;
}

bool NavAgent::arrived(float tolerance) const {
    // The speed is compared squared, so 0.01 means 0.1 metres per second. The end of a partial
    // path counts as arrival too; pathPartial() tells the two apart.
    return hasPath_ && !pathPending() && remaining_ <= stoppingDistance + tolerance &&
           glm::dot(velocity_, velocity_) <= 0.01f;
}

void NavAgent::describe(Fields& f) {
    f.value("speed", speed);
    f.value("angularSpeed", angularSpeed);
    f.value("acceleration", acceleration);
    f.value("stoppingDistance", stoppingDistance);
    f.value("radius", radius);
    f.value("height", height);
    f.value("baseOffset", baseOffset);
    f.value("updateRotation", updateRotation);
    f.value("isStopped", isStopped);
    f.prop<float>("remainingDistance", [this] { return remainingDistance(); });
    f.prop<bool>("pathPending", [this] { return pathPending(); });
    f.prop<bool>("hasPath", [this] { return hasPath(); });
    f.prop<std::string>("pathStatus", [this] {
        switch (pathStatus()) {
            case PathStatus::Complete: return std::string("Complete");
            case PathStatus::Partial: return std::string("Partial");
            case PathStatus::Invalid: return std::string("Invalid");
            case PathStatus::None: break;
        }
        return std::string("None");
    });
    // A refused leg prints "refused" rather than a bare false.
    f.op("SetDestination", "fff", [this](const Args& a) {
        // An agent that is not attached is refused here as well, not only a target away from the
        // mesh.
        return setDestination({a.number(0), a.number(1), a.number(2)}) ? std::string() : std::string("refused");
    });
    f.op("Warp", "fff", [this](const Args& a) {
        return warp({a.number(0), a.number(1), a.number(2)}) ? std::string() : std::string("refused");
    });
    f.op("ResetPath", this, &NavAgent::resetPath);
}

void NavAgent::onEnable() { scene().nav().attach(*this); }

void NavAgent::onDisable() {
    // Leaves the crowd; it joins again where its object stands when enabled.
    if (world_) world_->detach(*this);
}

void NavAgent::onDestroy() {
    if (world_) world_->detach(*this);
}

}  // namespace eng
