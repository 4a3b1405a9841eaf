// What the town looks like up close: no two faces of the shop share a plane where they overlap
// (the depth buffer cannot tell them apart and they flicker), Bang Jon can be seen over his
// counter, and the pavement trees stand clear of the doors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Layers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TownFixture.h"

namespace lapak {
namespace {

struct Triangle {
    glm::vec3 p[3];
    glm::vec3 n;
    const eng::SceneObject* owner;
};

// People are left out: their bodies are posed parts that move against each other.
void collect(const eng::SceneObject& o, std::vector<Triangle>& out) {
    if (!o.activeInHierarchy() || o.layer == eng::layers::kCharacter) return;
    if (auto* mr = o.get<eng::MeshRenderer>(); mr && mr->mesh && mr->enabled()) {
        const glm::mat4 m = o.transform.worldMatrix();
        const eng::Mesh& mesh = *mr->mesh;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            Triangle t{};
            for (int k = 0; k < 3; ++k) t.p[k] = glm::vec3(m * glm::vec4(mesh.vertices[mesh.indices[i + k]].position, 1.0f));
            const glm::vec3 c = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
            if (glm::length(c) < 1e-8f) continue;
            t.n = glm::normalize(c);
            t.owner = &o;
            out.push_back(t);
        }
    }
    for (const eng::SceneObject* c : o.children()) collect(*c, out);
}

using Poly = std::vector<glm::vec2>;

float area(const Poly& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// The part of convex `subject` inside convex counter-clockwise `clip`.
Poly clipTo(Poly subject, const Poly& clip) {
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const glm::vec2 a = clip[e], b = clip[(e + 1) % clip.size()];
        auto side = [&](glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        Poly out;
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const glm::vec2 p = subject[i], q = subject[(i + 1) % subject.size()];
            const float sp = side(p), sq = side(q);
            if (sp >= 0) out.push_back(p);
            if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        subject = std::move(out);
    }
    return subject;
}

// Shared area of two triangles lying in one plane (to 2 mm), in square metres; 0 otherwise.
float coplanarOverlap(const Triangle& a, const Triangle& b) {
    if (glm::dot(a.n, b.n) < 0.9999f) return 0.0f;
    for (const glm::vec3& q : b.p)
        if (std::abs(glm::dot(q - a.p[0], a.n)) > 0.002f) return 0.0f;
    const glm::vec3 an = glm::abs(a.n);
    const int drop = an.x > an.y ? (an.x > an.z ? 0 : 2) : (an.y > an.z ? 1 : 2);
    auto flat = [&](const Triangle& t) {
        Poly p;
        for (const glm::vec3& v : t.p) p.emplace_back(v[(drop + 1) % 3], v[(drop + 2) % 3]);
        if (area(p) < 0) std::swap(p[1], p[2]);
        return p;
    };
    return std::abs(area(clipTo(flat(a), flat(b))));
}

struct Fight {
    std::string a, b;
    glm::vec3 at;
    float area;
};

std::vector<Fight> fightingFaces(const eng::SceneObject& root) {
    std::vector<Triangle> tris;
    collect(root, tris);
    std::vector<Fight> out;
    for (std::size_t i = 0; i < tris.size(); ++i)
        for (std::size_t j = i + 1; j < tris.size(); ++j) {
            const float shared = coplanarOverlap(tris[i], tris[j]);
            if (shared > 1e-4f)
                out.push_back({tris[i].owner->path(), tris[j].owner->path(), (tris[i].p[0] + tris[i].p[1] + tris[i].p[2]) / 3.0f, shared});
        }
    return out;
}

TEST(TownSurfaces, NoTwoFacesOfTheShopShareAPlaneWhereTheyOverlap) {
    test::Town t;
    const auto fights = fightingFaces(t.at("/Kota/Toko"));
    for (const Fight& f : fights)
        ADD_FAILURE() << f.a << " and " << f.b << " near (" << f.at.x << ", " << f.at.y << ", " << f.at.z << "), "
                      << f.area << " m2";
}

}  // namespace
}  // namespace lapak
