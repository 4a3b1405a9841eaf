/*
 * Lets the player browse, apply and draw wallpapers. `selected` is the one being previewed, while
 * selectWallpaper in the state record is the one in use; Next and Previous move only the first,
 * and UseWallpaper copies it to the second and updates the pictures on display. Gacha takes the
 * price and marks a randomly drawn wallpaper as unlocked, but neither previews nor applies it. The
 * record's list of unlocked flags is grown to match the picture list at the start and again before
 * a win is written.
 */
#include "game/apps/WallpaperApp.h"

#include <algorithm>

#include "engine/Inspect.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace lapak {

namespace {
// Shorter than the draw lock, so the prize is fully uncovered for about a second before another
// draw can cover it.
constexpr float kUncoverSeconds = 2.0f;
constexpr float kDrawLockSeconds = 3.0f;
}  // namespace

void WallpaperApp::onStart() {
    // A save from before more wallpapers were added has a shorter list: the new ones start locked.
    if (gameVariable && static_cast<int>(gameVariable->wallpaper.size()) < count())
        gameVariable->wallpaper.resize(static_cast<std::size_t>(count()), false);
    if (buttonNext) buttonNext->onClick.add(*this, [this] { Next(); });
    if (buttonPrevious) buttonPrevious->onClick.add(*this, [this] { Previous(); });
    if (buttonUse) buttonUse->onClick.add(*this, [this] { UseWallpaper(); });
    if (buttonGacha) buttonGacha->onClick.add(*this, [this] { Gacha(); });
    LoadWallpaper();
}

// Takes any index: one outside the list, or a missing record, counts as locked.
bool WallpaperApp::unlocked(int i) const {
    if (!gameVariable || i < 0 || i >= static_cast<int>(gameVariable->wallpaper.size())) return false;
    return gameVariable->wallpaper[static_cast<std::size_t>(i)];
}

// A stored index that does not fit falls back to 0: with five wallpapers, a saved 7 gives 0. An
// empty list gives 0 as well, so count() must be checked before indexing with it.
int WallpaperApp::applied() const {
    const int i = gameVariable ? gameVariable->selectWallpaper : 0;
    return i >= 0 && i < count() ? i : 0;
}

// Changes the wallpaper on display, not the app's preview, which LoadWallpaper and GantiPreview
// set themselves.
void WallpaperApp::show(int i) {
    if (i < 0 || i >= count()) return;
    const std::string& name = spriteWallpaper[static_cast<std::size_t>(i)];
    if (imageTabletWallpaper) imageTabletWallpaper->sprite = name;
    if (spriteRenderer && !spriteRenderer->materials.empty() && spriteRenderer->materials[0])
        spriteRenderer->materials[0]->texture = name;
}

void WallpaperApp::LoadWallpaper() {
    // Drops any browsing and goes back to the wallpaper in use, hence the fixed "Used" and the
    // dead key below.
    selected = applied();
    show(selected);
    if (imageAppWallpaper && count() > 0) imageAppWallpaper->sprite = spriteWallpaper[static_cast<std::size_t>(selected)];
    if (textButton) textButton->text = "Used";
    if (buttonUse) buttonUse->interactable = false;
}

void WallpaperApp::GantiPreview() {
    if (count() == 0) return;
    // Keeps the index valid whatever `selected` held: with four wallpapers, 9 becomes 3.
    selected = std::clamp(selected, 0, count() - 1);
    if (imageAppWallpaper) imageAppWallpaper->sprite = spriteWallpaper[static_cast<std::size_t>(selected)];
    // Being in use is tested before being owned, so a wallpaper that applied() fell back to reads
    // "Used" even if its flag is not set. The use key is live only for one that is owned and not
    // in use, and the draw button shows only for a locked one.
    const bool isApplied = selected == applied();
    const bool owned = unlocked(selected);
    if (textButton) textButton->text = isApplied ? "Used" : owned ? "Use" : "Locked";
    if (buttonUse) buttonUse->interactable = !isApplied && owned;
    if (btnGacha) btnGacha->setActive(!isApplied && !owned);
}

