/*
 * Pages the children of parentSpawn through a grid by switching them on or off and placing the
 * ones on the current page. The keys only change `halaman`; layout() turns it into positions, page
 * text and key states. It also runs each frame, so entries added or destroyed elsewhere need not
 * announce themselves. Entries are never created or deleted here.
 */
#include "game/day/JendelaBerita.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace lapak {

namespace {
// Children waiting to be destroyed are left out, as they would leave holes in the grid and could
// add a page. A null parent gives an empty list, which the callers show as one empty page.
std::vector<eng::SceneObject*> shownEntries(const eng::SceneObject* parent) {
    std::vector<eng::SceneObject*> out;
    if (!parent) return out;
    for (eng::SceneObject* o : parent->children())
        if (!o->destroyPending()) out.push_back(o);
    return out;
}
}  // namespace

int JendelaBerita::jumlahHalaman() const {
    // At least 1, so a zero column or row count cannot cause a division by zero.
    const int perPage = std::max(1, kolom * baris);
    const int n = static_cast<int>(shownEntries(parentSpawn.get()).size());
    // Rounds up: 25 entries at 12 per page give (25 + 11) / 12 = 3. No entries give 0, raised to 1
    // so that page 0 stays valid.
    return std::max(1, (n + perPage - 1) / perPage);
}

void JendelaBerita::onStart() {
    if (buttonSebelumnya) buttonSebelumnya->onClick.add(*this, [this] { Sebelumnya(); });
    if (buttonBerikutnya) buttonBerikutnya->onClick.add(*this, [this] { Berikutnya(); });
    if (buttonTutup) buttonTutup->onClick.add(*this, [this] { Tutup(); });
}

void JendelaBerita::Buka() {
    halaman = 0;
    if (platformManager) platformManager->BukaUi(panel.get());
    layout();
}

void JendelaBerita::Tutup() {
    // TutupUi() names no panel, so it is called only while this window is the one platformManager
    // has open; otherwise it could close someone else's.
    if (platformManager && panel && platformManager->ui.get() == panel.get()) platformManager->TutupUi();
}

void JendelaBerita::Berikutnya() {
    halaman = std::min(halaman + 1, jumlahHalaman() - 1);
    layout();
}

void JendelaBerita::Sebelumnya() {
    halaman = std::max(halaman - 1, 0);
    layout();
}

// Every frame while open: the news may be renewed under an open window.
void JendelaBerita::onUpdate() { layout(); }

void JendelaBerita::layout() {
    const int cols = std::clamp(kolom, 1, 8);
    const int rows = std::clamp(baris, 1, 12);
    const int perPage = cols * rows;
    const std::vector<eng::SceneObject*> list = shownEntries(parentSpawn.get());
    const int pages = std::max(1, (static_cast<int>(list.size()) + perPage - 1) / perPage);
    // The list may have shrunk since the last call: with `halaman` at 2 and one page left, this
    // brings it back to 0.
    halaman = std::clamp(halaman, 0, pages - 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int k = static_cast<int>(i);
        // With 12 per page, entry 14 is on page 14 / 12 = 1, in slot 14 % 12 = 2.
        const bool here = k / perPage == halaman;
        // Switched only on a change, since this runs every frame.
        if (list[i]->activeSelf() != here) list[i]->setActive(here);
        if (!here) continue;
        if (auto* rect = list[i]->get<eng::RectTransform>()) {
            const int slot = k % perPage;
            // Anchors and pivot share one corner, so the position is a plain offset from it. With
            // the default sizes and 3 columns, slot 4 is column 1, row 1: x = 292 + 12 = 304, y =
            // 108 + 10 = 118.
            rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
            rect->pivot = {0.0f, 0.0f};
            rect->sizeDelta = ukuranSel;
            rect->anchoredPosition = {static_cast<float>(slot % cols) * (ukuranSel.x + jarak.x),
                                      static_cast<float>(slot / cols) * (ukuranSel.y + jarak.y)};
        }
    }
    if (textHalaman) textHalaman->text = std::to_string(halaman + 1) + " / " + std::to_string(pages);
    if (buttonSebelumnya) buttonSebelumnya->interactable = halaman > 0;
    if (buttonBerikutnya) buttonBerikutnya->interactable = halaman < pages - 1;
    if (textKosong && textKosong->activeSelf() != list.empty()) textKosong->setActive(list.empty());
}

void JendelaBerita::describe(eng::Fields& f) {
    f.wired("platformManager", platformManager);
    f.value("panel", panel).runtime();
    f.value("parentSpawn", parentSpawn).runtime();
    f.value("buttonSebelumnya", buttonSebelumnya).runtime();
    f.value("buttonBerikutnya", buttonBerikutnya).runtime();
    f.value("buttonTutup", buttonTutup).runtime();
    f.value("textHalaman", textHalaman).runtime();
    f.value("textKosong", textKosong).runtime();
    f.value("kolom", kolom).range(1, 8);
    f.value("baris", baris).range(1, 12);
    f.value("ukuranSel", ukuranSel).range(16, 1000);
    f.value("jarak", jarak).range(0, 200);
    f.value("halaman", halaman).runtime();
    f.op("Buka", this, &JendelaBerita::Buka);
    f.op("Tutup", this, &JendelaBerita::Tutup);
    f.op("Berikutnya", this, &JendelaBerita::Berikutnya);
    f.op("Sebelumnya", this, &JendelaBerita::Sebelumnya);
}

}  // namespace lapak
