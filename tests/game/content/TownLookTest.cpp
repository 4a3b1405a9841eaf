// What the town looks like up close: no two faces share a plane where they overlap
// (the depth buffer cannot tell them apart and they flicker), Bang Jon can be seen over his
// counter, and the pavement trees stand clear of the doors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/Town.h"
#include "content/TownLayout.h"
#include "engine/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace lapak {
namespace {

struct Triangle {
    glm::vec3 p[3];
    glm::vec3 n;
    const eng::SceneObject* owner;
};

// People are left out unless asked for: their bodies are posed parts that move against each other.
void collect(const eng::SceneObject& o, std::vector<Triangle>& out, bool people = false) {
    if (!o.activeInHierarchy() || (o.layer == eng::layers::kCharacter && !people)) return;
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
    for (const eng::SceneObject* c : o.children()) collect(*c, out, people);
}

using Poly = std::vector<glm::dvec2>;

double area(const Poly& p) {
    double a = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::dvec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

// The part of convex `subject` inside convex counter-clockwise `clip`.
Poly clipTo(Poly subject, const Poly& clip) {
    for (std::size_t e = 0; e < clip.size() && !subject.empty(); ++e) {
        const glm::dvec2 a = clip[e], b = clip[(e + 1) % clip.size()];
        auto side = [&](glm::dvec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        Poly out;
        for (std::size_t i = 0; i < subject.size(); ++i) {
            const glm::dvec2 p = subject[i], q = subject[(i + 1) % subject.size()];
            const double sp = side(p), sq = side(q);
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
    // In doubles about a corner of `a`: far from the origin, floats leave square-centimetre slivers.
    const glm::dvec3 origin(a.p[0]);
    auto flat = [&](const Triangle& t) {
        Poly p;
        for (const glm::vec3& v : t.p) {
            const glm::dvec3 d = glm::dvec3(v) - origin;
            p.emplace_back(d[(drop + 1) % 3], d[(drop + 2) % 3]);
        }
        if (area(p) < 0) std::swap(p[1], p[2]);
        return p;
    };
    return static_cast<float>(std::abs(area(clipTo(flat(a), flat(b)))));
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

struct BuiltTown {
    eng::Scene s;
    TownParts parts;
    BuiltTown() { parts = buildTown(s, builtInTownLayout()); }
};

TEST(TownLook, NoTwoFacesShareAPlaneWhereTheyOverlap) {
    BuiltTown t;
    const auto fights = fightingFaces(*t.parts.root);
    for (const Fight& f : fights)
        ADD_FAILURE() << f.a << " and " << f.b << " near (" << f.at.x << ", " << f.at.y << ", " << f.at.z << "), "
                      << f.area << " m2";
}

// The nearest triangle a ray from `from` towards `to` meets before it gets there.
const eng::SceneObject* firstHit(const std::vector<Triangle>& tris, glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    float best = 1.0f + 1e-4f;
    const eng::SceneObject* hit = nullptr;
    for (const Triangle& t : tris) {
        const glm::vec3 e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0], p = glm::cross(d, e2);
        const float det = glm::dot(e1, p);
        if (std::abs(det) < 1e-9f) continue;
        const glm::vec3 s = from - t.p[0];
        const float u = glm::dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const glm::vec3 q = glm::cross(s, e1);
        const float v = glm::dot(d, q) / det;
        if (v < 0 || u + v > 1) continue;
        const float at = glm::dot(e2, q) / det;
        if (at > 0 && at < best) {
            best = at;
            hit = t.owner;
        }
    }
    return hit;
}

bool within(const eng::SceneObject* o, const eng::SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// A customer walking up to the stall sees the cook from the chest up over the counter, from the
// bench, the pavement and across the road, straight on and from either side: nothing of the
// stall, its lamp or the trees comes first.
TEST(TownLook, BangJonsHeadShowsOverHisCounter) {
    BuiltTown t;
    ASSERT_NE(t.parts.bangJon, nullptr);
    const eng::SceneObject* head = t.parts.bangJon->find("Badan/Dada/Kepala Orang");
    if (!head) head = t.parts.bangJon->find("Kepala Orang");
    ASSERT_NE(head, nullptr);
    const glm::vec3 face = head->transform.position();

    std::vector<Triangle> tris;
    collect(*t.parts.root, tris, true);
    const eng::SceneObject& warteg = *t.parts.bangJon->parent();
    for (float back : {2.3f, 4.0f, 8.0f})
        for (float side : {-1.6f, 0.0f, 1.6f}) {
            // The stall faces -Z in the world: its local +Z.
            const glm::vec3 eye = glm::vec3(warteg.transform.worldMatrix() * glm::vec4(side, 1.65f, back, 1.0f));
            SCOPED_TRACE("eye at (" + std::to_string(eye.x) + ", " + std::to_string(eye.z) + ")");
            // His face, his chin and his chest: he shows from the chest up, not just his cap.
            for (float down : {0.0f, 0.15f, 0.35f}) {
                const eng::SceneObject* hit = firstHit(tris, eye, face - glm::vec3(0.0f, down, 0.0f));
                ASSERT_NE(hit, nullptr);
                EXPECT_TRUE(within(hit, *t.parts.bangJon)) << down << " m under his face: hit " << hit->path();
            }
        }
}

// The crowns of the pavement trees hang down to eye height: none stands before a door or counter.
TEST(TownLook, PavementTreesStandClearOfEveryEntrance) {
    BuiltTown t;
    std::vector<std::string> names;
    for (const TownEntrance& e : t.parts.entrances) names.push_back(e.name);
    for (const char* want : {"Toko", "Warteg", "Bank ABC", "Puskesmas"})
        EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;

    int trees = 0;
    for (const eng::SceneObject* o : t.parts.jalanRaya->children()) {
        if (o->name != "Pohon") continue;
        ++trees;
        const glm::vec3 p = o->transform.position();
        for (const TownEntrance& e : t.parts.entrances) {
            const float dx = std::max(std::abs(p.x - e.centre.x) - e.halfWidth, 0.0f), dz = p.z - e.centre.z;
            EXPECT_GE(std::sqrt(dx * dx + dz * dz), 3.0f) << "a tree at " << p.x << ", " << p.z << " before " << e.name;
        }
    }
    // Still a street of trees.
    EXPECT_GE(trees, 15);
}

}  // namespace
}  // namespace lapak
