#include <gtest/gtest.h>

#include "RaycastFixture.h"

namespace lapak::test::ray {
namespace {

using Manager = eng::InterfaceRef<Interactable> RaycastMaster::*;

struct Row {
    int layer;
    const char* name;   // as the object is named in the world
    const char* type;   // the component whose entry is called
    const char* entry;
    Manager manager;    // null: the hit object's own component
};

// Every use of the world: interact objects in any letter case, characters by their exact name.
const Row kRows[] = {
    {7, "Komputer", "Pc", "Interact", &RaycastMaster::pc},
    {7, "sampah", "ItemSampah", "Interact", nullptr},
    {7, "GUDANG", "Gudang", "InteraksiGudang", nullptr},
    {7, "Kardus", "ItemKardus", "Interact", nullptr},
    {7, "pembeli", "NpcPembeli", "Interact", nullptr},
    {7, "Halte Bis", "BusStopManager", "Interact", &RaycastMaster::busStopManager},
    {7, "tidur", "Tidur", "Interact", &RaycastMaster::tidur},
    {7, "Papan Toko", "BukaTutupToko", "Interact", nullptr},
    {7, "display barang", "DisplayBarang", "Interact", nullptr},
    {9, "Bang Jon", "Warteg", "BukaWarteg", &RaycastMaster::warteg},
    {9, "Bela", "BankAbc", "Interact", &RaycastMaster::bankAbc},
    {9, "Kakek", "Tutorial0", "DialogDenganKakek", &RaycastMaster::tutorial0},
    {10, "Kipas Angin", "ProdukLangsungBeli", "Beli", nullptr},
};

std::string call(const Row& r) { return std::string(r.type) + "." + r.entry; }

TEST(RaycastDispatch, EveryRowReachesItsEntryWithEitherControl) {
    for (const Row& r : kRows)
        for (const char* control : {"key E", "button Interact"}) {
            SCOPED_TRACE(std::string(r.name) + " by " + control);
            RayWorld w;
            auto& h = w.target(r.name, r.layer);
            Stub& s = r.manager ? w.manager(r.type, r.entry) : w.stub(h, r.type, r.entry);
            if (r.manager) w.ray->*r.manager = &s;
            w.aim(h);
            w.frames(3);
            EXPECT_TRUE(w.calls.empty()) << "nothing is used before the control";
            if (control[0] == 'k') w.press("E");
            else w.pressButton("Interact");
            EXPECT_EQ(w.calls, std::vector<std::string>{call(r)});
            w.frames(2);
            EXPECT_EQ(w.calls.size(), 1u) << "one press, one use";
        }
}

TEST(RaycastDispatch, AWorldItemIsUsedThroughItsOwnEntry) {
    RayWorld w;
    auto& radio = w.target("Radio", 8);
    w.item(radio).kotor = true;
    w.gv->tool = {false, false, true, false};  // the sponge
    w.aim(radio);
    w.frames();
    EXPECT_TRUE(w.calls.empty());
    w.press("E");
    EXPECT_EQ(w.calls, std::vector<std::string>{"BersihinBarang.Setup Radio"}) << "the item's own cleaning entry";
}

// A panel that has the player (the pricing panel, the stall's menu, a report) takes the keys:
// the thing behind it is neither lit nor used, and the ray comes back when the panel closes.
TEST(RaycastDispatch, NothingBehindAnOpenPanelIsAimedAtOrUsed) {
    RayWorld w;
    auto& panels = w.sistem->add<PlatformManager>();
    w.ray->platformManager = &panels;
    auto& stand = w.target("Display Barang", 7);
    w.stub(stand, "DisplayBarang", "Interact");
    w.aim(stand);
    w.frames();
    ASSERT_EQ(w.calls, std::vector<std::string>{"DisplayBarang.Hover"});
    w.calls.clear();
    panels.BukaUi(nullptr);
    w.frames();
    EXPECT_FALSE(w.ray->interact) << "the aim stands down under the panel";
    w.press("E");
    w.frames(2);
    EXPECT_TRUE(w.calls.empty()) << "E belongs to the panel";
    panels.TutupUi();
    w.frames();
    w.press("E");
    EXPECT_EQ(w.calls, (std::vector<std::string>{"DisplayBarang.Hover", "DisplayBarang.Interact"}));
}

TEST(RaycastDispatch, MissingTargetAnswersInTheDeveloperLog) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        RayWorld w;
        auto& h = w.target(r.name, r.layer);
        w.aim(h);
        w.press("E");
        const std::string line = "'" + std::string(r.name) + "' wants " + call(r) + ", which is not in the game yet";
        EXPECT_TRUE(eng::devlog().contains(line)) << line;
    }
}

