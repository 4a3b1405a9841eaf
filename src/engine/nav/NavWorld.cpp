/*
 * Keeps a scene's navmesh and moves agents over it with a Detour crowd. build makes the mesh,
 * query and crowd anew. update then brings attached agents into the crowd, sends due targets and
 * current settings, steps the crowd and copies position, rotation and path state back. Flags on
 * the agents, such as inCrowd_, warpDue_ and requestDue_, carry work from one step to the next.
 * Snapping and path searches go through the query alone and find nothing until a build has
 * succeeded.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuild.h"
#include "engine/render/DebugDraw.h"

namespace eng {

namespace {

// Sizes of the buffers on the stack: polygons and corners of a path in findPath, and corners per
// agent in readBack. A longer route is cut short rather than refused.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 32;
// Agents moved by hand further than this from where the crowd put them are placed again.
constexpr float kMovedByHand = 1e-3f;

// Detour objects come from Detour's own allocator, so they have to go back through its free
// functions and not through delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

glm::vec3 toGlm(const float* v) { return {v[0], v[1], v[2]}; }

// True from the moment a target is asked for until its path search has ended, whether the request
// is new, queued or being worked on.
bool isPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Adds up the legs between neighbouring corners; a path with no corners or just one has length 0.
float NavPath::length() const {
    float d = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

// The query and the crowd both point into the mesh, so the mesh is declared before them and
// destroyed after them. build and clear reset the three in that same order: crowd, query, mesh.
struct NavWorld::Impl {
    explicit Impl(Scene& s) : scene(s) {}
    Scene& scene;
    NavBuildSettings settings;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    // Used for snapping, path searches and corner lookups. The crowd steers by a filter of its
    // own, which build sets to the same flags.
    dtQueryFilter filter;
    std::vector<NavAgent*> agents;  // attached, in the crowd or waiting to join it
    std::vector<std::pair<glm::vec3, glm::vec3>> outline;  // navmesh edges, for the overlay
    double buildMs = 0.0;
    int polygons = 0;

    void addToCrowd(NavAgent& a, const glm::vec3& at);
    void dropFromCrowd(NavAgent& a);
    void pushParams(NavAgent& a);
    void readBack(NavAgent& a);
    void buildOutline();
};

// Takes the agent out of the crowd but keeps its destination. target_ and targetRef_ stay, and
// pending_ remains true for a target that has not failed, because addToCrowd will ask for the path
// again. For an agent outside the crowd it only resets the fields.
void NavWorld::Impl::dropFromCrowd(NavAgent& a) {
    // The index means something only to the crowd that gave it, so build and clear call this
    // before they reset the crowd.
    if (a.inCrowd_ && crowd) crowd->removeAgent(a.crowdIndex_);
    a.inCrowd_ = false;
    a.crowdIndex_ = -1;
    a.offMesh_ = false;
    a.hasPath_ = false;
    a.pending_ = a.hasTarget_ && !a.requestFailed_;
    a.velocity_ = glm::vec3(0.0f);
    a.corners_.clear();
}

// Expects the point at the feet, with baseOffset already taken off. On success the object is moved
// onto the navmesh at once, so an agent that floats or is sunk a little jumps to the surface.
void NavWorld::Impl::addToCrowd(NavAgent& a, const glm::vec3& at) {
    glm::vec3 start;
    dtPolyRef ref = 0;
    const float ext[3] = {settings.queryExtents.x, settings.queryExtents.y, settings.queryExtents.z};
    const float p[3] = {at.x, at.y, at.z};
    float nearest[3];
    // With no polygon in the search box Detour still reports success but gives a zero reference,
    // so both are checked.
    if (dtStatusFailed(query->findNearestPoly(p, ext, &filter, &ref, nearest)) || !ref) {
        a.offMesh_ = true;  // tried again next frame
        return;
    }
    start = toGlm(nearest);
    dtCrowdAgentParams params{};
    params.radius = a.radius;
    params.height = a.height;
    params.maxAcceleration = a.acceleration;
    params.maxSpeed = a.speed;
    // Both ranges grow with the agent: a radius of 0.5 heeds neighbours and walls within 6 units
    // and looks for shortcuts up to 15 units along its path.
    params.collisionQueryRange = a.radius * 12.0f;
    params.pathOptimizationRange = a.radius * 30.0f;
    // Avoidance without separation: separation keeps pushing agents that stand at their goals.
    params.separationWeight = 0.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Preset 3 is the finest of the four that build sets up, and filter 0 below is the one it
    // opens to all flags.
    params.obstacleAvoidanceType = 3;
    params.queryFilterType = 0;
    params.userData = &a;
    const int idx = crowd->addAgent(nearest, &params);
    if (idx < 0) {
        devlog().warn("navigation: crowd is full, an agent on " + a.object().name + " stays put");
        a.offMesh_ = true;
        return;
    }
    a.crowdIndex_ = idx;
    a.inCrowd_ = true;
    a.offMesh_ = false;
    // A new crowd slot knows of no target, so an existing one is marked due and update asks for it
    // in the same pass.
    a.requestDue_ = a.hasTarget_ && !a.requestFailed_;
    a.pending_ = a.requestDue_;
    a.hasPath_ = false;
    a.lastWritten_ = start + glm::vec3(0.0f, a.baseOffset, 0.0f);
    a.object().transform.setPosition(a.lastWritten_);
    // Read back rather than assumed, as going through a parent's transform can round the value.
    // update compares against it to tell a move by hand from its own.
    a.lastWritten_ = a.object().transform.position();
}

// Runs before each crowd step, so changes to an agent's speed, size or stopping distance take
// effect without its leaving the crowd.
void NavWorld::Impl::pushParams(NavAgent& a) {
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    if (!ag || !ag->active) return;
    dtCrowdAgentParams params = ag->params;
    params.radius = std::max(a.radius, 0.01f);
    params.height = std::max(a.height, 0.01f);
    params.maxAcceleration = std::max(a.acceleration, 0.0f);
    // Brake so as to stop at the stopping distance: the speed from which `acceleration` halts
    // the agent over what is left to go.
    float maxSpeed = std::max(a.speed, 0.0f);
    // Stopping through the speed limit leaves the path in place, so the agent can go on later
    // without a new request.
    if (a.isStopped) {
        maxSpeed = 0.0f;
    } else if (a.hasPath_) {
        // remaining_ dates from the last readBack, one step ago.
        const float left = a.remaining_ - std::max(a.stoppingDistance, 0.0f);
        // The speed limit is sqrt(2 * acceleration * left): acceleration 8 with 1 unit left allows
        // 4, plus 0.05 to keep the agent moving over the last stretch. Inside a positive stopping
        // distance the limit is 0. With a stopping distance of 0 the extra 0.05 remains, so the
        // agent can still creep onto its goal.
        maxSpeed = left <= 0.0f && a.stoppingDistance > 0.0f
                       ? 0.0f
                       : std::min(maxSpeed, std::sqrt(2.0f * params.maxAcceleration * std::max(left, 0.0f)) + 0.05f);
    }
    params.maxSpeed = maxSpeed;
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    crowd->updateAgentParameters(a.crowdIndex_, &params);
}

// Copies what the crowd worked out for one agent into its fields and its transform. It must run
// after the crowd step, and it renews lastWritten_, without which the next update would take the
// crowd's own move for one made by hand.
void NavWorld::Impl::readBack(NavAgent& a) {
    // Editable only because findCorners is not marked const; the corridor is left as it is.
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    if (!ag || !ag->active) return;
    a.offMesh_ = ag->state == DT_CROWDAGENT_STATE_INVALID;
    a.velocity_ = toGlm(ag->vel);
    a.pending_ = !a.offMesh_ && isPending(ag->targetState);
    a.hasPath_ = ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
    a.corners_.clear();
    if (a.hasPath_) {
        // Also partial when the corridor ends on another polygon than the one the target was
        // snapped to: the search got near the goal but not to it.
        a.partial_ = ag->partial || ag->corridor.getLastPoly() != static_cast<dtPolyRef>(a.targetRef_);
        a.pathEnd_ = toGlm(ag->corridor.getTarget());
        float verts[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners, query.get(), &filter);
        // The list starts at the agent itself, so corners_ is the whole line still to walk and d
        // its length. An agent at x 0 with corners at x 3 and x 5 has 5 left.
        glm::vec3 from = toGlm(ag->npos);
        float d = 0.0f;
        a.corners_.push_back(from);
        for (int i = 0; i < n; ++i) {
            const glm::vec3 c = toGlm(&verts[i * 3]);
            d += glm::distance(from, c);
            a.corners_.push_back(c);
            from = c;
        }
        // Cut short by the corner buffer: the rest as the crow flies.
        if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
            d += glm::distance(from, a.pathEnd_);
            a.corners_.push_back(a.pathEnd_);
        }
        a.remaining_ = d;
    } else {
        a.partial_ = false;
        a.remaining_ = 0.0f;
    }

    // The sums of setPosition, position, forward and setRotation, with the parent's pose worked
    // out once for all four instead of once in each.
    Transform& t = a.object().transform;
    const SceneObject* parent = a.object().parent();
    const glm::vec3 world = toGlm(ag->npos) + glm::vec3(0.0f, a.baseOffset, 0.0f);
    if (parent) {
        const glm::mat4 frame = parent->transform.worldMatrix();
        t.localPosition = glm::vec3(glm::inverse(frame) * glm::vec4(world, 1.0f));
        // Taken through the parent's matrix again so that it carries the same rounding as a
        // position read from the transform; otherwise rounding could pass for a move by hand.
        a.lastWritten_ = glm::vec3(frame * glm::vec4(t.localPosition, 1.0f));
    } else {
        t.localPosition = world;
        a.lastWritten_ = world;
    }
    // Only the level part of the velocity counts, so the agent does not tilt on slopes. Below 0.05
    // the direction is too unsteady to follow, and the agent keeps its facing.
    const glm::vec2 flat(a.velocity_.x, a.velocity_.z);
    if (a.updateRotation && glm::length(flat) > 0.05f) {
        // Forward is -Z: face the way it walks, turning at most angularSpeed.
        const glm::quat turn = parent ? parent->transform.rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // Yaw 0 looks along -Z, and positive yaw turns towards -X: walking along -X gives atan2(1,
        // 0), a yaw of 90 degrees.
        const float want = std::atan2(-flat.x, -flat.y);
        const glm::vec3 fwd = (parent ? turn * t.localRotation : t.localRotation) * glm::vec3(0, 0, -1);
        const float have = std::atan2(-fwd.x, -fwd.z);
        // The loops bring the difference into the range -180 to 180 degrees, so the agent turns
        // the short way: want 170 and have -170 differ by 340, which becomes -20.
        float diff = want - have;
        while (diff > glm::pi<float>()) diff -= glm::two_pi<float>();
        while (diff < -glm::pi<float>()) diff += glm::two_pi<float>();
        // angularSpeed is in degrees per second: 120 with a deltaTime of 0.05 allows 6 degrees. A
        // negative speed counts as 0, as clamp needs its lower limit not to exceed the upper.
        const float maxTurn = glm::radians(std::max(a.angularSpeed, 0.0f)) * scene.time().deltaTime;
        diff = std::clamp(diff, -maxTurn, maxTurn);
        const glm::quat want3d = glm::angleAxis(have + diff, glm::vec3(0, 1, 0));
        // The new facing is pure yaw in world space. Under a parent, the parent's rotation is
        // taken out so that the two together give that yaw.
        t.localRotation = parent ? glm::inverse(turn) * want3d : want3d;
    }
}

// Collects the lines for drawDebug and counts the ground polygons. It reads the mesh without a
// check, so it may run only once build has one.
void NavWorld::Impl::buildOutline() {
    outline.clear();
    polygons = 0;
    const dtNavMesh* nav = mesh.get();
    for (int ti = 0; ti < nav->getMaxTiles(); ++ti) {
        const dtMeshTile* tile = nav->getTile(ti);
        // Tile slots that are not in use have no header.
        if (!tile || !tile->header) continue;
        for (int pi = 0; pi < tile->header->polyCount; ++pi) {
            const dtPoly& poly = tile->polys[pi];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            ++polygons;
            for (int j = 0; j < poly.vertCount; ++j) {
                // The last edge closes the polygon: with 5 vertices, edge 4 joins vertices 4 and
                // 0.
                const int k = (j + 1) % poly.vertCount;
                // Inner edges once (from the lower-numbered polygon), border edges always.
                const bool inner = poly.neis[j] != 0;
                // neis holds the neighbour's number plus one, leaving 0 for a border. In polygon 7
                // an entry of 4 means polygon 3, which has already drawn this edge.
                if (inner && (poly.neis[j] & 0x3fff) - 1 < pi) continue;
                const glm::vec3 lift(0.0f, 0.05f, 0.0f);
                outline.emplace_back(toGlm(&tile->verts[poly.verts[j] * 3]) + lift,
                                     toGlm(&tile->verts[poly.verts[k] * 3]) + lift);
            }
        }
    }
}

NavWorld::NavWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {
    // Takes any polygon with at least one flag set and shuts none out, which leaves exactly those
    // that buildNavMesh flagged as walkable.
    impl_->filter.setIncludeFlags(0xffff);
    impl_->filter.setExcludeFlags(0);
}

// The agents are not owned here and may live on, so their pointer back to this world is cleared.
NavWorld::~NavWorld() {
    for (NavAgent* a : impl_->agents) {
        a->world_ = nullptr;
        a->inCrowd_ = false;
    }
}

// Builds from the scene as it stands and returns when the work is done. The old navmesh is dropped
// first, so a failed build leaves none at all. Agents stay attached and join the new crowd at the
// next update.
bool NavWorld::build(const NavBuildSettings& settings) {
    Impl& m = *impl_;
    const auto t0 = std::chrono::steady_clock::now();
    for (NavAgent* a : m.agents) m.dropFromCrowd(*a);
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    m.outline.clear();
    m.polygons = 0;
    // Stored before anything is snapped, because snap takes its search box from the stored
    // settings.
    m.settings = settings;

    NavGeometry geo;
    gatherNavGeometry(m.scene, settings, geo);
    std::string error;
    m.mesh.reset(buildNavMesh(geo, settings, error));
    if (!m.mesh) {
        devlog().warn("navigation: no navmesh (" + error + ")");
        return false;
    }
    m.query.reset(dtAllocNavMeshQuery());
    m.crowd.reset(dtAllocCrowd());
    // 2048 is the number of search nodes, which limits how far one path search can spread. The
    // crowd gets at least one slot, and its second argument is the largest agent radius it has to
    // reckon with.
    if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), 2048)) || !m.crowd ||
        !m.crowd->init(std::max(settings.maxAgents, 1), std::max(settings.agentRadius * 4.0f, 2.0f), m.mesh.get())) {
        devlog().warn("navigation: crowd set-up failed");
        // Drops the finished mesh too, so that built() does not report a navmesh that has no
        // working query or crowd.
        clear();
        return false;
    }
    m.crowd->getEditableFilter(0)->setIncludeFlags(0xffff);
    m.crowd->getEditableFilter(0)->setExcludeFlags(0);
    // Avoidance quality presets, low to high, as Detour's own examples set them.
    dtObstacleAvoidanceParams ap = *m.crowd->getObstacleAvoidanceParams(0);
    // ap is carried from one preset to the next, so velBias is the same in all four and only the
    // number and depth of the sampled velocities change.
    ap.velBias = 0.5f;
    ap.adaptiveDivs = 5;
    ap.adaptiveRings = 2;
    ap.adaptiveDepth = 1;
    m.crowd->setObstacleAvoidanceParams(0, &ap);
    ap.adaptiveDivs = 5;
    ap.adaptiveRings = 2;
    ap.adaptiveDepth = 2;
    m.crowd->setObstacleAvoidanceParams(1, &ap);
    ap.adaptiveDivs = 7;
    ap.adaptiveRings = 2;
    ap.adaptiveDepth = 3;
    m.crowd->setObstacleAvoidanceParams(2, &ap);
    ap.adaptiveDivs = 7;
    ap.adaptiveRings = 3;
    ap.adaptiveDepth = 3;
    m.crowd->setObstacleAvoidanceParams(3, &ap);
    m.buildOutline();

    // Destinations chosen before the mesh existed (or on the old one) are snapped again.
    for (NavAgent* a : m.agents)
        if (a->hasTarget_) {
            glm::vec3 snapped;
            std::uint32_t ref = 0;
            // A polygon reference belongs to the mesh it came from, so it is looked up afresh. A
            // target with no polygon near it is marked failed, and addToCrowd will not ask for it.
            a->requestFailed_ = !snap(a->target_, snapped, ref);
            if (!a->requestFailed_) {
                a->target_ = snapped;
                a->targetRef_ = ref;
            }
        }
    m.buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    devlog().info("navigation: navmesh of " + std::to_string(m.polygons) + " polygons from " +
                  std::to_string(geo.triangleCount()) + " triangles");
    return true;
}

bool NavWorld::built() const { return impl_->mesh != nullptr; }

// Agents stay attached and keep their destinations, and the settings are kept as well; only what
// depends on the navmesh goes.
void NavWorld::clear() {
    Impl& m = *impl_;
    for (NavAgent* a : m.agents) m.dropFromCrowd(*a);
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    m.outline.clear();
    m.polygons = 0;
}

const NavBuildSettings& NavWorld::settings() const { return impl_->settings; }

// On failure out and ref are left untouched, so callers must look at the result before they use
// either.
bool NavWorld::snap(const glm::vec3& p, glm::vec3& out, std::uint32_t& ref) const {
    const Impl& m = *impl_;
    if (!m.query) return false;
    const float pos[3] = {p.x, p.y, p.z};
    const float ext[3] = {m.settings.queryExtents.x, m.settings.queryExtents.y, m.settings.queryExtents.z};
    float nearest[3];
    dtPolyRef r = 0;
    if (dtStatusFailed(m.query->findNearestPoly(pos, ext, &m.filter, &r, nearest)) || !r) return false;
    out = toGlm(nearest);
    ref = static_cast<std::uint32_t>(r);
    return true;
}

std::optional<glm::vec3> NavWorld::nearestPoint(const glm::vec3& p) const {
    return nearestPoint(p, impl_->settings.queryExtents);
}

// The extents are half sizes, as Detour takes them: (1, 2, 1) searches a box of 2 x 4 x 2 around
// p.
std::optional<glm::vec3> NavWorld::nearestPoint(const glm::vec3& p, const glm::vec3& extents) const {
    const Impl& m = *impl_;
    if (!m.query) return std::nullopt;
    const float pos[3] = {p.x, p.y, p.z};
    const float ext[3] = {extents.x, extents.y, extents.z};
    float nearest[3];
    dtPolyRef r = 0;
    if (dtStatusFailed(m.query->findNearestPoly(pos, ext, &m.filter, &r, nearest)) || !r) return std::nullopt;
    return toGlm(nearest);
}

// Snaps both ends, searches for a chain of polygons between them, then pulls a straight line
// through that chain to get the corners. If either end has no polygon near it, the path comes back
// without corners. The crowd takes no part.
NavPath NavWorld::findPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath out;
    const Impl& m = *impl_;
    glm::vec3 a, b;
    std::uint32_t ra = 0, rb = 0;
    if (!snap(from, a, ra) || !snap(to, b, rb)) return out;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const float sa[3] = {a.x, a.y, a.z};
    float sb[3] = {b.x, b.y, b.z};
    const dtStatus st = m.query->findPath(ra, rb, sa, sb, &m.filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return out;
    // When the goal cannot be reached, Detour still succeeds and gives the way to the nearest
    // polygon it found, so the last polygon has to be compared with the goal's.
    out.partial = polys[npolys - 1] != static_cast<dtPolyRef>(rb);
    if (out.partial) {
        // Moves the end to the point of the last polygon nearest the goal, as the goal itself lies
        // outside the chain that the straight path runs through.
        float nearest[3];
        if (dtStatusSucceed(m.query->closestPointOnPoly(polys[npolys - 1], sb, nearest, nullptr)))
            dtVcopy(sb, nearest);
    }
    float verts[kMaxPathPolys * 3];
    // Stays 0 if the next call fails, which leaves found false.
    int nverts = 0;
    m.query->findStraightPath(sa, sb, polys, npolys, verts, nullptr, nullptr, &nverts, kMaxPathPolys);
    for (int i = 0; i < nverts; ++i) out.corners.push_back(toGlm(&verts[i * 3]));
    out.found = nverts > 0;
    return out;
}

// The first loop hands the crowd all that has changed, the crowd then moves everyone together, and
// only after that are results read. Without a crowd, or with a dt of 0 or less, nothing moves and
// requests stay due.
void NavWorld::update(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || dt <= 0.0f) return;
    // Index loop: nothing below attaches agents, but be safe against it all the same.
    for (std::size_t i = 0; i < m.agents.size(); ++i) {
        NavAgent& a = *m.agents[i];
        if (!a.isActiveAndEnabled()) continue;
        const glm::vec3 here = a.object().transform.position();
        // A warp or a move by hand is carried out by leaving the crowd and joining it again at the
        // new place. The destination survives this and is asked for again from there.
        if (a.inCrowd_ && (a.warpDue_ || glm::distance(here, a.lastWritten_) > kMovedByHand)) {
            m.dropFromCrowd(a);  // never move an agent behind the crowd's back
        }
        if (!a.inCrowd_) {
            const glm::vec3 at = a.warpDue_ ? a.warpTo_ : here;
            // Positions are those of the object, which sits baseOffset above the ground; the crowd
            // works with the point at the feet.
            m.addToCrowd(a, at - glm::vec3(0.0f, a.baseOffset, 0.0f));
            if (!a.inCrowd_) continue;
        }
        // Cleared only once the agent is in the crowd, so a warp to a spot with no navmesh near it
        // is tried again at the next update.
        a.warpDue_ = false;
        if (a.requestDue_) {
            a.requestDue_ = false;
            const float t[3] = {a.target_.x, a.target_.y, a.target_.z};
            // A refusal here means a bad index or an empty polygon reference. requestDue_ is
            // already down, so it is not repeated each frame. A goal that cannot be reached is
            // accepted and shows up later as a partial path.
            if (!m.crowd->requestMoveTarget(a.crowdIndex_, static_cast<dtPolyRef>(a.targetRef_), t)) {
                a.requestFailed_ = true;
                a.pending_ = false;
            }
        }
        m.pushParams(a);
    }
    m.crowd->update(dt, nullptr);
    for (NavAgent* a : m.agents)
        if (a->inCrowd_ && a->isActiveAndEnabled()) m.readBack(*a);
}

void NavWorld::drawDebug(DebugDraw& dd) const {
    const Impl& m = *impl_;
    const glm::vec4 edge(0.2f, 0.75f, 1.0f, 1.0f);
    for (const auto& [a, b] : m.outline) dd.line(a, b, edge);
    const glm::vec4 path(1.0f, 0.85f, 0.1f, 1.0f);
    const glm::vec4 partial(1.0f, 0.35f, 0.1f, 1.0f);
    // Agents outside the crowd have no path to show. For the others, the path and target are drawn
    // in yellow, or orange when the path ends short of the goal.
    for (const NavAgent* a : m.agents) {
        if (!a->inCrowd_) continue;
        const glm::vec3 lift(0.0f, 0.1f, 0.0f);
        const glm::vec3 feet = a->object().transform.position() - glm::vec3(0.0f, a->baseOffset, 0.0f);
        dd.circle(feet + lift, a->radius, path);
        const auto& c = a->corners_;
        for (std::size_t i = 1; i < c.size(); ++i) dd.line(c[i - 1] + lift, c[i] + lift, a->partial_ ? partial : path);
        if (a->hasTarget_) dd.cross(a->target_ + lift, 0.4f, a->partial_ ? partial : path);
    }
}

int NavWorld::polygonCount() const { return impl_->polygons; }

// Counts agents in the crowd, which can be fewer than are attached, for instance when some found
// no navmesh near them.
int NavWorld::agentCount() const {
    int n = 0;
    for (const NavAgent* a : impl_->agents) n += a->inCrowd_ ? 1 : 0;
    return n;
}

// A failed build returns before the time is stored, so this stays at the last build that
// succeeded, or 0 if there was none.
double NavWorld::lastBuildMs() const { return impl_->buildMs; }

// Attaching twice keeps a single entry. The agent joins the crowd at the next update, not here.
// Only a pointer is kept, so an agent has to be detached before it is destroyed.
void NavWorld::attach(NavAgent& a) {
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &a) == impl_->agents.end()) impl_->agents.push_back(&a);
    a.world_ = this;
}

// Leaves the crowd first, while the agent's index is still known, and is then forgotten.
void NavWorld::detach(NavAgent& a) {
    impl_->dropFromCrowd(a);
    impl_->agents.erase(std::remove(impl_->agents.begin(), impl_->agents.end(), &a), impl_->agents.end());
    a.world_ = nullptr;
}

// Ends the walk but keeps the agent in the crowd, where others still avoid it. hasTarget_ and
// target_ are not touched, so a caller that wants the destination gone for good must clear
// hasTarget_ too, or rejoining the crowd would ask for it again.
void NavWorld::resetMove(NavAgent& a) {
    if (a.inCrowd_ && impl_->crowd) impl_->crowd->resetMoveTarget(a.crowdIndex_);
    a.hasPath_ = false;
    a.pending_ = false;
    a.partial_ = false;
    a.requestDue_ = false;
    a.corners_.clear();
}

}  // namespace eng
