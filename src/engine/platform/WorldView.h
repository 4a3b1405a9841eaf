// What the renderer needs from the scene for one frame, gathered without GL: the camera, the
// sky's look, the sun, the nearest point lights and the visible meshes in drawing order (the
// renderer gathers particle sprites itself, into a batch it keeps from frame to frame).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class Scene;
class MeshRenderer;

struct SkyLook {
    glm::vec3 zenith{0.45f, 0.68f, 0.95f};
    glm::vec3 horizon{0.82f, 0.88f, 0.95f};
    glm::vec3 ambient{0.42f, 0.46f, 0.52f};
    float fogDensity = 0.0f;
};

struct PointLightInfo {
    glm::vec3 position{0.0f};
    float range = 10.0f;
    glm::vec3 color{0.0f};  // times intensity
};

// Lamps one surface can be lit by (the high preset's number).
constexpr int kMaxItemLights = 8;

struct DrawItem {
    MeshPtr mesh;
    SubMesh part;
    const Material* material = nullptr;  // nullptr: plain grey
    glm::mat4 model{1.0f};
    float distance = 0.0f;  // from the camera, for sorting see-through surfaces
    // A wide flat piece below the eye (ground, road, a floor) and the height of its top: drawn
    // after what stands on it, highest first, so the rasteriser's depth test skips the hidden part.
    bool underfoot = false;
    float top = 0.0f;
    bool backdrop = false;  // MeshRenderer::backdrop: after all the rest
    int firstBone = -1;     // a skinned mesh: its bone matrices in WorldView::bones
    int boneCount = 0;
    // The lamps of WorldView::pointLights whose reach touches this mesh, nearest the camera
    // first: the others add nothing to it, and a software rasteriser pays per lamp per pixel.
    std::uint8_t lights[kMaxItemLights] = {};
    int lightCount = 0;
};

struct WorldView {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    SkyLook sky;
    bool hasSun = false;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 sunColor{0.0f};                     // times intensity
    std::vector<PointLightInfo> pointLights;      // nearest first, at most the preset's number
    std::vector<DrawItem> opaque;                 // front to back, then what lies underfoot, then backdrops
    std::vector<DrawItem> transparent;            // back to front
    std::vector<DrawItem> viewModels;             // the held things, drawn last over a cleared depth
    std::vector<glm::mat4> bones;                 // the skinned meshes' bone matrices, one run each
    glm::vec3 particleLight{1.0f};                // what lights smoke and dust (ambient and sun)
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f}, cameraUp{0.0f, 1.0f, 0.0f};  // world axes of the view
};

// The sky renderer's current look: its first material's colour (zenith), horizon, ambient and
// fog. An unset ambient falls back to a share of the sky colour, an unset horizon to the zenith.
SkyLook skyLookOf(const Material& m);

// Without a camera the world is seen from a fixed viewpoint above the origin. Point lights
// whose reach lies wholly outside the view are left out: they light nothing on screen. Each
// mesh then takes those of the rest (at most `maxPointLights`) that reach its bounds.
WorldView gatherWorld(Scene& scene, float aspect, int maxPointLights);

}  // namespace eng
