/*
 * Turns the static level into a Detour navmesh in two steps. gatherNavGeometry walks the scene and
 * fills a NavGeometry with world-space triangles from marked meshes, colliders and the boxes in
 * the settings. buildNavMesh then takes them through Recast: voxels, walkable filters, regions,
 * contours, polygons and detail mesh, and packs the result as one Detour tile. Each stage reads
 * what an earlier one produced, so the order is fixed. A stage that fails leaves its reason in the
 * error string and returns nullptr, and the smart pointers free what was built up to then.
 */
#include "engine/nav/NavMeshBuild.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/nav/NavStatic.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {

// Recast's messages go to the developer log; its timers are not used.
class NavContext final : public rcContext {
public:
    NavContext() : rcContext(true) { enableTimer(false); }

protected:
    // Only errors are passed on, and at warning level; Recast's progress and warning messages are
    // dropped.
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) devlog().warn(std::string("navmesh: ") + msg);
    }
};

// Makes a unique_ptr deleter out of a Recast free function. With these, each early return in
// buildNavMesh frees the Recast objects made so far.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Flag bit for walkable polygons. Detour's filters test flag bits, so a polygon left with 0 passes
// no include mask.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

void NavGeometry::addBox(const glm::mat4& m) {
    const int base = vertexCount();
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 (binary 101) is (0.5, -0.5,
        // 0.5) before the transform. kFaces depends on this numbering.
        glm::vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = glm::vec3(m * glm::vec4(local, 1.0f));
        verts.insert(verts.end(), {corners[i].x, corners[i].y, corners[i].z});
    }
    const glm::vec3 middle = glm::vec3(m * glm::vec4(0, 0, 0, 1));
    // The six faces as quads of corner indices; each triangle's winding is set from the box's
    // middle, which also holds for mirrored (negative scale) boxes.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    auto tri = [&](int a, int b, int c) {
        // n is the normal that follows from the order a, b, c, and out points from the box's
        // middle to the triangle's centre. If the two oppose each other the face looks inwards,
        // and swapping b and c turns it round.
        const glm::vec3 n = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
        const glm::vec3 out = (corners[a] + corners[b] + corners[c]) / 3.0f - middle;
        if (glm::dot(n, out) < 0.0f) std::swap(b, c);
        tris.insert(tris.end(), {base + a, base + b, base + c});
    };
    for (const auto& f : kFaces) {
        tri(f[0], f[1], f[2]);
        tri(f[0], f[2], f[3]);
    }
}

// Copies all vertices, even unused ones, so that a mesh index plus base is the right index into
// verts.
void NavGeometry::addMesh(const Mesh& mesh, const glm::mat4& m) {
    const int base = vertexCount();
    for (const Vertex& v : mesh.vertices) {
        const glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1.0f));
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    // A mirrored transform turns the winding round; Recast reads walkable faces from it.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const std::size_t n = mesh.vertices.size();
    // Takes whole triples only: with 8 indices, triangles start at 0 and 3 and the last two
    // indices are left over.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // An index beyond the mesh's own vertices would, once base is added, reach into the next
        // mesh or past the end of verts.
        if (a >= n || b >= n || c >= n) continue;
        if (mirrored)
            tris.insert(tris.end(), {base + int(a), base + int(c), base + int(b)});
        else
            tris.insert(tris.end(), {base + int(a), base + int(b), base + int(c)});
    }
}

// One object can give geometry twice: its drawn meshes if it is marked, and its colliders whether
// marked or not. Triangles are appended; out is not cleared first.
void gatherNavGeometry(const Scene& scene, const NavBuildSettings& s, NavGeometry& out) {
    scene.forEachObject(false, [&](SceneObject& o) {
        if (o.destroyPending()) return true;
        const NavStatic* mark = o.get<NavStatic>();
        if (mark && mark->ignore) return true;
        const glm::mat4 world = o.transform.worldMatrix();
        if (mark)
            for (auto& c : o.components())
                if (auto* mr = dynamic_cast<MeshRenderer*>(c.get()); mr && mr->enabled() && mr->mesh && !mr->isSky)
                    out.addMesh(*mr->mesh, world);
        // Colliders need no mark, only a layer in the mask. Objects with a Rigidbody are left out,
        // since they can move after the build. The test comes after the mesh step, so the drawn
        // mesh of a marked object counts even when its colliders do not.
        if (!s.useColliders || !layers::inMask(o.layer, s.layerMask) || o.get<Rigidbody>()) return true;
        for (auto& c : o.components()) {
            auto* col = dynamic_cast<Collider*>(c.get());
            if (!col || !col->enabled() || col->isTrigger) continue;
            // The centre is an offset in the object's own space, so it goes inside the world
            // matrix and follows the object's rotation and scale.
            const glm::mat4 at = glm::translate(world, col->center);
            switch (col->kind()) {
                case Collider::Kind::Box:
                    out.addBox(glm::scale(at, static_cast<BoxCollider*>(col)->size));
                    break;
                case Collider::Kind::Capsule: {
                    const auto* cap = static_cast<CapsuleCollider*>(col);
                    // A capsule is stood in for by the box around it, along the object's own Y
                    // axis. Its height is at least the diameter: radius 0.5 with height 0.6 gives
                    // a box of 1 x 1 x 1.
                    const float d = cap->radius * 2.0f;
                    out.addBox(glm::scale(at, glm::vec3(d, std::max(cap->height, d), d)));
                    break;
                }
                case Collider::Kind::Mesh:
                    if (auto* mc = static_cast<MeshCollider*>(col); mc->mesh) out.addMesh(*mc->mesh, world);
                    break;
                case Collider::Kind::Character:  // walkers, not level
                    break;
            }
        }
        return true;
    });
    // These boxes are in world space already and are added whatever useColliders and the layer
    // mask say. Read right to left, the matrix applies size, then rotation, then position.
    for (const NavBox& b : s.boxes) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), b.center) * glm::mat4_cast(b.rotation);
        out.addBox(glm::scale(m, b.size));
    }
}

