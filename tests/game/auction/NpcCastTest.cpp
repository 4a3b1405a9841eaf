// The town's auction cast: every warehouse's auctioneer and rivals carry their parts, and a
// staged rival shows its name over its head, bids with its paddle and turns the auctioneer.
#include <gtest/gtest.h>

#include <string>

#include "game/core/PersonPose.h"
#include "content/TemplateIds.h"
#include "content/TownKit.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Skin.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldLabel.h"
#include "game/auction/MekanikLelang.h"
#include "game/auction/NpcLelang.h"
#include "game/auction/TukangLelang.h"
#include "game/core/TownFixture.h"
#include "game/player/PlayerController.h"

namespace lapak::test {
namespace {

// Gathers each visited object whose name matches exactly, in the order of the walk. The tests pick
// warehouses out of the result with [0], [2] and [3], so they rely on the five matches asserted in
// the first test. A name without a match gives an empty list.
std::vector<eng::SceneObject*> named(eng::Scene& s, const std::string& name) {
    std::vector<eng::SceneObject*> out;
    s.forEachObject(true, [&](eng::SceneObject& o) {
        if (o.name == name) out.push_back(&o);
        return true;
    });
    return out;
}

// Gives null for a person without a Skin. The tests dereference the result at once, so it is meant
// for people who carry one.
eng::SceneObject* rightHand(eng::SceneObject& person) {
    auto* skin = person.get<eng::Skin>();
    return skin ? skin->bones[town::kBoneTanganKanan] : nullptr;
}

// Puts the player on the warehouse's auction spot, view level, as the auction does.
void standAtAuctionSpot(Town& t, eng::SceneObject& gudang) {
    eng::SceneObject* spot = gudang.child("Posisi Player");
    // A fatal assertion only leaves the function it stands in. Without the spot this helper
    // returns early and the calling test still goes on.
    ASSERT_NE(spot, nullptr);
    auto& pc = t.one<PlayerController>();
    t.gv->canMove = false;
    pc.object().transform.setPosition(spot->transform.position());
    pc.object().transform.setRotation(spot->transform.rotation());
    pc.PandanganLurus();
    t.s.run(2);
}

TEST(NpcCast, EveryWarehouseHasItsAuctioneerAndRivalsWithTheirParts) {
    Town t;
    const auto gudangs = named(t.s, "gudang");
    ASSERT_EQ(gudangs.size(), 5u);
    eng::SceneObject* layer = t.s.findPath("/Canvas/Label Npc");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->siblingIndex(), 0);  // under every panel of the HUD
    for (eng::SceneObject* g : gudangs) {
        SCOPED_TRACE(g->path());
        eng::SceneObject* juru = g->child("Tukang Lelang");
        ASSERT_NE(juru, nullptr);
        EXPECT_NE(juru->get<eng::Animator>(), nullptr);
        EXPECT_NE(juru->get<TukangLelang>(), nullptr);
        ASSERT_NE(juru->get<PersonPose>(), nullptr);
        EXPECT_EQ(juru->get<PersonPose>()->role, PersonPose::Role::Auctioneer);
        EXPECT_NE(rightHand(*juru)->child("Palu"), nullptr);
        int rivals = 0;
        for (eng::SceneObject* npc : g->children()) {
            // A warehouse has other children too, the auctioneer among them. Only the ones counted
            // here reach the check for exactly three rivals.
            if (npc->name != "Npc Lelang") continue;
            ++rivals;
            auto* rival = npc->get<NpcLelang>();
            ASSERT_NE(rival, nullptr);
            EXPECT_NE(npc->get<eng::Animator>(), nullptr);
            ASSERT_NE(npc->get<PersonPose>(), nullptr);
            EXPECT_EQ(npc->get<PersonPose>()->role, PersonPose::Role::Rival);
            // Compares pointers: the prop that the pose holds must be the very object hanging from
            // the right hand, not merely one with the same name.
            EXPECT_EQ(npc->get<PersonPose>()->held.get(), rightHand(*npc)->child("Papan Bid"));
            // The bid mark is the effects' template over the head.
            ASSERT_TRUE(rival->fx);
            EXPECT_EQ(rival->fx->parent(), npc);
            EXPECT_EQ(rival->fx->templateId, kTemplateFxBid);
            EXPECT_GT(rival->fx->transform.localPosition.y, 1.6f);
            // The name tag is a HUD text in the tags' layer, following this rival.
            ASSERT_TRUE(rival->textNamaNpc);
            // The text sits two levels below the tag's root. That root carries the WorldLabel and
            // is a direct child of the layer.
            eng::SceneObject* tag = rival->textNamaNpc->object().parent()->parent();
            EXPECT_EQ(tag->parent(), layer);
            ASSERT_NE(tag->get<eng::WorldLabel>(), nullptr);
            EXPECT_EQ(tag->get<eng::WorldLabel>()->target.get(), npc);
        }
        EXPECT_EQ(rivals, 3);
    }
}

TEST(NpcCast, AStagedRivalShowsItsNameInViewAndLosesItWhenHidden) {
    Town t;
    eng::SceneObject* g = named(t.s, "gudang")[0];
    standAtAuctionSpot(t, *g);
    std::vector<NpcLelang*> rivals;
    for (eng::SceneObject* npc : g->children())
        if (auto* r = npc->get<NpcLelang>()) rivals.push_back(r);
    // Fatal, because the checks below index the list up to [2].
    ASSERT_EQ(rivals.size(), 3u);
    // Hidden rivals: no tags.
    for (NpcLelang* r : rivals) EXPECT_FALSE(r->textNamaNpc->object().activeInHierarchy());

    // Setup draws an index into the hundred-name table, counted from 0: 2 is Joko, 82 is Bambang
    // and 99, the last entry, is Nia. No frame runs inside the loop below, so the rivals take the
    // three draws in order.
    t.s.random().queue(2);
    t.s.random().queue(82);
    t.s.random().queue(99);
    for (NpcLelang* r : rivals) {
        r->object().setActive(true);
        r->Setup(10.0f, 20.0f);
    }
    t.s.run(2);
    EXPECT_EQ(rivals[0]->textNamaNpc->text, "Joko");
    EXPECT_EQ(rivals[1]->textNamaNpc->text, "Bambang");
    EXPECT_EQ(rivals[2]->textNamaNpc->text, "Nia");
    const glm::vec2 canvas = t.s.findPath("/Canvas")->get<eng::Canvas>()->size;
    for (NpcLelang* r : rivals) {
        SCOPED_TRACE(r->namaNpc);
        EXPECT_FALSE(r->fx->activeSelf());
        // From the auction spot every rival's tag is on screen, over its head.
        eng::SceneObject& tag = *r->textNamaNpc->object().parent()->parent();
        ASSERT_TRUE(r->textNamaNpc->object().activeInHierarchy());
        const glm::vec2 at = tag.get<eng::RectTransform>()->anchoredPosition;
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, canvas.x);
        EXPECT_GT(at.y, 0.0f);
        // The tag must also stay within one half of the canvas height: a canvas 1000 high would
        // allow y between 0 and 500.
        EXPECT_LT(at.y, canvas.y * 0.5f);
    }
    // Only the middle rival is hidden, so the check on the first one shows that a tag goes with
    // its own rival and not with the whole layer.
    rivals[1]->object().setActive(false);
    t.s.step();
    EXPECT_FALSE(rivals[1]->textNamaNpc->object().activeInHierarchy());
    EXPECT_TRUE(rivals[0]->textNamaNpc->object().activeInHierarchy());
}

