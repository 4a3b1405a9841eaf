#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/Hud.h"
#include "content/HudNeedsSetup.h"
#include "content/Town.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/core/Uang.h"
#include "game/progress/MakanDanMinum.h"
#include "game/progress/Puskesmas.h"

namespace lapak::test {
namespace {

constexpr const char* kWarning = "Kamu akan pingsan dalam 10 detik";
constexpr const char* kFee = "bayar biaya pingsan 25 Rz";

// Stands in for the walker: the clinic only switches it off and on.
class Walker final : public eng::Component {
    ENG_COMPONENT(Walker)
public:
    void describe(eng::Fields&) override {}
};

// The HUD, the services the clinic uses and the clinic, wired as in the town but without its
// buildings, physics and navmesh, so the 16-second sequences run quickly.
struct Fainting : ::testing::Test {
    eng::Scene s;
    GameVariable* gv = nullptr;
    MakanDanMinum* needs = nullptr;
    Puskesmas* clinic = nullptr;
    PemberitahuanSistem* messages = nullptr;
    PlatformManager* panels = nullptr;
    std::vector<std::string> sent;

    Fainting() {
        eng::devlog().setEcho(false);
        auto& sistem = s.create("Sistem");
        gv = &sistem.add<GameVariable>();
        gv->sistem = &sistem;
        const Hud hud = buildHud(s);
        TownParts town;
        town.puskesmas = &s.create("Puskesmas");
        town.spawnPuskesmas = &s.create("Spawn Puskesmas", town.puskesmas);
        town.spawnPuskesmas->transform.setPosition({22.0f, 0.2f, 27.0f});
        town.player = &s.create("Player");
        town.playerController = &town.player->add<Walker>();
        panels = &sistem.add<PlatformManager>();
        panels->gameVariable = gv;
        panels->playerController = town.playerController;
        messages = &sistem.add<PemberitahuanSistem>();
        messages->prefabTeksPemberitahuan = {kTemplatePemberitahuan};
        messages->panelPemberitahuan = hud.panelPemberitahuan;
        auto& uang = sistem.add<Uang>();
        uang.gameVariable = gv;
        const HudNeedsParts parts = buildHudNeeds(s, hud, town, *gv, *panels, *messages, uang);
        needs = parts.makanDanMinum;
        clinic = parts.puskesmas;
        s.flushCreated();
        s.step();
    }

