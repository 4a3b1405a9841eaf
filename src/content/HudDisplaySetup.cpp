/*
 * Builds the two views of a shop stand: a small card beside the aiming mark showing what is for
 * sale, and the panel where the player chooses an item, names it and prices it. The builders lay
 * out nodes and store pointers to them in KeteranganDisplay or DisplayBarangUi; presses in the
 * item chooser and on the number pad call back into DisplayBarangUi. The panel's pictures are
 * registered before the images that use them by name. The canvas, the fade, the bag and the hotbar
 * should exist before the panel is built, because it looks them up once. Both views start hidden.
 */
#include "content/HudDisplaySetup.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/player/Hotbar.h"
#include "game/player/Inventory.h"
#include "game/shop/DisplayBarang.h"
#include "game/shop/DisplayBarangUi.h"
#include "game/shop/KeteranganDisplay.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using namespace theme;

const glm::vec4 kTileColor{0.93f, 0.88f, 0.78f, 1.0f};
const glm::vec4 kCard{kPanel.r, kPanel.g, kPanel.b, 0.97f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.5f};
const glm::vec4 kLabel{kCream.r, kCream.g, kCream.b, 0.7f};
const glm::vec4 kSlotBack{0.26f, 0.22f, 0.17f, 0.9f};

// Each picture is added only if its name is not taken, so building the panel again in the same
// process does not register it twice.
void addPanelPictures() {
    auto& lib = eng::textures();
    // The colour is copied into both the outer and the inner lambda, so the painter does not
    // depend on this function's locals still being alive.
    auto flat = [&](const char* name, glm::vec4 c) {
        if (!lib.has(name)) lib.add(name, [c] { return eng::paintTexture(4, 4, [c](float, float) { return c; }, false); });
    };
    flat(kSpriteBingkai, {0.55f, 0.42f, 0.26f, 1.0f});
    flat(kSpriteTombolUbah, kAmber);
    flat(kSpriteKedip, {0.95f, 0.2f, 0.16f, 1.0f});
    // The empty stand's picture: a dashed frame round a plus, the place an item goes.
    if (!lib.has(kSpriteBarangKosong))
        lib.add(kSpriteBarangKosong, [] {
            return eng::paintTexture(
                96, 96,
                [](float u, float v) {
                    // Distances from the centre, from 0 to 0.5. The larger of the two is constant
                    // along a square outline, which is how `edge` describes the frame.
                    const float du = std::abs(u - 0.5f), dv = std::abs(v - 0.5f);
                    const float edge = std::max(du, dv);
                    // Dashes follow the coordinate that runs along the side: v on the left and
                    // right, u on the top and bottom. There are eight periods, each drawn for its
                    // first 60 percent. At u = 0.1, v = 0.3 the value is 2.4, remainder 0.4, so it
                    // is drawn; at v = 0.35 it is 2.8, remainder 0.8, a gap.
                    const bool dash = std::fmod((du > dv ? v : u) * 8.0f, 1.0f) < 0.6f;
                    const bool frame = edge > 0.36f && edge < 0.41f && dash;
                    // Two crossed bars. Their reach of 0.17 from the centre keeps the plus well
                    // inside the frame, which begins at 0.36.
                    const bool plus = (du < 0.035f && dv < 0.17f) || (dv < 0.035f && du < 0.17f);
                    return frame || plus ? glm::vec4(0.45f, 0.36f, 0.25f, 1.0f) : glm::vec4(0.0f);
                },
                false);
        });
}

// Anchor and pivot are both the top left corner, so positions inside a card read as plain x and y
// from its corner, y downwards.
eng::SceneObject& placed(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 topLeft,
                         glm::vec2 size) {
    auto& o = node(scene, name, parent);
    rectOf(o).place({0.0f, 0.0f}, topLeft, size, {0.0f, 0.0f});
    return o;
}

eng::Text& line(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 at, float width,
                float size, glm::vec4 color, bool bold, const std::string& content = {}) {
    // The box is 10 taller than the font size; allow for that when stacking lines by hand.
    auto& o = placed(scene, name, parent, at, {width, size + 10.0f});
    return hudkit::text(o, content, size, eng::TextAlign::Left, color, bold);
}

// A label on a button-like element, stretched over it.
void caption(eng::Scene& scene, eng::SceneObject& on, const std::string& content, float size, glm::vec4 color) {
    auto& t = node(scene, "Text", on);
    rectOf(t).stretch();
    hudkit::text(t, content, size, eng::TextAlign::Center, color, true);
}