TEST(NpcCast, BiddingRaisesThePaddleAndWinningMakesThemClap) {
    Town t;
    eng::SceneObject* g = named(t.s, "gudang")[0];
    eng::SceneObject* npc = g->child("Npc Lelang");
    auto* rival = npc->get<NpcLelang>();
    npc->setActive(true);
    rival->Setup(10.0f, 20.0f);
    t.s.run(2);
    eng::SceneObject* right = npc->get<eng::Skin>()->bones[town::kBoneLenganKanan];

    auto* anim = npc->get<eng::Animator>();
    // Writes the value a real bid sets, so the pose is tested without the mechanic or any chance
    // rolls. The idle timer picks a new variant every ten seconds, so it does not overwrite this
    // during the two 0.6 s waits.
    anim->setFloat("Transisi", 4);
    t.s.runSeconds(0.6);
    auto& pose = *npc->get<PersonPose>();
    EXPECT_EQ(pose.pose(), "bid");
    // The paddle is up, above the rival's shoulders, and in its hand.
    eng::SceneObject* paddle = rightHand(*npc)->child("Papan Bid");
    EXPECT_TRUE(paddle->activeSelf());
    // The w of 1 makes the matrix apply the paddle's position as well as its rotation, turning a
    // point 0.9 along its own negative y axis into a world position.
    const glm::vec3 board = paddle->transform.worldMatrix() * glm::vec4(0, -0.9f, 0, 1);
    EXPECT_GT(board.y, right->transform.position().y);
    // The auctioneer's straight-ahead pointing passes at just over 80, so more than 150 means an
    // arm raised almost overhead.
    EXPECT_GT(pose.joints().armRight.x, 150.0f);

    anim->setFloat("Transisi", 7);
    t.s.runSeconds(0.6);
    EXPECT_EQ(pose.pose(), "sorak");
    EXPECT_FALSE(paddle->activeSelf());
    EXPECT_GT(pose.joints().armLeft.x, 50.0f);
    EXPECT_GT(pose.joints().armRight.x, 50.0f);

    // Idle variants move the joints apart from one another.
    PersonPose::Joints idle[4];
    // Only the variant changes from call to call, so a difference between the joints can come from
    // nothing else.
    for (int v = 0; v < 4; ++v) idle[v] = PersonPose::poseFor(PersonPose::Role::Rival, v, 5.0f, 0.0f);
    EXPECT_GT(idle[1].armLeft.x, 45.0f);   // arms crossed
    EXPECT_LT(idle[3].armLeft.x, -10.0f);  // hands behind the back
}

