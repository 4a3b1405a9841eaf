// Walks its object over the navmesh, moved by the scene's Detour crowd. Set a destination and
// read the path state on the next frame: the crowd plans during its update, which runs after
// the components' updates. The object's position belongs to the crowd: moving the object by
// hand (or warp) takes the agent out of the crowd and puts it back at the new place.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace eng {

class NavWorld;

class NavAgent final : public Component {
    ENG_COMPONENT(NavAgent)
public:
    enum class PathStatus { None, Complete, Partial, Invalid };

    ~NavAgent() override;

    float speed = 3.5f;          // metres per second
    float angularSpeed = 120.0f; // degrees per second, turning to face the way it walks
    float acceleration = 8.0f;   // also the braking towards the stopping distance
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;     // the object's origin above the mesh
    bool updateRotation = true;
    bool isStopped = false;      // keeps the path, brakes to a halt

    // Snaps target onto the navmesh and asks the crowd for a path. False, with the path state
    // Invalid, when no navmesh point lies near the target (the old path is then dropped).
    bool setDestination(const glm::vec3& target);
    void resetPath();
    // Puts the agent at the navmesh point nearest `position`; its destination is kept.
    bool warp(const glm::vec3& position);

    // The snapped destination.
    glm::vec3 destination() const { return target_; }
    // Planning under way: from setDestination until the crowd has a path for it.
    bool pathPending() const;
    // A computed path for the current destination (complete or partial).
    bool hasPath() const { return hasPath_; }
    PathStatus pathStatus() const;
    // Along the path to its end; infinite while there is no computed path.
    float remainingDistance() const { return hasPath_ ? remaining_ : std::numeric_limits<float>::infinity(); }
    glm::vec3 velocity() const { return velocity_; }
    // The corners still ahead, from the agent's position to the path's end.
    const std::vector<glm::vec3>& pathCorners() const { return corners_; }
    // Where the path ends: the destination, or for a partial path its reachable point nearest it.
    glm::vec3 pathEnd() const { return pathEnd_; }
    bool isOnNavMesh() const { return inCrowd_ && !offMesh_; }

    // The one arrival test the walkers use: a computed path, its end within stoppingDistance
    // plus `tolerance`, and the agent (nearly) at rest.
    bool arrived(float tolerance = 0.1f) const;
    // The destination cannot be walked to at all (refused, off the mesh, or no path).
    bool pathFailed() const { return pathStatus() == PathStatus::Invalid; }
    bool pathPartial() const { return pathStatus() == PathStatus::Partial; }

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class NavWorld;
    NavWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    bool inCrowd_ = false;
    bool offMesh_ = false;     // could not be placed, or the crowd lost it
    bool hasTarget_ = false;
    bool requestDue_ = false;   // a request to hand to the crowd at its next update
    bool requestFailed_ = false;
    bool hasPath_ = false;
    bool pending_ = false;
    bool partial_ = false;
    bool warpDue_ = false;
    glm::vec3 warpTo_{0.0f};
    glm::vec3 target_{0.0f};
    std::uint32_t targetRef_ = 0;
    glm::vec3 velocity_{0.0f};
    glm::vec3 pathEnd_{0.0f};
    glm::vec3 lastWritten_{0.0f};
    float remaining_ = 0.0f;
    std::vector<glm::vec3> corners_;
};

}  // namespace eng
