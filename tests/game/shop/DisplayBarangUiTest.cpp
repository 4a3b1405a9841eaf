// The pricing panel in the real town: what it shows, the chooser, and every check of saving.
#include <cmath>

#include <gtest/gtest.h>

#include "game/shop/ShopFixture.h"

namespace lapak {
namespace {

using test::Shop;

// A stand holding an entry's item with the panel open on it.
struct Priced : Shop {
    // Points at stand 0 of this same shop and does not own it.
    DisplayBarang* d = nullptr;
    // Either way the panel ends up open on stand 0: SetBarang opens it after seating the item,
    // Interact opens it for the empty stand.
    explicit Priced(bool filled = true) {
        d = stands[0];
        if (filled) d->SetBarang(item(entry(0)));
        else d->Interact();
        seconds(2.5);  // the messages of setting up are gone
        // Clears what is still queued as well, so sent() holds only the messages a test causes
        // itself.
        one<PemberitahuanSistem>().notificationQueue.clear();
    }
    // Only fills the two fields; nothing reaches the stand until SimpanBarang is called.
    void type(const std::string& name, const std::string& price) {
        ui->inputFieldNamaBarang->setText(name);
        ui->inputFieldHarga->setText(price);
    }
};

TEST(DisplayBarangUi, OpensWithTheItemsPictureRarityConditionAndMarketPrice) {
    Priced t;
    Items& e = t.entry(0);
    ASSERT_TRUE(t.panelOpen());
    EXPECT_EQ(t.ui->textKualitas->text, rarityName(e.itemRarity));
    const ItemPrefab& p = *t.d->item();
    EXPECT_EQ(t.ui->textKondisi->text, p.rusak ? "<#22A7E0>rusak" : p.kotor ? "<#8DCB37>kotor" : "<#FFFFFF>normal");
    // The market price comes from the catalogue entry, not from the price set on the stand.
    EXPECT_EQ(t.ui->textHargaPasar->text, t.ui->textPasar + t.ui->warnaHijau + UangConverter::ConvertUang(e.harga));
    EXPECT_EQ(t.ui->imageBarang->sprite, e.gambar);
    // An empty stand: question marks in white and the default picture.
    t.one<PlatformManager>().TutupUi();
    t.stands[1]->Interact();
    EXPECT_EQ(t.ui->textKualitas->text, "???");
    EXPECT_EQ(t.ui->textKualitas->color, glm::vec4(1.0f));
    EXPECT_EQ(t.ui->textKondisi->text, "???");
    EXPECT_EQ(t.ui->imageBarang->sprite, t.ui->spriteDefault);
    EXPECT_EQ(t.ui->inputFieldNamaBarang->text(), "");
}

TEST(DisplayBarangUi, RarityColoursAndBrokenWinsOverDirty) {
    Priced t;
    ItemPrefab& p = *t.d->item();
    // This is the entry the seated item itself points to, so changing its rarity changes what the
    // panel reads. The labels are not expected to follow by themselves, hence the ChangeTextColor
    // call after each change.
    Items& e = *p.items;
    const struct {
        ItemRarity r;
        glm::vec4 c;
    } colours[] = {{ItemRarity::Common, {0.5f, 0.5f, 0.5f, 1}},   {ItemRarity::Uncommon, {0, 1, 0, 1}},
                   {ItemRarity::Rare, {0, 0, 1, 1}},             {ItemRarity::Epic, {1, 0, 1, 1}},
                   {ItemRarity::Legendary, {1, 0.9215686f, 0.0156863f, 1}}};
    for (const auto& c : colours) {
        e.itemRarity = c.r;
        t.ui->ChangeTextColor();
        EXPECT_EQ(t.ui->textKualitas->color, c.c) << rarityName(c.r);
    }
    // With both flags set the text is the one for rusak; kotor shows only once rusak is cleared.
    p.rusak = p.kotor = true;
    t.ui->ChangeTextColor();
    EXPECT_EQ(t.ui->textKondisi->text, "<#22A7E0>rusak");
    p.rusak = false;
    t.ui->ChangeTextColor();
    EXPECT_EQ(t.ui->textKondisi->text, "<#8DCB37>kotor");
    p.kotor = false;
    t.ui->ChangeTextColor();
    EXPECT_EQ(t.ui->textKondisi->text, "<#FFFFFF>normal");
}

// Saving: each refusal names the fault, blinks its control and leaves the panel open.
TEST(DisplayBarangUi, SavingChecksInOrderAndRefusesWhatIsNoFiniteNumber) {
    const struct Case {
        bool filled;
        const char* name;
        const char* price;
        const char* message;  // "" for a successful save
        // Compared only when the message is empty. The values in the refused rows are never read,
        // as those cases compare with the price from before the save.
        float stored;
        // True for the rows refused as not a number: the price field is emptied then, while the
        // other refusals leave the typed text standing.
        bool priceEmptied;
    } cases[] = {
        {false, "Radio", "10", "ubah barang dulu", 0.0f, false},
        {true, "", "10", "Nama Barang tidak boleh kosong", -1.0f, false},
        {true, "Radio", "", "Masukan harga jual dulu", -1.0f, false},
        {true, "Radio", "12a", "Input hanya boleh angka dan .", -1.0f, true},
        {true, "Radio", ".", "Input hanya boleh angka dan .", -1.0f, true},
        {true, "Radio", "1.2.3", "Input hanya boleh angka dan .", -1.0f, true},
        {true, "Radio", "-5", "Input hanya boleh angka dan .", -1.0f, true},
        {true, "Radio", "1e5", "Input hanya boleh angka dan .", -1.0f, true},
        {true, "Radio", "1000000000000000000000000000000000000000000", "Input hanya boleh angka dan .", -1.0f, true},
        {true, "Radio", "1500", "", 1500.0f, false},
        {true, "Radio", "12.5", "", 12.5f, false},
        {true, "Radio", "0.5", "", 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.price);
        // A new shop for each row, so no message, name or price from one case can reach the next.
        Priced t(c.filled);
        const float before = t.d->hargaBarang;
        t.type(c.name, c.price);
        t.ui->SimpanBarang();
        if (*c.message) {
            EXPECT_EQ(t.sent(), std::vector<std::string>{c.message});
            EXPECT_TRUE(t.panelOpen());
            EXPECT_FLOAT_EQ(t.d->hargaBarang, before);
            // The long row of zeros is all digits but exceeds the largest float, about 3.4e38. It
            // must be refused like a letter, or the stand would be left with an infinite price.
            EXPECT_TRUE(std::isfinite(t.d->hargaBarang));
            EXPECT_EQ(t.ui->inputFieldHarga->text(), c.priceEmptied ? "" : c.price);
        } else {
            EXPECT_TRUE(t.sent().empty());
            EXPECT_FALSE(t.panelOpen());
            EXPECT_FLOAT_EQ(t.d->hargaBarang, c.stored);
            EXPECT_EQ(t.d->namaBarang, c.name);
        }
        if (c.filled) {
            // The name is written before the price is checked: "Radio" with "12a" leaves the new
            // name beside the old price. Even the empty name is stored, although it is the very
            // reason for that refusal.
            EXPECT_EQ(t.d->namaBarang, c.name);  // stored even when the save is refused
        }
    }
}

TEST(DisplayBarangUi, ARefusalBlinksItsControlThreeTimesAndEndsOnItsOwnPicture) {
    Priced t(false);
    eng::Image& ubah = *t.ui->imageUbahBarang;
    t.ui->SimpanBarang();
    std::vector<std::string> seen;
    // Each picture is read before time moves on, so the samples fall at 0, 0.3, 0.6 s and so on up
    // to 1.8 s. The blink picture shows at 0, 0.6 and 1.2 s, and the last two samples both show
    // the control's own picture.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(ubah.sprite);
        t.seconds(0.3);
    }
    const std::string k = t.ui->spriteKedip, n = t.ui->spriteAsliUbahBarang;
    EXPECT_EQ(seen, (std::vector<std::string>{k, n, k, n, k, n, n}));
    // The empty stand is refused before name and price are looked at, so their control ends on its
    // own picture.
    EXPECT_EQ(t.ui->imageHargaBarang->sprite, t.ui->spriteAsliHargadanNamaBarang);
}

TEST(DisplayBarangUi, TheChooserShowsTheFilledSlotsPicturesAndRefusesATool) {
    Priced t(false);
    eng::SceneObject& inBag = t.inBag(t.entry(1));
    t.inHotbar(t.entry(2));
    auto& sapu = t.s.create("Sapu");
    // The tool lands in hotbar slot 1, behind the item in slot 0.
    ASSERT_TRUE(t.one<Hotbar>().AddToInventory(sapu));
    t.s.step();
    t.d->Interact();
    t.ui->UbahBarang();
    EXPECT_TRUE(t.ui->panelInventory->activeSelf());
    int shownBag = 0, shownBar = 0;
    for (auto& i : t.ui->listInventory.items) shownBag += i->object().activeSelf();
    for (auto& i : t.ui->listHotbar.items) shownBar += i->object().activeSelf();
    EXPECT_EQ(shownBag, 1);
    // The tool is counted too: the chooser shows every filled slot and refuses only when one is
    // picked.
    EXPECT_EQ(shownBar, 2);
    EXPECT_EQ(t.ui->listInventory[0]->sprite, t.one<Inventory>().imagesUi[0]->sprite);

    t.ui->SetBarangDariHotbar(1);
    EXPECT_EQ(t.sent(), std::vector<std::string>{"Barang ini tidak bisa dijual"});
    // A refusal leaves the tool in its slot and the chooser open, so another slot can be picked
    // straight away.
    EXPECT_EQ(t.one<Hotbar>().slotObject(1), &sapu);
    EXPECT_TRUE(t.ui->panelInventory->activeSelf());
    t.ui->SetBarangDariHotbar(5);  // empty: nothing
    // The one message is still the refusal of the tool.
    EXPECT_EQ(t.sent().size(), 1u);

    // A successful pick empties the bag slot and closes the chooser, but the pricing panel stays
    // up for the new item.
    t.ui->SetBarangDariInventory(0);
    EXPECT_EQ(t.d->barangDisplay.get(), &inBag);
    EXPECT_EQ(t.one<Inventory>().slotObject(0), nullptr);
    EXPECT_FALSE(t.ui->panelInventory->activeSelf());
    EXPECT_TRUE(t.panelOpen());
}

TEST(DisplayBarangUi, TheNumberPadTypesOnlyDigitsAndPoints) {
    Priced t;
    // Only a single digit or point is taken: "x" is neither and "12" is two characters, so 1, 5,
    // point and 0 remain and give "15.0".
    for (const char* k : {"1", "5", ".", "x", "0", "12"}) t.ui->KetikAngka(k);
    EXPECT_EQ(t.ui->inputFieldHarga->text(), "15.0");
    t.ui->HapusAngka();
    EXPECT_EQ(t.ui->inputFieldHarga->text(), "15.");
}

}  // namespace
}  // namespace lapak

