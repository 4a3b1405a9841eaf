/*
 * Fills one news row from an item: picture, name, price, arrow, percentage and rarity border.
 * Setup stores the item, direction and percentage before drawing; these are the saved fields, so
 * LoadBerita can redraw the row after a load by passing them back to Setup. The price is not kept
 * here but read from the item at drawing time. Widgets that are not set are skipped.
 */
#include "game/day/ContentBerita.h"

#include <cmath>
#include <cstdio>

#include "engine/SceneObject.h"
#include "game/core/UangConverter.h"

namespace lapak {

// The sign comes from the direction alone: 12.34 with any direction other than kNaik gives
// "-12.3%". A percentage that is not finite is shown as 0.0.
std::string ContentBerita::persentaseText(int naikTurun, float persentase) {
    char buf[32];
    const float shown = std::isfinite(persentase) ? persentase : 0.0f;
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(shown));
    std::string number = buf;
    if (UangConverter::decimalComma())
        for (char& c : number)
            if (c == '.') c = ',';
    return (naikTurun == kNaik ? "+" : "-") + number + "%";
}

void ContentBerita::Setup(Items* item, int naikTurunBaru, float persentaseBaru) {
    items = item;
    naikTurun = naikTurunBaru;
    persentase = persentaseBaru;
    // Without an item the three values are still stored, but the row keeps its former look.
    if (!item) return;

    if (imageItem) {
        imageItem->sprite = item->gambar;
        // An item without a picture hides the image object, and a later item with one shows it
        // again.
        imageItem->object().setActive(!item->gambar.empty());
    }
    if (textNama) textNama->text = item->namaItem;
    if (textHarga) textHarga->text = UangConverter::ConvertUang(item->harga);

    const bool naik = naikTurun == kNaik;
    const glm::vec4 warna = naik ? colorIncrease : colorDecrease;
    if (imageArrow) {
        imageArrow->sprite = naik ? spriteNaik : spriteTurun;
        imageArrow->color = warna;
    }
    if (textHarga) textHarga->color = warna;
    if (textPersentase) {
        textPersentase->color = warna;
        textPersentase->text = persentaseText(naikTurun, persentase);
    }
    const auto rarity = static_cast<std::size_t>(item->itemRarity);
    // The cast to an unsigned type turns a negative rarity into a huge index, so this one
    // comparison covers both ends; out of range, the border keeps its sprite.
    if (imageBorder && rarity < spriteRarity.size()) imageBorder->sprite = spriteRarity[rarity];
}

void ContentBerita::LoadBerita() {
    if (items) Setup(items.get(), naikTurun, persentase);
}

void ContentBerita::describe(eng::Fields& f) {
    f.value("imageBorder", imageBorder).runtime();
    f.value("imageItem", imageItem).runtime();
    f.value("imageArrow", imageArrow).runtime();
    f.value("textNama", textNama).runtime();
    f.value("textHarga", textHarga).runtime();
    f.value("textPersentase", textPersentase).runtime();
    f.value("colorIncrease", colorIncrease).range(0, 1);
    f.value("colorDecrease", colorDecrease).range(0, 1);
    f.value("spriteNaik", spriteNaik).runtime();
    f.value("spriteTurun", spriteTurun).runtime();
    f.value("spriteRarity", spriteRarity).runtime();
    f.saved("items", items);
    f.saved("naikTurun", naikTurun).range(0, 1);
    f.saved("persentase", persentase).range(1, 20);
    f.op("LoadBerita", this, &ContentBerita::LoadBerita);
}

}  // namespace lapak