TEST(NpcCast, TheAuctioneerPointsAtTheBidderAndTurnsBack) {
    Town t;
    eng::SceneObject* g = named(t.s, "gudang")[2];
    eng::SceneObject* juru = g->child("Tukang Lelang");
    juru->setActive(true);
    // The auctioneer records its original rotation when it starts, so it has to run before the
    // turn; otherwise there would be no room heading to go back to.
    t.s.run(2);
    auto& tukang = *juru->get<TukangLelang>();
    auto& pose = *juru->get<PersonPose>();
    const glm::quat room = juru->transform.rotation();
    EXPECT_EQ(tukang.originalRotation, room);
    EXPECT_TRUE(rightHand(*juru)->child("Palu")->activeSelf());

    const glm::vec3 bidder = g->child("Posisi Player")->transform.position();
    tukang.RotasiTukangLelang(bidder);
    t.s.runSeconds(0.5);
    EXPECT_EQ(pose.pose(), "tunjuk");
    EXPECT_GT(pose.joints().armLeft.x, 80.0f);  // pointing straight ahead, at the bidder
    glm::vec3 want = bidder - juru->transform.position();
    // The auctioneer turns by heading only and stays upright, so the height difference must go
    // before the directions are compared. A dot product of 0.9999 allows about 0.8 degrees of
    // error.
    want.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(want), juru->transform.forward()), 0.9999f);
    // With the half second above this makes 3.5 s since the call, enough for the 3 s hold and the
    // turn back of about 0.2 s.
    t.s.runSeconds(3.0);
    EXPECT_EQ(pose.pose(), "berbalik");
    // Exact equality holds because the turn back ends by snapping to the stored rotation.
    EXPECT_EQ(juru->transform.rotation(), room);
}

}  // namespace
}  // namespace lapak::test

namespace lapak::test {
namespace {

// A rival's bid goes through the mechanic: it leads under its name, the price rises by 10 to
// 20 % of the starting price, and the auctioneer turns to it.
TEST(NpcCast, ARivalsBidRaisesThePriceByTenToTwentyPercentOfTheStart) {
    Town t;
    eng::SceneObject* g = named(t.s, "gudang")[3];
    eng::SceneObject* juru = g->child("Tukang Lelang");
    eng::SceneObject* npc = g->child("Npc Lelang");
    juru->setActive(true);
    npc->setActive(true);
    t.s.run(2);
    auto& mekanik = t.one<MekanikLelang>();
    auto* rival = npc->get<NpcLelang>();
    mekanik.cTukangLelang = juru->get<TukangLelang>();
    constexpr float kStart = 2000.0f;
    mekanik.hargaGudang = kStart;
    // The amount is left unscripted, so repeated bids sample the range. Each adds 200 to 400 to
    // the running price, always measured from the start of 2000 and not from the current price.
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        // Resets the bid count, which keeps the chance at 100. Without it the chance would fall to
        // 50, 25, 10 and 5, and the sixth bid would never come. It also draws a name, so it must
        // come before the two rolls are queued.
        rival->Setup(0.1f * kStart, 0.2f * kStart);
        t.s.random().queue(100);  // not held back
        t.s.random().queue(1);    // and eager
        const float before = mekanik.hargaGudang;
        mekanik.npcLelangTemp = rival;
        // With zero seconds left the rival has no time to wait, so the bid lands within the short
        // run that follows.
        mekanik.startRoutine(rival->Bid(0.0f));
        t.s.run(2);
        EXPECT_EQ(mekanik.pemenang, rival->namaNpc);
        // The 0.01 on both bounds absorbs float rounding in the growing price.
        EXPECT_GE(mekanik.hargaGudang - before, 0.1f * kStart - 0.01f);
        EXPECT_LE(mekanik.hargaGudang - before, 0.2f * kStart + 0.01f);
        EXPECT_TRUE(rival->fx->activeSelf());
    }
    glm::vec3 want = npc->transform.position() - juru->transform.position();
    want.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(want), juru->transform.forward()), 0.9999f);
}

}  // namespace
}  // namespace lapak::test