namespace lapak {
namespace {

TEST(DisplayBarangUi, UsingTheStandAgainWhileThePanelIsUpKeepsWhatWasTyped) {
    Priced t;
    t.type("Radio", "150");
    // The panel is already open on this stand from the setup, so this second use must not refill
    // the fields.
    t.d->Interact();
    EXPECT_EQ(t.ui->inputFieldHarga->text(), "150");
    EXPECT_EQ(t.ui->inputFieldNamaBarang->text(), "Radio");
    // A new item from the chooser still refreshes it.
    t.d->SetBarang(t.item(t.entry(1)));
    // The typed 150 was meant for the previous item and must not carry over to the new one.
    EXPECT_EQ(t.ui->inputFieldHarga->text(), "");
    EXPECT_EQ(t.ui->inputFieldNamaBarang->text(), t.entry(1).namaItem);
}

}  // namespace
}  // namespace lapak

namespace lapak {
namespace {

// A buyer who walks up while the panel is open: neither a price nor a new item goes through,
// and the chosen item stays in its slot.
TEST(DisplayBarangUi, ABuyerArrivingWhileThePanelIsOpenStopsEveryChange) {
    Priced t;
    eng::SceneObject& spare = t.inHotbar(t.entry(1));
    // An open panel does not stop a buyer from claiming the stand, so the later calls have to
    // check for the buyer themselves.
    ASSERT_TRUE(t.d->Klaim());
    t.d->Sampai();
    const float before = t.d->hargaBarang;
    // Both values would pass on their own, which leaves the buyer as the only reason for a
    // refusal.
    t.type("Radio", "999");
    t.ui->SimpanBarang();
    t.ui->SetBarangDariHotbar(0);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(t.sent().empty());
    for (const std::string& m : t.sent()) EXPECT_EQ(m, kPesanAdaPembeli);
    EXPECT_FLOAT_EQ(t.d->hargaBarang, before);
    // The buyer has to be checked before the slot is emptied, or the refused item would be in
    // neither place.
    EXPECT_EQ(t.one<Hotbar>().slotObject(0), &spare);
    EXPECT_NE(t.d->barangDisplay.get(), &spare);
}

}  // namespace
}  // namespace lapak
