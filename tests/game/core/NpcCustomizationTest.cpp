#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/NpcCustomization.h"

namespace lapak::test {
namespace {

// A character of three parts, each with two meshes to wear.
struct Dressed {
    eng::Scene s;
    eng::SceneObject& o = s.create("Orang");
    NpcCustomization& c = o.add<NpcCustomization>();
    std::vector<eng::MeshPtr> meshes;
    Dressed() {
        for (int i = 0; i < 3; ++i) {
            NpcCustomization::BodyPart p;
            p.bodySkinnedMeshRenderer = &o.add<eng::MeshRenderer>();
            for (int k = 0; k < 2; ++k) {
                meshes.push_back(std::make_shared<eng::Mesh>());
                p.bodyMeshes.push_back(meshes.back());
            }
            c.bodyParts.push_back(std::move(p));
        }
    }
    const eng::MeshPtr& worn(std::size_t part) { return c.bodyParts[part].bodySkinnedMeshRenderer->mesh; }
};

// The draw for every part after the first: 1 leaves it bare, 2..10 dress it; the body is worn
// whatever comes, and each part wears a mesh from its own list.
TEST(NpcCustomization, TheBodyIsAlwaysWornAndADrawOfOneLeavesAPartBare) {
    struct Case {
        int draw1, draw2;
        bool worn1, worn2;
    };
    for (const Case& k : {Case{1, 10, false, true}, Case{2, 1, true, false}, Case{1, 1, false, false}, Case{10, 5, true, true}}) {
        Dressed d;
        // Body mesh pick, part 1's draw (and its pick when worn), part 2's draw (and pick).
        d.s.cosmeticRandom().queue(1);
        d.s.cosmeticRandom().queue(k.draw1);
        if (k.worn1) d.s.cosmeticRandom().queue(0);
        d.s.cosmeticRandom().queue(k.draw2);
        if (k.worn2) d.s.cosmeticRandom().queue(1);
        d.s.step();
        EXPECT_EQ(d.worn(0), d.meshes[1]) << k.draw1 << " " << k.draw2;
        EXPECT_EQ(d.worn(1), k.worn1 ? d.meshes[2] : nullptr) << k.draw1;
        EXPECT_EQ(d.worn(2), k.worn2 ? d.meshes[5] : nullptr) << k.draw2;
    }
}

// Over many characters every part but the body is bare about one time in ten.
TEST(NpcCustomization, APartIsMissingAboutOneTimeInTen) {
    int bare = 0, body = 0;
    const int n = 2000;
    eng::Scene s;
    s.cosmeticRandom().setSeed(7);
    for (int i = 0; i < n; ++i) {
        auto& o = s.create("Orang");
        auto& c = o.add<NpcCustomization>();
        for (int p = 0; p < 2; ++p) c.bodyParts.push_back({&o.add<eng::MeshRenderer>(), {std::make_shared<eng::Mesh>()}});
        s.step();
        body += c.bodyParts[0].bodySkinnedMeshRenderer->mesh ? 1 : 0;
        bare += c.bodyParts[1].bodySkinnedMeshRenderer->mesh ? 0 : 1;
        s.destroy(o);
    }
    EXPECT_EQ(body, n);
    EXPECT_NEAR(bare, n / 10, n / 40);
}

// A part with nothing to wear: a developer-log line and the part bare, never an index past the list.
TEST(NpcCustomization, APartWithNoMeshesIsBareWithALogLine) {
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    Dressed d;
    d.c.bodyParts[0].bodyMeshes.clear();
    d.c.bodyParts[1].bodyMeshes = {nullptr};
    d.s.cosmeticRandom().queue(5);
    d.s.step();
    EXPECT_EQ(d.worn(0), nullptr);
    EXPECT_EQ(d.worn(1), nullptr);
    EXPECT_TRUE(eng::devlog().contains("has a body part with no mesh to wear"));
}

}  // namespace
}  // namespace lapak::test