TEST(RaycastDispatch, NamesOutsideTheTableDoNothing) {
    struct Case {
        int layer;
        const char* name;
    };
    // Characters and the pickup control go by exact names; unknown interact objects are inert.
    const Case cases[] = {{9, "bela"}, {9, "KAKEK"}, {9, "Bang jon"}, {9, "Pak Budi"}, {7, "Komputer Rusak"}, {7, "Lemari"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RayWorld w;
        auto& h = w.target(c.name, c.layer);
        w.stub(h, "Lain");  // even a thing that could answer is not asked
        for (const Row& r : kRows)
            if (r.manager) w.ray->*r.manager = &w.manager(r.type, r.entry);
        w.aim(h);
        w.press("E");
        w.frames(2);
        EXPECT_TRUE(w.calls.empty());
        EXPECT_FALSE(eng::devlog().contains("wants"));
        EXPECT_TRUE(w.ray->interact);
        EXPECT_EQ(w.line1->text, c.name);
    }
}

TEST(RaycastDispatch, HitOnAnotherLayerOnlyTurnsTheCrosshairGreen) {
    RayWorld w;
    auto& wall = w.target("Komputer", 0);
    w.ray->pc = &w.manager("Pc");
    w.aim(wall);
    w.press("E");
    w.press("F");
    EXPECT_EQ(w.crosshair->color, glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(w.ray->interact);
    EXPECT_EQ(w.ray->objRaycast.get(), &wall);
    EXPECT_TRUE(w.calls.empty());
    EXPECT_FALSE(w.outlined(wall));
    EXPECT_EQ(w.line1->text, "");
}

TEST(RaycastDispatch, MaskDecidesWhatTheRayHits) {
    RayWorld w;
    auto& a = w.target("Komputer", 7);
    w.ray->layerRaycast = static_cast<int>(eng::layers::bit(8));
    w.aim(a);
    w.frames();
    EXPECT_FALSE(w.ray->interact);
    EXPECT_EQ(w.crosshair->color, glm::vec4(1, 1, 1, 1));
}

// The inspector and the save kit may only point a manager reference at something that answers.
TEST(RaycastDispatch, ManagerReferencesTakeOnlyWhatImplementsTheirInterface) {
    RayWorld w;
    eng::RefBase& pc = w.ray->pc;
    EXPECT_FALSE(pc.assign(w.gv)) << "the game state is no Interactable";
    EXPECT_FALSE(w.ray->pc);
    Stub& komputer = w.manager("Pc");
    EXPECT_TRUE(pc.assign(&komputer));
    EXPECT_EQ(pc.target(), &komputer);
    w.s.destroy(komputer.object());
    w.frames();
    EXPECT_FALSE(w.ray->pc) << "reads empty once the manager is gone";
}

// At start the ray names every object it would dispatch to that nothing answers.
TEST(RaycastDispatch, StartUpCheckNamesTargetsNothingAnswers) {
    RayWorld w;
    w.target("KOMPUTER", 7);
    w.target("Kardus", 7);
    auto& gudang = w.target("gudang", 7);
    w.stub(gudang, "Gudang", "InteraksiGudang");
    w.target("Bela", 9);
    w.target("Pak Budi", 9);
    w.target("Kipas Angin", 10);
    w.target("Lemari", 7);
    w.ray->bankAbc = &w.manager("BankAbc");
    EXPECT_EQ(w.ray->unansweredTargets(), (std::vector<std::string>{"'KOMPUTER' wants Pc.Interact",
                                                                    "'Kardus' wants ItemKardus.Interact",
                                                                    "'Kipas Angin' wants ProdukLangsungBeli.Beli"}));
    w.frames();
    EXPECT_TRUE(eng::devlog().contains("'Kardus' wants ItemKardus.Interact"));
}

}  // namespace
}  // namespace lapak::test::ray
