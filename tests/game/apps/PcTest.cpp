// The shop computer in the real town: the ray opens its desktop, one app window at a time, the
// bank app's balance, and the rename's letters-only field, its price and its refusals.
#include <gtest/gtest.h>

#include "../core/TownFixture.h"
#include "engine/ui/Widgets.h"
#include "game/apps/BankApp.h"
#include "game/apps/NamaToko.h"
#include "game/apps/Pc.h"
#include "game/day/JendelaBerita.h"
#include "game/player/RaycastMaster.h"

namespace lapak::test {
namespace {

struct Computer : ::testing::Test {
    Town t;
    Pc& pc = t.one<Pc>();
    NamaToko& nama = t.one<NamaToko>();
    // Runs a few frames first, so that a message just queued has reached the screen before the
    // entries are read.
    std::vector<std::string> said() {
        t.seconds(0.1);
        return t.entries();
    }
};

TEST_F(Computer, TheRayOpensTheDesktopAndOneAppWindowShowsAtATime) {
    ASSERT_TRUE(t.one<RaycastMaster>().pc);
    // Goes through the ray's own reference, not the fixture's, so a town that left it unset would
    // fail here.
    t.one<RaycastMaster>().pc->Interact();
    EXPECT_EQ(t.one<PlatformManager>().ui.get(), pc.panelPc.get());
    // -1 stands for no window open: the desktop comes up bare.
    EXPECT_EQ(pc.appTerbuka(), -1);
    ASSERT_GE(pc.listApp.size(), 2u);
    pc.BukaApp(0);
    pc.BukaApp(1);
    EXPECT_EQ(pc.appTerbuka(), 1);
    EXPECT_FALSE(pc.listApp[0]->activeSelf());
    pc.BukaApp(99);  // off the list: only closes
    EXPECT_EQ(pc.appTerbuka(), -1);
    // Time for the desktop's clock to take over the text of the town's clock.
    t.seconds(0.5);
    EXPECT_EQ(pc.textJam->text, t.one<Waktu>().textWaktu->text);
}

TEST_F(Computer, TheNewsIconOpensTheNewsWindow) {
    pc.Interact();
    ASSERT_TRUE(t.s.findPath("/Canvas/PanelPc/Monitor/Layar/IkonBerita")->get<eng::Button>()->click());
    // The news window takes the desktop's place as the open interface instead of showing inside it
    // as an app.
    EXPECT_EQ(t.one<PlatformManager>().ui.get(), t.one<JendelaBerita>().panel.get());
}

TEST_F(Computer, TheBankAppShowsTheBalance) {
    t.gv->saldoBank = 1234.5f;
    pc.Interact();
    ASSERT_TRUE(t.s.findPath("/Canvas/PanelPc/Monitor/Layar/IkonBank")->get<eng::Button>()->click());
    EXPECT_EQ(t.one<BankApp>().textSaldo->text, "1,234.5 Rz");
}

// The text is UTF-8, so a letter may take several bytes and has to be kept or dropped whole.
// Digits, spaces and punctuation go, in any script.
TEST(NamaTokoLetters, OnlyLettersOfAnyAlphabetStay) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Toko 99 Jaya", "TokoJaya"}, {"a-b_c.d!", "abcd"}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // été
        {"\xD0\x9C\xD0\xB8\xD1\x80 1", "\xD0\x9C\xD0\xB8\xD1\x80"},                                      // Мир
        {"\xE5\xBA\x97\xE3\x80\x82", "\xE5\xBA\x97"},  // a CJK letter keeps, its full stop goes
        {"\xF0\x9F\x98\x80x", "x"},                    // an emoji is no letter
        {"\xC3", ""},                                  // a cut-off byte is dropped
    };
    for (const Case& c : cases) EXPECT_EQ(NamaToko::RemoveNonLetters(c.in), c.out) << c.in;
}

TEST_F(Computer, TypedTextKeepsItsLettersAndATwelfthIsTheLast) {
    eng::TextInput& in = *nama.inputFieldNamaToko;
    in.setText("Toko 99 Jaya");
    EXPECT_EQ(in.text(), "TokoJaya");
    // Thirteen letters go in and the M is cut off.
    in.setText("ABCDEFGHIJKLM");
    EXPECT_EQ(in.text(), "ABCDEFGHIJKL");
    // Each of these letters takes two bytes, so the twelve that stay make 24 bytes; a limit
    // counted in bytes would have kept six.
    in.setText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(NamaToko::countCodePoints(in.text()), 12);  // letters counted, not bytes
    in.setText("Toko 99 Jaya");
    // Exactly the price of a rename, so it succeeds and leaves 0.
    t.gv->uangPemain = 50.0f;
    pc.Interact();
    ASSERT_TRUE(t.s.findPath("/Canvas/PanelPc/Monitor/Layar/IkonNama")->get<eng::Button>()->click());
    ASSERT_TRUE(nama.buttonGunakan->click());
    // The prefix is added when the name is stored and does not count towards the twelve letters.
    EXPECT_EQ(t.gv->namaToko, "TOKO TokoJaya");
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 0.0f);
    EXPECT_EQ(nama.namaToko->text, "TOKO TokoJaya");
    ASSERT_FALSE(nama.labelNamaToko.size() == 0);
    EXPECT_EQ(nama.labelNamaToko[0]->text, "TOKO TokoJaya");
    // Success empties the field, while a refusal for money leaves the typed name in it, as the
    // next test checks.
    EXPECT_EQ(in.text(), "");
    EXPECT_EQ(said(), std::vector<std::string>{"nama toko berhasil diubah !"});
}

TEST_F(Computer, AnEmptyNameOrAShortPurseChangesNothing) {
    // One unit short, so with the field empty both refusals apply; only the one about the name is
    // heard, because that check comes first.
    t.gv->uangPemain = 49.0f;
    const std::string before = t.gv->namaToko;
    nama.TryGantiNamaToko();
    EXPECT_EQ(said(), std::vector<std::string>{"nama toko tidak boleh kosong"});
    // With a name in place, the purse is the only thing left to refuse.
    nama.inputFieldNamaToko->setText("Maju");
    nama.TryGantiNamaToko();
    EXPECT_EQ(t.gv->namaToko, before);
    EXPECT_FLOAT_EQ(t.gv->uangPemain, 49.0f);
    EXPECT_EQ(nama.inputFieldNamaToko->text(), "Maju");
    // Lets the first message leave the screen, so that the list below holds the second one alone.
    t.seconds(2.1);
    EXPECT_EQ(said(), std::vector<std::string>{"uang kamu kurang !"});
}

}  // namespace
}  // namespace lapak::test
