// Gives a character built from parts a look of its own when it starts: the first part (the body)
// always wears one of its meshes; every other part wears one of its own, or nothing one time in
// ten. Buyers, thieves, passers-by and the auction's rivals carry one.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/render/MeshRenderer.h"

namespace lapak {

class NpcCustomization final : public eng::Component {
    ENG_COMPONENT(NpcCustomization)
public:
    struct BodyPart {
        eng::Ref<eng::MeshRenderer> bodySkinnedMeshRenderer;
        std::vector<eng::MeshPtr> bodyMeshes;  // what this part may wear
    };
    std::vector<BodyPart> bodyParts;

    static constexpr int kTanpa = 1;  // the draw that leaves a part bare

    // 1: the part wears nothing; anything else: one of its meshes, picked at random.
    void SetData(BodyPart& part, int show);

    void onStart() override;
    void describe(eng::Fields& f) override;

private:
    bool warned_ = false;
};

}  // namespace lapak
