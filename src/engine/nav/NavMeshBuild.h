// Inside the nav code only: the triangles of the static level and the Recast build that turns
// them into a Detour navmesh.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

class dtNavMesh;

namespace eng {

class Scene;
struct Mesh;
struct NavBuildSettings;

struct NavGeometry {
    std::vector<float> verts;  // x, y, z
    std::vector<int> tris;     // three indices each
    // A unit cube moved by m, wound so that every face looks outwards.
    void addBox(const glm::mat4& m);
    void addMesh(const Mesh& mesh, const glm::mat4& m);
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
};

void gatherNavGeometry(const Scene& scene, const NavBuildSettings& s, NavGeometry& out);
// A navmesh owned by the caller (dtFreeNavMesh), or nullptr with the reason.
dtNavMesh* buildNavMesh(const NavGeometry& geo, const NavBuildSettings& s, std::string& error);

}  // namespace eng