void WallpaperApp::Next() {
    if (count() == 0) return;
    // Wraps round: with four wallpapers, 3 is followed by 0.
    selected = selected + 1 >= count() ? 0 : selected + 1;
    GantiPreview();
}

void WallpaperApp::Previous() {
    if (count() == 0) return;
    // Wraps the other way, from 0 to 3 with four wallpapers.
    selected = selected - 1 < 0 ? count() - 1 : selected - 1;
    GantiPreview();
}

void WallpaperApp::UseWallpaper() {
    if (!gameVariable || !unlocked(selected)) return;  // the key is dead then; a script may still call
    // Stored before GantiPreview runs, which compares `selected` with the record to turn the key
    // to "Used".
    gameVariable->selectWallpaper = selected;
    show(selected);
    GantiPreview();
}

void WallpaperApp::Gacha() {
    if (!gameVariable) return;
    if (buttonGacha && !buttonGacha->interactable) return;  // within the lock, also from a script
    // Written as a negated >= so that a NaN balance, which compares false, is refused too.
    if (!(gameVariable->uangPemain >= harga)) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("uang kurang");
        return;
    }
    // Comes before the charge, so a draw that cannot be made costs nothing.
    if (count() < 2) return;  // nothing but the free one to draw
    if (uang) uang->KurangiUang(harga);
    if (imageBlock) {
        // A tween still running on the cover would go on lowering the fill that the next line sets
        // to full.
        scene().tweens().killTarget(imageBlock.get(), false);
        imageBlock->setFill(1.0f);
    }
    // Wallpaper 0 is everyone's from the start and never drawn.
    const int won = scene().random().range(1, count());
    // Set while the cover is full; the uncovering starts further down.
    if (imageGacha) imageGacha->sprite = spriteWallpaper[static_cast<std::size_t>(won)];
    if (static_cast<int>(gameVariable->wallpaper.size()) < count())
        gameVariable->wallpaper.resize(static_cast<std::size_t>(count()), false);
    // The draw does not look at what is already owned: a repeat costs the same and leaves the flag
    // as it was.
    gameVariable->wallpaper[static_cast<std::size_t>(won)] = true;
    if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("uang cukup");
    if (imageBlock) scene().tweens().fill(*imageBlock, 0.0f, kUncoverSeconds);
    if (buttonGacha) buttonGacha->interactable = false;
    startRoutine(unlockDrawAfter(kDrawLockSeconds));
}

// Ends the lock that Gacha sets. Gacha refuses to run while the key is dead, so without this there
// would be no second draw.
eng::Routine WallpaperApp::unlockDrawAfter(float seconds) {
    co_await eng::wait(seconds);
    if (buttonGacha) buttonGacha->interactable = true;
}

void WallpaperApp::describe(eng::Fields& f) {
    f.value("btnGacha", btnGacha);
    f.wired("gameVariable", gameVariable);
    f.value("imageAppWallpaper", imageAppWallpaper);
    f.value("spriteRenderer", spriteRenderer);
    f.value("imageTabletWallpaper", imageTabletWallpaper);
    f.value("buttonUse", buttonUse);
    f.value("textButton", textButton);
    f.value("buttonNext", buttonNext);
    f.value("buttonPrevious", buttonPrevious);
    f.value("spriteWallpaper", spriteWallpaper).runtime();
    f.value("buttonGacha", buttonGacha);
    f.value("imageGacha", imageGacha);
    f.value("imageBlock", imageBlock);
    f.wired("uang", uang);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.value("selected", selected).runtime();
    f.value("harga", harga).range(0, 1000000);
    f.op("LoadWallpaper", this, &WallpaperApp::LoadWallpaper);
    f.op("Gacha", this, &WallpaperApp::Gacha);
    f.op("UseWallpaper", this, &WallpaperApp::UseWallpaper);
    f.op("GantiPreview", this, &WallpaperApp::GantiPreview);
    f.op("Previous", this, &WallpaperApp::Previous);
    f.op("Next", this, &WallpaperApp::Next);
}

}  // namespace lapak
