#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "game/auction/TukangLelang.h"

namespace lapak::test {
namespace {

struct Stage {
    eng::Scene s;
    eng::SceneObject* juru = nullptr;
    TukangLelang* tukang = nullptr;
    eng::Animator* animator = nullptr;
    Stage() {
        juru = &s.create("Tukang Lelang");
        juru->transform.localPosition = {4.0f, 0.4f, 2.0f};
        juru->transform.setLocalEulerAngles({0.0f, 108.0f, 0.0f});
        animator = &juru->add<eng::Animator>();
        tukang = &juru->add<TukangLelang>();
        s.step();
    }
    float transisi() const { return animator->getFloat(TukangLelang::Transisi); }
    // How far (degrees) the auctioneer's heading is from looking at `p` along the ground.
    float offFrom(glm::vec3 p) const {
        glm::vec3 want = p - juru->transform.position();
        want.y = 0.0f;
        const glm::vec3 f = juru->transform.forward();
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(want), glm::normalize(f)), -1.0f, 1.0f)));
    }
    bool atOriginal() const {
        return std::abs(glm::dot(juru->transform.rotation(), tukang->originalRotation)) > 0.99999f;
    }
};

TEST(TukangLelang, TurnsAtOnceToTheBidderChangingOnlyItsHeading) {
    Stage st;
    EXPECT_TRUE(st.atOriginal());
    // Bidders below and above its eye line: it stays upright either way.
    for (glm::vec3 bidder : {glm::vec3{-2.0f, 0.0f, 5.0f}, glm::vec3{1.0f, 6.0f, -3.0f}, glm::vec3{4.0f, -1.0f, 8.0f}}) {
        st.tukang->RotasiTukangLelang(bidder);
        EXPECT_EQ(st.transisi(), 6.0f);
        EXPECT_LT(st.offFrom(bidder), 0.01f);
        EXPECT_NEAR(st.juru->transform.forward().y, 0.0f, 1e-5f);
        EXPECT_NEAR(st.juru->transform.up().y, 1.0f, 1e-5f);
    }
    // A bidder right where it stands gives no heading: it keeps the one it has.
    const glm::quat before = st.juru->transform.rotation();
    st.tukang->RotasiTukangLelang(st.juru->transform.position() + glm::vec3(0, 1, 0));
    EXPECT_GT(std::abs(glm::dot(before, st.juru->transform.rotation())), 0.99999f);
}

TEST(TukangLelang, TwoBidsASecondApartKeepItOnTheSecondBidderForThreeSeconds) {
    Stage st;
    const glm::vec3 first{-2.0f, 0.0f, 5.0f}, second{0.5f, 0.0f, 6.0f};
    st.tukang->RotasiTukangLelang(first);
    st.s.runSeconds(1.0);
    EXPECT_LT(st.offFrom(first), 0.01f);
    st.tukang->RotasiTukangLelang(second);
    st.s.runSeconds(2.95);
    EXPECT_LT(st.offFrom(second), 0.01f);
    EXPECT_EQ(st.transisi(), 6.0f);
    // Then it turns back to the room: "Transisi" 5, there within about 0.2 s, exactly.
    st.s.runSeconds(0.1);
    EXPECT_EQ(st.transisi(), 5.0f);
    EXPECT_FALSE(st.atOriginal());
    st.s.runSeconds(0.25);
    EXPECT_TRUE(st.atOriginal());
    EXPECT_EQ(st.tukang->returnRotationCoroutine, 0u);
    EXPECT_EQ(st.juru->transform.rotation(), st.tukang->originalRotation);
}

TEST(TukangLelang, ABidDuringTheTurnBackStopsItAndFacesTheNewBidder) {
    Stage st;
    const glm::vec3 first{-2.0f, 0.0f, 5.0f}, second{6.0f, 0.0f, 7.0f};
    st.tukang->RotasiTukangLelang(first);
    st.s.runSeconds(3.05);  // mid-turn
    ASSERT_EQ(st.transisi(), 5.0f);
    st.tukang->RotasiTukangLelang(second);
    EXPECT_EQ(st.transisi(), 6.0f);
    for (int i = 0; i < 30; ++i) {
        st.s.step();
        EXPECT_LT(st.offFrom(second), 0.01f);  // the old turn no longer pulls at it
    }
    EXPECT_EQ(st.juru->get<TukangLelang>()->runningRoutines(), 1);
}

TEST(TukangLelang, TheTurnBackFollowsItsDesignerSettings) {
    Stage st;
    st.tukang->returnDelay = 1.0f;
    st.tukang->rotationSpeed = 1.0f;  // the turn ends with a snap a whole second after it began
    st.tukang->RotasiTukangLelang({-2.0f, 0.0f, 5.0f});
    st.s.runSeconds(0.95);
    EXPECT_EQ(st.transisi(), 6.0f);
    st.s.runSeconds(0.1);
    EXPECT_EQ(st.transisi(), 5.0f);
    EXPECT_FALSE(st.atOriginal());
    st.s.runSeconds(0.9);
    EXPECT_NE(st.tukang->returnRotationCoroutine, 0u);
    st.s.runSeconds(0.15);
    EXPECT_EQ(st.juru->transform.rotation(), st.tukang->originalRotation);
    EXPECT_EQ(st.tukang->returnRotationCoroutine, 0u);
}

TEST(TukangLelang, HiddenMidTurnItFacesTheRoomWhenShownAgain) {
    Stage st;
    st.tukang->RotasiTukangLelang({-2.0f, 0.0f, 5.0f});
    st.s.runSeconds(1.0);
    st.juru->setActive(false);
    st.s.step();
    st.juru->setActive(true);
    st.s.step();
    EXPECT_TRUE(st.atOriginal());
    EXPECT_EQ(st.tukang->returnRotationCoroutine, 0u);
    // And it turns for the next auction's bidders as before.
    st.tukang->RotasiTukangLelang({6.0f, 0.0f, 7.0f});
    st.s.runSeconds(3.5);
    EXPECT_TRUE(st.atOriginal());
}

}  // namespace
}  // namespace lapak::test
