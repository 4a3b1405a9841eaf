// Pictures of meshes drawn on the CPU: a three-quarter view fitted to the mesh, lit by a key
// light, ambient and a soft rim, on a transparent background with a faint drop shadow and a
// thin light outline, so the picture sits on light and dark panels alike. Used for icons; it
// needs no GL, so headless runs can make them too.
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Textures.h"

namespace eng {

struct PictureOptions {
    int size = 128;              // the picture is size × size pixels
    float yawDegrees = 35.0f;    // the view turns from the front (+Z) towards +X...
    float pitchDegrees = 24.0f;  // ...and looks down from above the horizon
    float margin = 0.1f;         // clear border on each side, as a fraction of the size
    // Towards the key light in view terms: x right, y up, z towards the viewer.
    glm::vec3 light{-0.55f, 0.75f, 0.45f};
    float ambient = 0.42f;
    float key = 0.68f;
    float rim = 0.28f;
    bool shadow = true;
    float outline = 0.3f;  // opacity of a thin light line round the silhouette; 0: none
    int supersample = 2;   // samples per pixel along each axis
};

// Renders the mesh's triangles with their vertex colours (orthographic, z-buffered). An empty
// mesh gives a fully transparent picture; triangles with bad indices or coordinates are left out.
TextureImage renderMeshPicture(const Mesh& mesh, const PictureOptions& options = {});

}  // namespace eng