    void SetUp() override {
        gv->progressMakanan = 5;
        gv->progressMinuman = 0;
    }
    // Every message that came on screen, in order.
    const eng::Text* lastSeen = nullptr;
    void collect() {
        const eng::Text* now = messages->lastNotification.get();
        if (!now || (now == lastSeen && !sent.empty() && sent.back() == now->text)) return;
        lastSeen = now;
        sent.push_back(now->text);
    }
    void run(double secs) {
        for (int i = 0, n = static_cast<int>(secs * 60.0 + 0.5); i < n; ++i) {
            s.step();
            collect();
        }
    }
    bool loadShown() { return clinic->panelLoad->activeSelf(); }
};

TEST_F(Fainting, SixteenSecondsFromWarningToFee) {
    eng::SceneObject& player = *clinic->player;
    eng::SceneObject& anyPanel = *s.findPath("/Canvas/Hud/PanelKebutuhan");
    panels->BukaUi(&anyPanel);

    needs->UpdateMakanan(5, false);
    collect();
    EXPECT_TRUE(clinic->pingsan);
    EXPECT_EQ(sent, std::vector<std::string>{kWarning});

    // The warning: the player keeps control, eating does not call the faint off.
    run(5);
    needs->BeliMakan(20);
    EXPECT_EQ(gv->progressMakanan, 20);
    run(4.9);
    EXPECT_TRUE(anyPanel.activeSelf());
    EXPECT_FALSE(loadShown());

    // 10 s: the open panel closes; 11 s: the screen fades in over a frozen player.
    run(0.2);
    EXPECT_FALSE(anyPanel.activeSelf());
    EXPECT_TRUE(gv->waktu);
    run(1.0);
    EXPECT_TRUE(loadShown());
    EXPECT_FALSE(clinic->playerController->enabled());
    EXPECT_FALSE(gv->waktu);
    EXPECT_LT(clinic->canvasGroupLoad->alpha, 0.2f);
    run(1.7);
    EXPECT_GT(clinic->canvasGroupLoad->alpha, 0.8f);
    EXPECT_EQ(gv->progressMakanan, 20);

    // 13 s: at the clinic, unfrozen, refilled; the screen stays up a second, then fades out.
    run(0.2);
    const glm::vec3 spawn = clinic->spawnPuskesmas->transform.position();
    EXPECT_LT(glm::length(glm::vec2(player.transform.position().x - spawn.x, player.transform.position().z - spawn.z)),
              0.5f);
    EXPECT_TRUE(gv->waktu);
    EXPECT_EQ(gv->progressMakanan, 100);
    EXPECT_EQ(gv->progressMinuman, 100);
    run(0.7);
    EXPECT_FLOAT_EQ(clinic->canvasGroupLoad->alpha, 1.0f);
    EXPECT_TRUE(clinic->pingsan);
    EXPECT_EQ(gv->uangPemain, 500);

    run(2.0);
    EXPECT_TRUE(loadShown());
    EXPECT_EQ(gv->uangPemain, 500);

    // 16 s: the screen is gone and the fee is paid.
    run(0.4);
    EXPECT_FALSE(loadShown());
    EXPECT_TRUE(clinic->playerController->enabled());
    EXPECT_FALSE(clinic->pingsan);
    EXPECT_EQ(gv->uangPemain, 475);
    EXPECT_EQ(gv->pengeluaranHarian, 25);
    EXPECT_EQ(sent, (std::vector<std::string>{kWarning, kFee}));
}

TEST_F(Fainting, FeeTakesAtMostTheCashButStillNames25) {
    struct Case {
        float cash, left;
    } cases[] = {{10, 0}, {0, 0}, {25, 0}, {25.5f, 0.5f}};
    for (const Case& c : cases) {
        sent.clear();
        gv->uangPemain = c.cash;
        gv->progressMakanan = 1;
        needs->UpdateMakanan(1, false);
        run(16.1);
        EXPECT_FALSE(clinic->pingsan) << c.cash;
        run(2.1);  // the fee message has had its turn
        EXPECT_FLOAT_EQ(gv->uangPemain, c.left) << c.cash;
        EXPECT_EQ(sent, (std::vector<std::string>{kWarning, kFee})) << c.cash;
    }
}

TEST_F(Fainting, ASecondFaintDuringOneSequenceDoesNothing) {
    needs->UpdateMakanan(5, false);
    run(5);
    needs->UpdateMakanan(50, false);  // food to 0 again during the warning
    run(7);
    clinic->Pingsan();  // and behind the transfer screen
    EXPECT_TRUE(loadShown());
    run(4.1);
    EXPECT_FALSE(clinic->pingsan);
    EXPECT_FALSE(loadShown());
    EXPECT_EQ(gv->uangPemain, 475);
    EXPECT_EQ(sent, (std::vector<std::string>{kWarning, kFee}));
    run(5);
    EXPECT_EQ(gv->uangPemain, 475);

    // Once it has ended, running out again faints again.
    needs->UpdateMakanan(100, false);
    EXPECT_TRUE(clinic->pingsan);
    run(16.1);
    EXPECT_EQ(gv->uangPemain, 450);
}

TEST_F(Fainting, ClinicRefillIsCappedAtTheRaisedCap) {
    gv->maxMakan = 120;
    needs->SetData();
    needs->UpdateMakanan(5, false);
    run(13.1);
    EXPECT_EQ(gv->progressMakanan, 100);
}

}  // namespace
}  // namespace lapak::test