eng::Button& button(eng::SceneObject& o) {
    // The object must already carry an Image, since the result of get() is used unchecked. Call
    // image() on it first, as the callers here do.
    o.get<eng::Image>()->raycastTarget = true;
    o.add<eng::PointerEvents>();
    return o.add<eng::Button>();
}

// A framed text input: the frame is the picture that blinks, the field sits inside it.
eng::TextInput& input(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 at,
                      glm::vec2 size, eng::Image*& frame, const std::string& placeholder) {
    auto& back = placed(scene, name, parent, at, size);
    // White as the image colour leaves the look to the picture. `frame` is an output: the caller
    // stores it so that the panel can swap the picture later.
    frame = &image(back, glm::vec4(1.0f), 10.0f, kSpriteBingkai);
    auto& field = node(scene, "InputField", back);
    // The 4 units left free on each side are what remains visible of the frame around the field.
    rectOf(field).stretch(4.0f);
    auto& in = field.add<eng::TextInput>();
    in.placeholder = placeholder;
    field.add<eng::PointerEvents>();
    return in;
}

struct Chooser {
    eng::SceneObject* panel = nullptr;
};

// The item chooser over the pricing card: the bag's 24 slots and the hotbar's 8, each picture
// a button that puts that slot's item on the stand.
void buildChooser(eng::Scene& scene, eng::SceneObject& panel, DisplayBarangUi& ui, std::size_t bagSlots,
                  eng::Ref<AudioManager> sound) {
    constexpr float kSlot = 56.0f, kGap = 8.0f;
    constexpr int kBagColumns = 8;
    // Rounds up so that a partly filled last row still gets its space: 24 slots give 31 / 8 = 3
    // rows, 25 would give 4.
    const int bagRows = static_cast<int>((bagSlots + kBagColumns - 1) / kBagColumns);
    const float gridW = kBagColumns * kSlot + (kBagColumns - 1) * kGap;
    const float bagH = bagRows * kSlot + (bagRows - 1) * kGap;
    // With 24 slots the grid is 8 * 56 + 7 * 8 = 504 wide and 3 * 56 + 2 * 8 = 184 high, and the
    // card is 388 plus the margin high. These terms mirror the steps of `y` below, which end the
    // hotbar row at 372; a change to one needs the other.
    const glm::vec2 size{gridW + 2 * kMargin, 64.0f + 30.0f + bagH + 24.0f + 30.0f + kSlot + kMargin};
    // Over the pricing card, which it dims while it is up.
    auto& overlay = node(scene, "PanelInventory", panel);
    rectOf(overlay).stretch();
    image(overlay, kDim, 0.0f).raycastTarget = true;
    auto& card = node(scene, "Kartu", overlay);
    rectOf(card).place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    image(card, kCard, kRadius).raycastTarget = true;
    auto& band = placed(scene, "Band", card, {0.0f, 0.0f}, {size.x, 6.0f});
    image(band, kAmber, 3.0f);
    line(scene, "TextJudul", card, {kMargin, 16.0f}, gridW - 60.0f, 26.0f, kAmber, true, "PILIH BARANG");

    // Builds one group of slots row by row. Object names count from 1 ("Tas1") while the index
    // sent to the panel counts from 0.
    auto slots = [&](const std::string& group, float top, std::size_t count, int columns, bool fromHotbar) {
        for (std::size_t i = 0; i < count; ++i) {
            // Slot 10 in eight columns lands in column 2, row 1, which is 128 to the right of and
            // 64 below the first slot.
            const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
            auto& frame = placed(scene, group + std::to_string(i + 1), card,
                                 {kMargin + c * (kSlot + kGap), top + r * (kSlot + kGap)}, {kSlot, kSlot});
            image(frame, kSlotBack, 8.0f);
            auto& icon = node(scene, "Icon", frame);
            rectOf(icon).stretch(5.0f);
            auto& img = image(icon, glm::vec4(1.0f), 0.0f);
            const int index = static_cast<int>(i);
            // The listener keeps copies of the owner, the index and the group flag. Capturing the
            // loop variable by reference would leave it dangling once this function returns.
            eng::Ref<DisplayBarangUi> owner = &ui;
            button(icon).onClick.add(ui, [owner, index, fromHotbar, sound] {
                if (!owner) return;
                if (sound) sound->PlayFx("button");
                if (fromHotbar) owner->SetBarangDariHotbar(index);
                else owner->SetBarangDariInventory(index);
            });
            // The icon is hidden but its frame stays, so an unfilled slot is visible and cannot be
            // pressed. The images are appended in loop order, so position i in the panel's list is
            // slot i; keep that order, as the click sends the same index.
            icon.setActive(false);
            (fromHotbar ? ui.listHotbar : ui.listInventory).push_back(&img);
        }
    };
    float y = 56.0f;
    line(scene, "LabelTas", card, {kMargin, y}, gridW, 18.0f, kLabel, true, "Tas");
    y += 30.0f;
    slots("Tas", y, bagSlots, kBagColumns, false);
    y += bagH + 16.0f;
    line(scene, "LabelHotbar", card, {kMargin, y}, gridW, 18.0f, kLabel, true, "Hotbar");
    y += 30.0f;
    // Passing the slot count as the column count keeps the hotbar on a single row.
    slots("Hotbar", y, Hotbar::kSlots, static_cast<int>(Hotbar::kSlots), true);

    auto& tutup = node(scene, "ButtonTutup", card);
    rectOf(tutup).place({1.0f, 0.0f}, {-12.0f, 12.0f}, {40.0f, 40.0f}, {1.0f, 0.0f});
    image(tutup, kAmber, 20.0f);
    caption(scene, tutup, "X", 22.0f, kInk);
    // Closing hides just the chooser. The pricing card underneath remains open, because the
    // overlay is a child of the panel and not the panel itself.
    eng::Ref<eng::SceneObject> chooser = &overlay;
    button(tutup).onClick.add(ui, [chooser, sound] {
        if (sound) sound->PlayFx("button");
        if (chooser) chooser->setActive(false);
    });
    overlay.setActive(false);
    ui.panelInventory = &overlay;
}

