/*
 * Checks that the interaction ray finds its targets by name, both after a copy suffix has been
 * stripped and in the town as it is really built. The first two tests take the name rule by itself
 * and then its effect on dispatch, using the small RayWorld. The town tests fetch the ray from a
 * full Town and compare its HUD wiring, its answered targets and its icons with what it relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/TownFixture.h"
#include "RaycastFixture.h"
#include "content/HudRaySetup.h"
#include "engine/render/Textures.h"
#include "game/player/UbahNama.h"

namespace lapak::test::ray {
namespace {

// Suffixes are stripped repeatedly, so "Halte Bis(Clone)(Clone)" ends as "Halte Bis", and a name
// that is nothing but suffix comes out empty. Spaces go only along with a suffix: " Kardus " keeps
// both of its own.
TEST(UbahNama, CopySuffixGoesWithTheSpacesAroundIt) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Kardus(Clone)", "Kardus"},
        {"Kardus (Clone)", "Kardus"},
        {"Halte Bis(Clone)(Clone)", "Halte Bis"},  // a copy of a copy
        {"Kardus", "Kardus"},
        {" Kardus ", " Kardus "},  // not a copy: left as the designer named it
        {"(Clone)", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UbahNama::plainName(c.in), c.out) << c.in;
}

TEST(UbahNama, CopiesAreMatchedUnderTheirTemplatesName) {
    for (const char* suffix : {"(Clone)", " (Clone)"}) {
        SCOPED_TRACE(suffix);
        RayWorld w;
        // One copy the engine names itself, one named by hand with the space.
        w.s.addTemplate("gudang", [&w](eng::Scene& s) -> eng::SceneObject& {
            auto& o = s.create("gudang");
            o.layer = 7;
            o.transform.localPosition = {0.0f, 1.0f, -2.0f};
            o.add<eng::BoxCollider>();
            o.add<eng::MeshRenderer>();
            o.add<UbahNama>();
            w.stub(o, "Gudang", "InteraksiGudang");
            return o;
        });
        eng::SceneObject* copy = nullptr;
        if (std::string(suffix) == "(Clone)") {
            copy = w.s.instantiate("gudang");
        } else {
            copy = &w.target(std::string("gudang") + suffix, 7);
            w.stub(*copy, "Gudang", "InteraksiGudang");
            copy->add<UbahNama>();
        }
        ASSERT_NE(copy, nullptr);
        // No frame has run yet, so the plain name must be in place as soon as the copy is made or
        // the component added. The ray below then dispatches on "gudang".
        EXPECT_EQ(copy->name, "gudang");
        w.aim(*copy);
        w.frames();
        w.press("E");
        // One Hover comes from the frame of aiming and one use from the press; staying on the same
        // object records no second Hover.
        EXPECT_EQ(w.calls, (std::vector<std::string>{"Gudang.Hover", "Gudang.InteraksiGudang"}));
    }
}

TEST(RaycastTown, HudPiecesAreWiredOnTheDesktopAndThePhone) {
    for (bool android : {false, true}) {
        SCOPED_TRACE(android ? "phone" : "desktop");
        SceneOptions options;
        options.android = android;
        Town t(true, options);
        auto& ray = t.one<RaycastMaster>();
        EXPECT_EQ(ray.gameVariable.get(), t.gv);
        EXPECT_EQ(ray.cursorImage.get(), t.at("/Canvas/Hud/Look").get<eng::Image>());
        EXPECT_EQ(ray.textCursor.get(), t.at("/Canvas/Hud/Look/TextCursor").get<eng::Text>());
        EXPECT_EQ(ray.textCursor2.get(), t.at("/Canvas/Hud/Look/TextCursor2").get<eng::Text>());
        // The prompts change parent with the platform, and the icon's path is built from the same
        // string, so it follows them.
        const std::string interact = android ? "/Canvas/TouchControls/ButtonInteract" : "/Canvas/Hud/Look/PromptInteract";
        const std::string pickup = android ? "/Canvas/TouchControls/ButtonPickup" : "/Canvas/Hud/Look/PromptPickup";
        EXPECT_EQ(ray.buttonInteract.get(), &t.at(interact));
        EXPECT_EQ(ray.buttonPickup.get(), &t.at(pickup));
        EXPECT_EQ(ray.imageInteract.get(), t.at(interact + "/Icon").get<eng::Image>());
        EXPECT_FALSE(t.at(interact).activeSelf()) << "nothing aimed at yet";
        EXPECT_EQ(ray.imageInteract->sprite, kRayDefaultIcon);
        // The town's mask holds the interaction layers alone, whereas RayWorld also lets in layer
        // 0.
        EXPECT_EQ(ray.layerRaycast, static_cast<int>(eng::layers::kInteractionLayers));

        // The dark copies behind the two lines follow what the ray writes.
        auto& shadows = t.one<HudRay>();
        EXPECT_EQ(shadows.textCursor.get(), ray.textCursor.get());
        ray.setEnabled(false);  // so no miss frame clears the lines
        ray.textCursor->text = "Kipas Angin";
        ray.textCursor2->text = "1,500 Rz";
        // The shadows are copied during a step, so the lines written by hand need one before they
        // can be compared.
        t.s.step();
        EXPECT_EQ(shadows.shadow->text, "Kipas Angin");
        EXPECT_EQ(shadows.shadow2->text, "1,500 Rz");
    }
}

// Every object of the town named as the ray expects is answered; a warehouse that lost its
// Interactable would show up here.
TEST(RaycastTown, EveryTargetIsAnswered) {
    Town t;
    // Comparing with an empty list makes a failure print the names of the unanswered targets.
    EXPECT_EQ(t.one<RaycastMaster>().unansweredTargets(), std::vector<std::string>{});
    EXPECT_FALSE(eng::devlog().contains("and nothing in the scene answers it"));
}

TEST(RaycastTown, EveryIconIsAPictureAndTheTalkAndBuyIconsAreListed) {
    Town t;
    auto& ray = t.one<RaycastMaster>();
    for (const char* name : {"bicara", "beli"}) EXPECT_EQ(ray.findSprite(name), name);
    // The lookup ignores letter case and returns the spelling used in the list.
    EXPECT_EQ(ray.findSprite("KOMPUTER"), "komputer");
    for (const std::string& name : ray.listSprite) {
        const eng::TextureImage* img = eng::textures().get(name);
        ASSERT_NE(img, nullptr) << name;
        // One pixel more than half opaque is enough, and both loops stop there. A picture that
        // loads but is fully transparent passes the null check and fails here.
        bool drawn = false;
        for (int y = 0; y < img->height && !drawn; ++y)
            for (int x = 0; x < img->width && !drawn; ++x) drawn = img->pixel(x, y).a > 0.5f;
        EXPECT_TRUE(drawn) << name << " is blank";
    }
    EXPECT_NE(eng::textures().get(kRayDefaultIcon), nullptr);
}

}  // namespace
}  // namespace lapak::test::ray
