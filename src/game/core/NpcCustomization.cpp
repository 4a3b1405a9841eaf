/*
 * Dresses a character at start by giving each part a mesh, or none, drawn from the scene's
 * cosmetic random source.
 */
#include "game/core/NpcCustomization.h"

#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace lapak {

void NpcCustomization::onStart() {
    if (bodyParts.empty()) return;
    SetData(bodyParts[0], 2);
    // The upper bound is exclusive: of the draws 1 to 10, just 1 equals kTanpa and bares the part.
    for (std::size_t i = 1; i < bodyParts.size(); ++i) SetData(bodyParts[i], scene().cosmeticRandom().range(1, 11));
}

void NpcCustomization::SetData(BodyPart& part, int show) {
    eng::MeshRenderer* r = part.bodySkinnedMeshRenderer.get();
    if (!r) return;
    if (show == kTanpa) {
        r->mesh = nullptr;
        return;
    }
    std::size_t n = 0;
    for (const eng::MeshPtr& m : part.bodyMeshes) n += m ? 1 : 0;
    // Empty slots or an empty list warn once per component. With some meshes left the pick goes on
    // among them; with none the part is bared.
    if (n != part.bodyMeshes.size() || n == 0) {
        if (!warned_) eng::devlog().warn("NpcCustomization: " + object().name + " has a body part with no mesh to wear");
        warned_ = true;
        if (n == 0) {
            r->mesh = nullptr;
            return;
        }
    }
    // Uniform among the meshes there are.
    auto k = static_cast<std::size_t>(scene().cosmeticRandom().range(0, static_cast<int>(n)));
    // Here k counts filled slots: with {A, null, B}, n is 2 and k = 1 skips A, passes the hole and
    // wears B.
    for (const eng::MeshPtr& m : part.bodyMeshes) {
        if (!m) continue;
        if (k == 0) {
            r->mesh = m;
            return;
        }
        --k;
    }
}

void NpcCustomization::describe(eng::Fields& f) {
    f.prop<int>("jumlahBagian", [this] { return static_cast<int>(bodyParts.size()); });
    // How many parts wear something now: what a script can see of a look.
    f.prop<int>("bagianDipakai", [this] {
        int n = 0;
        for (const BodyPart& p : bodyParts)
            if (const eng::MeshRenderer* r = p.bodySkinnedMeshRenderer.get(); r && r->mesh) ++n;
        return n;
    });
}

}  // namespace lapak