// The phone scheme's number pad: digits, the point and the key that takes one back.
eng::SceneObject& buildPad(eng::Scene& scene, eng::SceneObject& card, glm::vec2 topLeft, DisplayBarangUi& ui,
                           eng::Ref<AudioManager> sound) {
    // Three columns and four rows make the pad 202 wide and 272 high. buildHudDisplayBarang
    // repeats the width sum in kPadW to reserve room, so the key size and gap must be changed in
    // both places.
    constexpr float kKey = 62.0f, kGap = 8.0f;
    auto& pad = placed(scene, "PanelAngka", card, topLeft, {3 * kKey + 2 * kGap, 4 * kKey + 3 * kGap});
    // The order is the layout, read row by row. Positions 9 and 11 are special-cased below for the
    // object names, and 11 also for colour and action, so moving a key means moving those checks.
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "\xE2\x86\x90"};
    for (int i = 0; i < 12; ++i) {
        // Key 10, the "0", falls in column 1, row 3, at 70 across and 210 down.
        auto& k = placed(scene, std::string("Tombol") + (i == 11 ? "Hapus" : i == 9 ? "Titik" : keys[i]), pad,
                         {(i % 3) * (kKey + kGap), (i / 3) * (kKey + kGap)}, {kKey, kKey});
        image(k, i == 11 ? kAmber : kTileColor, 10.0f);
        caption(scene, k, keys[i], 28.0f, kInk);
        eng::Ref<DisplayBarangUi> owner = &ui;
        const std::string key = keys[i];
        const bool hapus = i == 11;
        button(k).onClick.add(ui, [owner, key, hapus, sound] {
            if (!owner) return;
            if (sound) sound->PlayFx("button");
            // The last key removes a character; the other eleven send their own caption as text,
            // the point included.
            if (hapus) owner->HapusAngka();
            else owner->KetikAngka(key);
        });
    }
    return pad;
}

}  // namespace

