// The warehouse card (filled only as it comes up, with its pop-in) and the grill's roll.
#include <gtest/gtest.h>

#include <string>

#include "game/auction/TralisPose.h"
#include "game/auction/GudangFixture.h"

namespace lapak {
namespace {

// Hours are whole numbers but print with one decimal. Prices get a comma for thousands and a
// decimal only when there is a fraction: 2000 gives 2,000 and 1250.5 gives 1,250.5.
TEST(KeteranganGudang, TextsForEachWarehouse) {
    struct Case {
        int level, jamA, jamB;
        float harga;
        const char* textLevel;
        const char* textJam;
        const char* textHarga;
    };
    const Case cases[] = {
        {1, 8, 12, 100.0f, "Gudang Level 1", "jam lelang : 8.0-12.0", "100 Rz"},
        {5, 13, 17, 2000.0f, "Gudang Level 5", "jam lelang : 13.0-17.0", "2,000 Rz"},
        {3, 0, 24, 1250.5f, "Gudang Level 3", "jam lelang : 0.0-24.0", "1,250.5 Rz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textLevel);
        // A new scene for each case, because a card that is already showing ignores a second
        // Setup.
        test::GudangScene w;
        w.card->Setup(c.level, c.jamA, c.jamB, c.harga);
        EXPECT_EQ(w.card->textLevel->text, c.textLevel);
        EXPECT_EQ(w.card->textJam->text, c.textJam);
        EXPECT_EQ(w.card->textHarga->text, c.textHarga);
    }
}

TEST(KeteranganGudang, PopsInAndStaysAsItIsWhileShowing) {
    test::GudangScene w;
    w.card->Setup(2, 9, 13, 250.0f);
    EXPECT_TRUE(w.card->uiGudang->activeSelf());
    // Setup turns the card on at size 0 and the following frames grow it, so nothing flashes up at
    // full size.
    EXPECT_FLOAT_EQ(w.card->uiGudang->transform.localScale.x, 0.0f);
    w.s.runSeconds(0.25);
    const float half = w.card->uiGudang->transform.localScale.x;
    // The bounds are wide on purpose: the card must be on its way, but the shape of its growth is
    // left open.
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    w.s.runSeconds(0.3);
    EXPECT_FLOAT_EQ(w.card->uiGudang->transform.localScale.x, 1.0f);

    // Asked again (every landing of the ray), the showing card changes nothing.
    w.card->Setup(5, 13, 17, 2000.0f);
    EXPECT_EQ(w.card->textLevel->text, "Gudang Level 2");
    EXPECT_FLOAT_EQ(w.card->uiGudang->transform.localScale.x, 1.0f);

    w.card->Hide();
    EXPECT_FALSE(w.card->uiGudang->activeSelf());
    w.card->Hide();  // hiding a hidden card is nothing
    // Hidden in between, the card counts as new and takes the level 5 texts it refused while
    // showing.
    w.card->Setup(5, 13, 17, 2000.0f);
    EXPECT_EQ(w.card->textLevel->text, "Gudang Level 5");
}

TEST(KeteranganGudang, HiddenMidPopInComesBackFromZero) {
    test::GudangScene w;
    w.card->Setup(1, 8, 12, 100.0f);
    w.s.runSeconds(0.2);
    w.card->Hide();
    w.s.runSeconds(0.5);  // the killed pop-in must not bring it back to full size while hidden
    w.card->Setup(1, 8, 12, 100.0f);
    // The size reached at 0.2 s is not carried over: each showing starts at 0.
    EXPECT_FLOAT_EQ(w.card->uiGudang->transform.localScale.x, 0.0f);
}

// A grill alone in a scene, driven only through the animator's open flag. The scene owns the
// objects, so the raw pointers are good as long as this struct lives.
struct Grill {
    eng::Scene s;
    eng::Animator* anim = nullptr;
    TralisPose* pose = nullptr;
    eng::SceneObject* tralis = nullptr;
    Grill() {
        tralis = &s.create("Tralis");
        anim = &tralis->add<eng::Animator>();
        pose = &tralis->add<TralisPose>();
        pose->animator = anim;
        pose->height = 4.0f;
        s.flushCreated();
        s.step();
    }
    // Where the upper edge is: the position plus the scaled height. Closed, that is 0 + 4 * 1 = 4;
    // at scale 0.5 the grill must have moved up by 2 to keep it there.
    float top() const { return tralis->transform.localPosition.y + pose->height * tralis->transform.localScale.y; }
};

TEST(TralisPose, RollsUpOverASecondAndBackFromWhereItIs) {
    Grill g;
    EXPECT_FLOAT_EQ(g.tralis->transform.localScale.y, 1.0f);
    g.anim->setBool("open", true);
    g.s.runSeconds(0.5);
    EXPECT_NEAR(g.pose->amount, 0.5f, 0.05f);
    EXPECT_LT(g.tralis->transform.localScale.y, 0.9f);
    EXPECT_GT(g.tralis->transform.localScale.y, 0.2f);
    EXPECT_NEAR(g.top(), 4.0f, 1e-4f);  // the top stays in the drum
    // 1.05 s in all, a little more than the roll needs, so the amount must stop at exactly 1 and
    // the scale at its rolled size.
    g.s.runSeconds(0.55);
    EXPECT_FLOAT_EQ(g.pose->amount, 1.0f);
    EXPECT_NEAR(g.tralis->transform.localScale.y, g.pose->rolled, 1e-5f);

    // Closed again half way up, it comes down from there, not from the top.
    g.anim->setBool("open", false);
    g.s.runSeconds(0.5);
    g.anim->setBool("open", true);
    const float before = g.pose->amount;
    g.s.step();
    // One frame of 1/60 s adds about 0.017 to the amount it had, with no jump to either end.
    EXPECT_NEAR(g.pose->amount, before + 1.0f / 60.0f, 1e-4f);
    g.anim->setBool("open", false);
    // Longer than a full roll, so it ends fully closed wherever it started from.
    g.s.runSeconds(1.1);
    EXPECT_FLOAT_EQ(g.pose->amount, 0.0f);
    EXPECT_FLOAT_EQ(g.tralis->transform.localScale.y, 1.0f);
    EXPECT_NEAR(g.tralis->transform.localPosition.y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace lapak
