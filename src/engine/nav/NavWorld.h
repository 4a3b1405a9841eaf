// The scene's navigation: a navmesh built with Recast from the static level, queries on it and
// the Detour crowd that moves every NavAgent. Reached as Scene::nav(); the scene updates the
// crowd once per frame, after the components' updates, routines and tweens, so a destination
// set during a frame has its path on the next one.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Layers.h"

namespace eng {

class Scene;
class NavAgent;
class DebugDraw;

// A solid box handed to the build besides the scene's own geometry (world space).
struct NavBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // full extents
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct NavBuildSettings {
    // Voxel size: finer is closer to the walls and slower to build.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // The walker the mesh is made for: it keeps agentRadius from walls, needs agentHeight of
    // headroom, steps up agentMaxClimb and walks slopes up to agentMaxSlope degrees.
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Islands smaller than this (square metres) are dropped.
    float minRegionArea = 2.0f;

    // Sources: solid, enabled colliders without a Rigidbody on active objects whose layer is
    // in layerMask, every MeshRenderer on an object with a NavStatic, and these boxes.
    bool useColliders = true;
    std::uint32_t layerMask = layers::kAll & ~(layers::bit(layers::kCharacter) | layers::bit(layers::kPickup));
    std::vector<NavBox> boxes;

    // Where people walk: with boundsMax above boundsMin (on x and z) only that box is built.
    // The build costs about its area (some 3 ms per 1000 square metres at the default cell size),
    // so a town on a wide ground plane should name its streets and yards here.
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    // Crowd size and how far off the mesh a point may lie and still be snapped onto it.
    int maxAgents = 128;
    glm::vec3 queryExtents{2.0f, 4.0f, 2.0f};
};

// A path between two points, as corners (first is the snapped start).
struct NavPath {
    std::vector<glm::vec3> corners;
    bool found = false;    // some path exists (maybe partial)
    bool partial = false;  // ends at the reachable point nearest the goal
    float length() const;
};

class NavWorld {
public:
    explicit NavWorld(Scene& scene);
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Builds the navmesh from the scene as it stands now; calling it again rebuilds (after
    // walls were taken down). Agents already in the scene are placed again where they stand
    // and keep their destinations. False (with a developer-log line) when nothing walkable
    // came out; the old mesh is then dropped.
    bool build(const NavBuildSettings& settings = {});
    bool built() const;
    void clear();
    const NavBuildSettings& settings() const;

    // The point on the navmesh nearest p within the query extents (or `extents`).
    std::optional<glm::vec3> nearestPoint(const glm::vec3& p) const;
    std::optional<glm::vec3> nearestPoint(const glm::vec3& p, const glm::vec3& extents) const;
    NavPath findPath(const glm::vec3& from, const glm::vec3& to) const;

    // One crowd step: takes over new and moved agents and their requests, moves the agents and
    // writes their positions back to their objects. Called by the scene every frame.
    void update(float dt);

    // Adds the navmesh outline and the agents' paths to the debug lines.
    void drawDebug(DebugDraw& dd) const;

    // Figures.
    int polygonCount() const;
    int agentCount() const;  // agents in the crowd
    double lastBuildMs() const;

    // Used by NavAgent.
    void attach(NavAgent& a);
    void detach(NavAgent& a);
    void resetMove(NavAgent& a);
    bool snap(const glm::vec3& p, glm::vec3& out, std::uint32_t& ref) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