dtNavMesh* buildNavMesh(const NavGeometry& geo, const NavBuildSettings& s, std::string& error) {
    if (geo.triangleCount() == 0) {
        error = "no static geometry";
        return nullptr;
    }
    NavContext ctx;
    rcConfig cfg{};
    // The lower limits keep the divisions below from dividing by zero or by a negative cell.
    cfg.cs = std::max(s.cellSize, 0.01f);
    cfg.ch = std::max(s.cellHeight, 0.01f);
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants whole voxels. Height and radius round up and climb rounds down, so the voxel
    // agent is not smaller or more able than the real one: with ch 0.2, a height of 1.9 becomes 10
    // voxels and a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    // The walkable area is later pulled back from walls by this many cells, so that an agent's
    // centre can use the mesh right up to its edge.
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Longer border edges are split. The limit is 12 world units counted in cells: 48 for a cs of
    // 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are divided by the area of one cell. With cs 0.5, a minRegionArea of 2 becomes 8
    // cells, and the merge limit of 20 becomes 80.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // Six is the most a Detour polygon can hold; dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(geo.verts.data(), geo.vertexCount(), cfg.bmin, cfg.bmax);
    // The bounds can shrink the area but not grow it past the geometry. They count only when max
    // exceeds min in both x and z, so equal corners mean no limit, and y is limited only if it has
    // a range of its own.
    if (s.boundsMax.x > s.boundsMin.x && s.boundsMax.z > s.boundsMin.z) {
        cfg.bmin[0] = std::max(cfg.bmin[0], s.boundsMin.x);
        cfg.bmin[2] = std::max(cfg.bmin[2], s.boundsMin.z);
        cfg.bmax[0] = std::min(cfg.bmax[0], s.boundsMax.x);
        cfg.bmax[2] = std::min(cfg.bmax[2], s.boundsMax.z);
        if (s.boundsMax.y > s.boundsMin.y) {
            cfg.bmin[1] = std::max(cfg.bmin[1], s.boundsMin.y);
            cfg.bmax[1] = std::min(cfg.bmax[1], s.boundsMax.y);
        }
        // Equal y values are let through: a flat floor has no height of its own and gets some from
        // the headroom added below.
        if (cfg.bmin[0] >= cfg.bmax[0] || cfg.bmin[2] >= cfg.bmax[2] || cfg.bmin[1] > cfg.bmax[1]) {
            error = "bounds hold no geometry";
            return nullptr;
        }
    }
    // Headroom above the highest surface, so the top of the level is walkable too.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits, as two large sides could overflow an int. The limit is a
    // square of about 6324 cells a side, or some 1581 units at a cs of 0.25.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 40'000'000LL) {
        error = "level too large for the cell size";
        return nullptr;
    }

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "heightfield";
        return nullptr;
    }
    // Areas start at 0, not walkable, and marking raises only triangles within the slope limit.
    // Steep ones are rasterised as well, so they still stand in the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(geo.triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.verts.data(), geo.vertexCount(), geo.tris.data(),
                            geo.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), geo.vertexCount(), geo.tris.data(), areas.data(),
                              geo.triangleCount(), *solid, cfg.walkableClimb)) {
        error = "rasterising";
        return nullptr;
    }
    // The order matters: the first filter makes low obstacles that can be stepped onto walkable,
    // and the next two then take out ledges and spans with too little room above, including ones
    // the first let in.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactPtr chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "compact heightfield";
        return nullptr;
    }
    // Later stages read only the compact heightfield, so the voxels are freed before more memory
    // is taken.
    solid.reset();
    // Monotone regions: a large open town builds several times faster than with watershed
    // partitioning, at the price of longer, thinner polygons.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) ||
        !rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "regions";
        return nullptr;
    }
    ContoursPtr cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "contours";
        return nullptr;
    }
    PolyMeshPtr pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "polygons";
        return nullptr;
    }
    // The detail mesh samples ground heights from chf once more, which is why the compact
    // heightfield has to live until here.
    DetailPtr dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "detail mesh";
        return nullptr;
    }
    // No polygons is not a failure to Recast, so it is made one here.
    if (pmesh->npolys == 0) {
        error = "nothing walkable";
        return nullptr;
    }
    // Polygons store vertex indices in 16 bits, with 0xffff kept as the empty mark.
    if (pmesh->nverts >= 0xffff) {
        error = "too many vertices for one tile";
        return nullptr;
    }
    // Recast leaves the flags to its caller; without this loop no polygon would pass a query
    // filter.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // The arrays are only borrowed: dtCreateNavMeshData copies them into one block, so pmesh and
    // dmesh may go when this function returns.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units again, unlike the voxel counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // The vertices are whole cells counted from pmesh's bmin, so origin, cs and ch must belong to
    // this same mesh.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "navmesh data";
        return nullptr;
    }
    dtNavMesh* nav = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the block to the navmesh, which frees it along with itself. Until
    // init succeeds the block belongs to this function.
    if (!nav || dtStatusFailed(nav->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (nav)
            dtFreeNavMesh(nav);
        dtFree(data);
        error = "navmesh init";
        return nullptr;
    }
    return nav;
}

}  // namespace eng
