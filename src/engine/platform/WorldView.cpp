/*
 * Flattens the scene into the lists one frame is drawn from. The camera is settled first, since
 * its matrices give the frustum that culls lamps and meshes, and its position gives the distances
 * they are sorted by. Lamps are culled, sorted and capped before any mesh is visited, because draw
 * items store indices into that list. A visible mesh then yields one item per sub-mesh, and the
 * item lists are sorted last.
 */
#include "engine/platform/WorldView.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {
bool isZero(const glm::vec4& v) { return v.r == 0.0f && v.g == 0.0f && v.b == 0.0f; }

// Six planes with normals pointing inward, taken from the rows of a view-projection matrix. GLM
// indexes by column, so r0 gathers element 0 of each column. A clip-space point is inside when -w
// <= x <= w, which makes r3 + r0 the left plane and r3 - r0 the right.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        // Scaling by the normal's length turns the plane equation into a distance in world units,
        // which sphereVisible needs to compare it with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Errs towards visible: a sphere near a corner can pass all six tests while lying outside.
    bool sphereVisible(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};
}  // namespace

// Black counts as unset for horizon and ambient, whatever the alpha. A zenith of (0.4, 0.6, 0.8)
// with no ambient gives (0.2, 0.3, 0.4).
SkyLook skyLookOf(const Material& m) {
    SkyLook s;
    s.zenith = glm::vec3(m.color);
    s.horizon = isZero(m.horizon) ? s.zenith : glm::vec3(m.horizon);
    s.ambient = isZero(m.ambient) ? s.zenith * 0.5f : glm::vec3(m.ambient);
    s.fogDensity = std::max(m.fogDensity, 0.0f);
    return s;
}