KeteranganDisplay& buildHudKeteranganDisplay(eng::Scene& scene, TownWiring& w) {
    // Falls back to the canvas when there is no aiming mark. The canvas is not checked, so at
    // least one of the two must be set.
    eng::SceneObject& parent = w.hud.look ? *w.hud.look : *w.hud.canvas;
    auto& holder = node(scene, "KeteranganDisplay", parent);
    rectOf(holder).place({0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    auto& card = holder.add<KeteranganDisplay>();

    const glm::vec2 size{340.0f, 92.0f};
    constexpr float kLeft = 124.0f;
    auto& ui = node(scene, "UiDisplay", holder);
    // The offset is to the card's centre: 124 + 340 / 2 = 294. Its left edge thus lies 124 to the
    // right of the aiming mark and the view's middle stays free.
    rectOf(ui).place({0.5f, 0.5f}, {kLeft + size.x * 0.5f, 0.0f}, size);
    image(ui, kCream, kRadius);
    auto& band = node(scene, "Band", ui);
    rectOf(band).place({0.0f, 0.5f}, {0.0f, 0.0f}, {8.0f, size.y}, {0.0f, 0.5f});
    image(band, kAmber, 4.0f);
    // The text starts at 24 to clear the 8-wide band and stops 14 short of the right edge, leaving
    // 302 for the lines.
    const float x = 24.0f, width = size.x - x - 14.0f;

    auto& isi = placed(scene, "Isi", ui, {0.0f, 0.0f}, size);
    line(scene, "Label", isi, {x, 10.0f}, width, 15.0f, glm::vec4(glm::vec3(kInk), 0.6f), true, "DIJUAL");
    card.textNamaItem = &line(scene, "TextNamaItem", isi, {x, 30.0f}, width, 22.0f, kInk, true);
    card.textHarga = &line(scene, "TextHarga", isi, {x, 58.0f}, width, 20.0f, {0.12f, 0.5f, 0.2f, 1.0f}, true);

    // Covers the same rectangle as "Isi", so the two are alternatives and would overprint if both
    // were active. The filled version is the one left on at the start.
    auto& kosong = placed(scene, "Kosong", ui, {0.0f, 0.0f}, size);
    line(scene, "TextKosong", kosong, {x, 16.0f}, width, 22.0f, kInk, true, "Display kosong");
    line(scene, "TextPetunjuk", kosong, {x, 50.0f}, width, 17.0f, glm::vec4(glm::vec3(kInk), 0.7f), false,
         "Taruh barang dari tas atau hotbar");
    kosong.setActive(false);

    card.uiDisplay = &ui;
    card.isi = &isi;
    card.kosong = &kosong;
    // Only the visible part is switched off. The holder that carries KeteranganDisplay stays
    // active.
    ui.setActive(false);
    return card;
}

// Needs both "Sistem" and the canvas, which are used without a check. The phone flag is read once
// here, so switching it afterwards does not rebuild the layout.
DisplayBarangUi& buildHudDisplayBarang(eng::Scene& scene, TownWiring& w) {
    addPanelPictures();
    eng::SceneObject& canvas = *w.hud.canvas;
    const bool phone = w.gameVariable && w.gameVariable->android;
    auto& ui = w.sistem->add<DisplayBarangUi>();
    ui.tutorial8 = w.tutorialManager ? w.tutorialManager->step(8) : nullptr;
    eng::Ref<AudioManager> sound = w.audioManager;

    auto& panel = node(scene, "PanelDisplay", canvas);
    rectOf(panel).stretch();
    image(panel, kDim, 0.0f).raycastTarget = true;
    // Moves the panel to just before the fade so that the fade still covers it. If the fade has
    // not been built yet, the panel keeps its place as last child.
    if (eng::SceneObject* fade = scene.findPath("/Canvas/Fade")) panel.setSiblingIndex(fade->siblingIndex());

    // The card: picture and item button on the left, the item's lines and the inputs on the
    // right, the save button at the bottom; the phone's pad beyond the inputs.
    constexpr float kPadW = 3 * 62.0f + 2 * 8.0f;
    // 912 wide with the pad: it still fits a 4:3 phone's 960.
    const glm::vec2 size{phone ? 912.0f : 760.0f, 480.0f};
    auto& card = node(scene, "Kartu", panel);
    rectOf(card).place({0.5f, 0.5f}, {0.0f, -10.0f}, size);
    image(card, kCard, kRadius).raycastTarget = true;
    auto& band = placed(scene, "Band", card, {0.0f, 0.0f}, {size.x, 6.0f});
    image(band, kAmber, 3.0f);
    line(scene, "TextJudul", card, {kMargin, 18.0f}, 500.0f, 28.0f, kAmber, true, "DISPLAY BARANG");

    auto& tile = placed(scene, "Tile", card, {kMargin, 72.0f}, {200.0f, 200.0f});
    image(tile, kTileColor, 12.0f);
    auto& picture = node(scene, "ImageBarang", tile);
    rectOf(picture).stretch(12.0f);
    ui.imageBarang = &image(picture, glm::vec4(1.0f), 0.0f, kSpriteBarangKosong);

    auto& ubah = placed(scene, "ButtonUbahBarang", card, {kMargin, 288.0f}, {200.0f, 54.0f});
    ui.imageUbahBarang = &image(ubah, glm::vec4(1.0f), 12.0f, kSpriteTombolUbah);
    caption(scene, ubah, "Ubah Barang", 22.0f, kInk);
    ui.buttonUbahBarang = &button(ubah);

    const float x = kMargin + 200.0f + kMargin;
    // Right edge of the text column. On the phone it gives up the pad's 202 and one more margin,
    // so the pad can start a margin further on and end a margin before the card's edge.
    const float right = phone ? size.x - kMargin - kPadW - kMargin : size.x - kMargin;
    line(scene, "LabelKualitas", card, {x, 76.0f}, 120.0f, 18.0f, kLabel, false, "Kualitas");
    ui.textKualitas = &line(scene, "TextKualitas", card, {x + 120.0f, 72.0f}, right - x - 120.0f, 24.0f, kCream, true);
    line(scene, "LabelKondisi", card, {x, 110.0f}, 120.0f, 18.0f, kLabel, false, "Kondisi");
    ui.textKondisi = &line(scene, "TextKondisi", card, {x + 120.0f, 106.0f}, right - x - 120.0f, 22.0f, kCream, true);
    ui.textHargaPasar = &line(scene, "TextHargaPasar", card, {x, 142.0f}, right - x, 22.0f, kCream, false);
    auto& rule = placed(scene, "Garis", card, {x, 180.0f}, {right - x, 2.0f});
    image(rule, glm::vec4(glm::vec3(kCream), 0.18f), 1.0f);

    line(scene, "LabelNama", card, {x, 192.0f}, right - x, 18.0f, kLabel, true, "Nama barang");
    // Filled in by input() and then handed to the panel as a separate field, because the frame,
    // not the text field, is the picture that changes.
    eng::Image* frameNama = nullptr;
    ui.inputFieldNamaBarang = &input(scene, "InputNamaBarang", card, {x, 218.0f}, {right - x, 54.0f}, frameNama, "Nama barang");
    ui.imageNamaBarang = frameNama;
    line(scene, "LabelHarga", card, {x, 288.0f}, right - x, 18.0f, kLabel, true, "Harga jual");
    eng::Image* frameHarga = nullptr;
    ui.inputFieldHarga = &input(scene, "InputHarga", card, {x, 314.0f}, {300.0f, 54.0f}, frameHarga, "0");
    ui.imageHargaBarang = frameHarga;
    line(scene, "TextRz", card, {x + 312.0f, 326.0f}, 60.0f, 24.0f, kCream, true, "Rz");

    // placed() counts from the top left, so the bottom right corner is reached by subtracting the
    // margin and the button's own 200 by 58 from the card's size.
    auto& simpan = placed(scene, "ButtonSimpan", card, {size.x - kMargin - 200.0f, size.y - kMargin - 58.0f}, {200.0f, 58.0f});
    image(simpan, kGain, 12.0f);
    caption(scene, simpan, "Simpan", 24.0f, kInk);
    ui.buttonSimpan = &button(simpan);

    auto& tutup = node(scene, "ButtonTutup", card);
    rectOf(tutup).place({1.0f, 0.0f}, {-12.0f, 12.0f}, {44.0f, 44.0f}, {1.0f, 0.0f});
    image(tutup, kAmber, 22.0f);
    caption(scene, tutup, "X", 24.0f, kInk);
    ui.buttonTutup = &button(tutup);

    if (phone) {
        // Only the phone layout has a pad; otherwise panelAngka is left as it was.
        ui.panelAngka = &buildPad(scene, card, {right + kMargin, 72.0f}, ui, sound);
    }

    Inventory* bag = scene.findObjectOfType<Inventory>(true);
    Hotbar* bar = scene.findObjectOfType<Hotbar>(true);
    // One button is made per image the bag has at this moment, or 24 if no bag is found, so the
    // bag's images must be in place first. Built after the card, the chooser lies over it.
    buildChooser(scene, panel, ui, bag ? bag->imagesUi.size() : 24u, sound);
    // The buttons' own sound; their actions are wired when the panel starts.
    for (eng::Button* b : {ui.buttonUbahBarang.get(), ui.buttonSimpan.get(), ui.buttonTutup.get()})
        b->onClick.add(ui, [sound] {
            if (sound) sound->PlayFx("button");
        });

    // The two spriteAsli names repeat the pictures given to the item button and the input frames
    // above, and spriteDefault repeats the empty stand's; keep each pair the same.
    ui.panelDisplay = &panel;
    ui.spriteDefault = kSpriteBarangKosong;
    ui.spriteKedip = kSpriteKedip;
    ui.spriteAsliUbahBarang = kSpriteTombolUbah;
    ui.spriteAsliHargadanNamaBarang = kSpriteBingkai;
    ui.inventory = bag;
    ui.hotbar = bar;
    ui.platformManager = w.platformManager;
    ui.pemberitahuanSistem = w.pemberitahuanSistem;
    ui.gameVariable = w.gameVariable;
    panel.setActive(false);
    return ui;
}

}  // namespace lapak
