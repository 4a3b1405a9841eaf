// The town bus: a green-and-cream city bus with its windows, doors, wheels, lights and the
// amber route board, facing local -Z. It has no collider: it is only ever seen during a trip.
#include <glm/gtc/matrix_transform.hpp>

#include "content/Town.h"
#include "content/TownKit.h"
#include "engine/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace lapak::town {

using glm::vec3;
using glm::vec4;
namespace prim = eng::prim;

void buildBus(eng::Scene& scene, TownParts& parts) {
    const Looks& l = looks();
    const float len = 10.0f, wide = 2.5f, floorY = 0.45f;
    const vec4 green{0.12f, 0.5f, 0.38f, 1.0f}, cream{0.96f, 0.92f, 0.8f, 1.0f}, dark{0.1f, 0.1f, 0.11f, 1.0f};
    eng::Mesh body;
    // The body in two colours: green skirt and roof, a cream band for the windows to sit in.
    body.append(prim::box({wide, 1.05f, len}, green), at({0, floorY + 0.52f, 0}));
    body.append(prim::box({wide, 1.15f, len}, cream), at({0, floorY + 1.62f, 0}));
    body.append(prim::box({wide, 0.3f, len}, green), at({0, floorY + 2.35f, 0}));
    body.append(prim::box({wide * 0.6f, 0.25f, 2.2f}, {0.85f, 0.86f, 0.88f, 1.0f}), at({0, floorY + 2.62f, 1.5f}));  // roof cooler
    body.append(prim::box({wide + 0.02f, 0.1f, len + 0.02f}, {0.95f, 0.7f, 0.15f, 1.0f}), at({0, floorY + 1.02f, 0}));  // the stripe
    // Bumpers, route board, lamps.
    body.append(prim::box({wide + 0.06f, 0.3f, 0.2f}, dark), at({0, floorY + 0.1f, -len * 0.5f - 0.05f}));
    body.append(prim::box({wide + 0.06f, 0.3f, 0.2f}, dark), at({0, floorY + 0.1f, len * 0.5f + 0.05f}));
    body.append(prim::box({1.6f, 0.3f, 0.06f}, {1.0f, 0.75f, 0.1f, 1.0f}), at({0, floorY + 2.32f, -len * 0.5f - 0.02f}));
    for (float x : {-0.9f, 0.9f}) {
        body.append(prim::box({0.35f, 0.18f, 0.05f}, {1.0f, 0.98f, 0.85f, 1.0f}), at({x, floorY + 0.55f, -len * 0.5f - 0.02f}));
        body.append(prim::box({0.3f, 0.18f, 0.05f}, {0.85f, 0.1f, 0.1f, 1.0f}), at({x, floorY + 0.55f, len * 0.5f + 0.02f}));
    }
    // Wheels with grey hubs, front and back, arches in dark.
    for (float z : {-len * 0.32f, len * 0.32f})
        for (float s : {-1.0f, 1.0f}) {
            const glm::mat4 m = glm::rotate(at({s * (wide * 0.5f - 0.05f), 0.5f, z}), glm::radians(90.0f), vec3(0, 0, 1));
            body.append(prim::cylinder(0.5f, 0.34f, 14, dark), m);
            const glm::mat4 hub = glm::rotate(at({s * (wide * 0.5f + 0.13f), 0.5f, z}), glm::radians(90.0f), vec3(0, 0, 1));
            body.append(prim::cylinder(0.22f, 0.04f, 10, {0.7f, 0.7f, 0.72f, 1.0f}), hub);
        }
    auto& bis = piece(scene, "Bis Kota", parts.jalanRaya ? *parts.jalanRaya : *parts.root, std::move(body), {l.plain});

    // The glass: windscreen and rear window, a row of side windows, and the doors on the kerb
    // side (the bus's left, -X: the town drives on the left), glass from the step up.
    eng::Mesh glass;
    glass.append(prim::box({wide - 0.2f, 1.25f, 0.05f}), at({0, floorY + 1.6f, -len * 0.5f - 0.01f}));
    glass.append(prim::box({wide - 0.4f, 0.8f, 0.05f}), at({0, floorY + 1.75f, len * 0.5f + 0.01f}));
    for (float s : {-1.0f, 1.0f})
        for (int i = 0; i < 6; ++i) {
            const float z = -len * 0.5f + 1.0f + 1.45f * static_cast<float>(i);
            if (s < 0.0f && (i == 0 || i == 3)) continue;  // the doors go there
            glass.append(prim::box({0.05f, 0.85f, 1.25f}), at({s * (wide * 0.5f + 0.01f), floorY + 1.7f, z + 0.2f}));
        }
    for (float z : {-len * 0.5f + 1.2f, -len * 0.5f + 1.2f + 1.45f * 3.0f})
        glass.append(prim::box({0.05f, 2.0f, 1.1f}), at({-wide * 0.5f - 0.015f, floorY + 1.15f, z}));
    piece(scene, "Kaca", bis, std::move(glass), {l.glass});
    bis.setActive(false);
    parts.bis = &bis;
}

}  // namespace lapak::town