WorldView gatherWorld(Scene& scene, float aspect, int maxPointLights) {
    WorldView w;
    if (const Camera* cam = scene.findObjectOfType<Camera>(); cam && cam->enabled()) {
        w.view = cam->view();
        w.projection = cam->projection(aspect);
        w.cameraPosition = cam->transform().position();
    } else {
        w.cameraPosition = {0.0f, 12.0f, 24.0f};
        w.view = glm::lookAt(w.cameraPosition, glm::vec3(0.0f), glm::vec3(0, 1, 0));
        w.projection = glm::perspective(glm::radians(60.0f), std::max(aspect, 1e-3f), 0.1f, 400.0f);
    }
    w.viewProjection = w.projection * w.view;
    const Frustum frustum(w.viewProjection);

    for (const Light* l : scene.findObjectsOfType<Light>()) {
        if (!l->enabled()) continue;
        if (l->type == Light::Type::Directional) {
            if (w.hasSun) continue;  // one sun: the first in scene order
            w.hasSun = true;
            w.sunDirection = glm::normalize(l->transform().forward());
            w.sunColor = l->color * std::max(l->intensity, 0.0f);
        } else if (maxPointLights > 0 && l->intensity > 0.0f) {
            const glm::vec3 at = l->transform().position();
            const float range = std::max(l->range, 0.01f);
            if (frustum.sphereVisible(at, range)) w.pointLights.push_back({at, range, l->color * l->intensity});
        }
    }
    // Sorting before the cut makes the farthest lamps the ones dropped. The order must not change
    // after this, as items refer to lamps by index.
    std::sort(w.pointLights.begin(), w.pointLights.end(), [&](const PointLightInfo& a, const PointLightInfo& b) {
        return glm::distance(a.position, w.cameraPosition) < glm::distance(b.position, w.cameraPosition);
    });
    // The clamp to kMaxItemLights also keeps the per-mesh `lights` array from overflowing, since a
    // mesh can be reached by every lamp left.
    const int lampCap = std::clamp(maxPointLights, 0, kMaxItemLights);
    if (static_cast<int>(w.pointLights.size()) > lampCap) w.pointLights.resize(static_cast<std::size_t>(lampCap));

    bool skyFound = false;
    for (const MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        if (r->isSky) {
            // A sky renderer without a material does not count as found, so a later one can still
            // supply the look.
            if (!skyFound)
                if (auto m = r->material()) {
                    w.sky = skyLookOf(*m);
                    skyFound = true;
                }
            continue;  // the sky is drawn from its look, behind everything
        }
        if (!r->mesh || r->mesh->indices.empty()) continue;
        const glm::mat4 model = r->transform().worldMatrix();
        const Bounds b = r->mesh->bounds();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(b.center(), 1.0f));
        // The longest transformed axis, so the bounding sphere still covers a mesh scaled
        // unevenly: scales of 1, 3 and 1 give 3.
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        const Skin* skin = r->mesh->vertexBones.empty() ? nullptr : r->skin.get();
        // Half the box's diagonal, plus the skin's reach for a skinned mesh. A 2 x 2 x 1 box has
        // diagonal 3, so with reach 0.5 and scale 2 the radius is (1.5 + 0.5) * 2 = 4.
        const float radius = (glm::length(b.size()) * 0.5f + (skin ? std::max(skin->reach, 0.0f) : 0.0f)) * scale;
        if (!frustum.sphereVisible(centre, radius)) continue;
        const float dist = glm::distance(centre, w.cameraPosition);
        // Its bounds' half extents in the world.
        const glm::vec3 half = b.size() * 0.5f;
        const glm::vec3 extent = glm::abs(glm::vec3(model[0])) * half.x + glm::abs(glm::vec3(model[1])) * half.y +
                                 glm::abs(glm::vec3(model[2])) * half.z;
        const float top = centre.y + extent.y, wide = std::max(extent.x, extent.z);
        // A 10 x 0.2 x 10 slab has half extents 5 and 0.1; 0.1 is under a tenth of 5, so it counts
        // once its top is below the camera.
        const bool underfoot = wide >= 1.0f && extent.y < 0.1f * wide && top < w.cameraPosition.y;
        std::uint8_t lights[kMaxItemLights] = {};
        int lightCount = 0;
        for (std::size_t i = 0; i < w.pointLights.size(); ++i) {
            const PointLightInfo& l = w.pointLights[i];
            if (glm::distance(l.position, centre) < l.range + radius) lights[lightCount++] = static_cast<std::uint8_t>(i);
        }
        int firstBone = -1, boneCount = 0;
        if (skin) {
            // The run's length is measured by how much `bones` grows. Culled meshes never get
            // here, so they add no matrices.
            firstBone = static_cast<int>(w.bones.size());
            skin->palette(w.bones);
            boneCount = static_cast<int>(w.bones.size()) - firstBone;
        }
        for (std::size_t i = 0; i < r->mesh->subMeshCount(); ++i) {
            DrawItem item;
            item.mesh = r->mesh;
            item.part = r->mesh->subMesh(i);
            // Parts beyond the material list reuse its last entry: with two materials, four parts
            // take 0, 1, 1, 1.
            if (!r->materials.empty()) item.material = r->materials[std::min(i, r->materials.size() - 1)].get();
            item.model = model;
            item.distance = dist;
            item.underfoot = underfoot;
            item.top = top;
            item.backdrop = r->backdrop;
            item.firstBone = firstBone;
            item.boneCount = boneCount;
            std::copy(std::begin(lights), std::end(lights), std::begin(item.lights));
            item.lightCount = lightCount;
            const bool seeThrough = item.material && item.material->color.a < 0.999f;
            // The view model test comes first, so see-through parts of such a mesh stay in its
            // list too.
            if (r->viewModel) w.viewModels.push_back(item);
            else (seeThrough ? w.transparent : w.opaque).push_back(item);
        }
    }
    // Backdrop outranks underfoot, which outranks distance; equal tops among underfoot pieces fall
    // back to nearest first.
    std::sort(w.opaque.begin(), w.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.backdrop != b.backdrop) return b.backdrop;
        if (a.underfoot != b.underfoot) return b.underfoot;
        if (a.underfoot && a.top != b.top) return a.top > b.top;
        return a.distance < b.distance;
    });
    std::sort(w.transparent.begin(), w.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    std::sort(w.viewModels.begin(), w.viewModels.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });

    // The view matrix's upper 3x3 is a pure rotation, so its rows are the camera's axes in world
    // space.
    const glm::mat4& v = w.view;
    w.cameraRight = {v[0][0], v[1][0], v[2][0]};
    w.cameraUp = {v[0][1], v[1][1], v[2][1]};
    // Unlit sprites still darken with the hour: the sky's ambient plus a share of the sun.
    const float sunUp = w.hasSun ? std::max(-w.sunDirection.y, 0.0f) : 0.0f;
    // A sun straight overhead adds 0.75 of its colour, one at or below the horizon 0.35; each
    // channel is capped at 1.15.
    w.particleLight = glm::min(w.sky.ambient + w.sunColor * (0.35f + 0.4f * sunUp), glm::vec3(1.15f));
    return w;
}

}  // namespace eng
