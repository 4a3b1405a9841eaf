/*
 * Setup() opens the panel, scatters the targets and sends the part icons home. The dragging is
 * done by IconDrag, which calls Betulin() when its icon comes close enough to its target.
 * Betulin() only counts calls and does not know which part landed, so it relies on an icon locking
 * itself until ResetPosisi(). The call that reaches 100 marks the item repaired and gives the
 * reward.
 */
#include "game/items/BetulinBarang.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/items/PanelHadiah.h"

namespace lapak {

BetulinBarang* BetulinBarang::Instance = nullptr;

void BetulinBarang::onCreate() { eng::claimSingle(Instance, this); }
void BetulinBarang::onDestroy() { eng::releaseSingle(Instance, this); }

void BetulinBarang::onStart() {
    if (textProgress) templateText = textProgress->text;
    // Only a warning, and the panel still opens. The count matters because `progress` grows by 20
    // per part: four parts would stop at 80, short of the 100 that ends the repair.
    if (listIcon.size() != kJumlahPart || listRectImage.size() != kJumlahPart)
        eng::devlog().warn("BetulinBarang: " + std::to_string(listIcon.size()) + " parts and " +
                           std::to_string(listRectImage.size()) + " targets; five of each make a repair");
}

void BetulinBarang::Setup(ItemPrefab& item) {
    // Interact pressed again on the item the open panel works on: the work goes on.
    if (itemPrefab.get() == &item && panelBetulinBarang && platformManager && platformManager->ui.get() == panelBetulinBarang.get()) return;
    itemPrefab = &item;
    // An unfinished repair is not kept: reopening starts from 0, with all parts back home and new
    // target places.
    progress = 0;
    if (reward) reward->setActive(false);
    if (textProgress) textProgress->text = hadiah::progressText(templateText, 0);
    if (platformManager) platformManager->BukaUi(panelBetulinBarang.get());
    hadiah::showPicture(imageBarang.get(), &item, akhiranGambar, "BetulinBarang");
    auto& rnd = scene().random();
    for (auto& r : listRectImage.items) {
        // Both numbers are drawn before the null check, so an unset target does not shift the
        // random sequence for those after it.
        const int x = rnd.range(-kBatasX, kBatasX);
        const int y = rnd.range(-kBatasY, kBatasY);
        if (eng::RectTransform* rt = r.get()) rt->anchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
    }
    // Needed for more than the position: a part that landed last time has locked itself, and this
    // unlocks it and stops a snap still running.
    for (auto& icon : listIcon.items)
        if (IconDrag* d = icon.get()) d->ResetPosisi();
}

// Called by IconDrag::OnDrag() once per landed part. Five calls make 5 * 20 = 100, and from then
// on the guard keeps the reward from being given twice until Setup() clears `progress`.
void BetulinBarang::Betulin() {
    // A part dropped after the work is done counts for nothing.
    if (progress >= 100) return;
    progress += kPersenPart;
    if (textProgress) textProgress->text = hadiah::progressText(templateText, progress);
    if (progress < 100) return;
    ItemPrefab* item = itemPrefab.get();
    // The item may be gone by now, hence the test. It is marked before the card is hidden, so the
    // card returns with the new state.
    if (item) item->SudahDibenerin();
    // A rarity value of 3 gives 4.
    exp = hadiah::rarityValue(item) + 1;
    // The item's card comes back with the new condition.
    if (KeteranganItem* card = keteranganItem.get()) card->Hide();
    hadiah::give(scene(), {reward.get(), fillReward.get(), textExp.get(), levelPemain.get(), audioManager.get()}, exp);
    if (TutorialStep* step = tutorial6.get()) step->Complete();
}

// Restores the label only; `progress` and the parts wait for the next Setup().
void BetulinBarang::ResetProgress() {
    if (textProgress) textProgress->text = templateText;
}

void BetulinBarang::describe(eng::Fields& f) {
    f.value("tutorial6", tutorial6);
    f.wired("audioManager", audioManager);
    f.wired("platformManager", platformManager);
    f.value("panelBetulinBarang", panelBetulinBarang);
    f.value("imageBarang", imageBarang);
    f.value("rectTransformParent", rectTransformParent);
    f.value("listRectImage", listRectImage);
    f.value("listIcon", listIcon);
    f.value("textProgress", textProgress);
    f.value("textExp", textExp);
    f.value("reward", reward);
    f.value("fillReward", fillReward);
    f.value("exp", exp).runtime();
    f.value("itemPrefab", itemPrefab);
    f.value("progress", progress).runtime();
    f.value("templateText", templateText).runtime();
    f.wired("levelPemain", levelPemain);
    f.value("akhiranGambar", akhiranGambar);
    f.value("keteranganItem", keteranganItem);
    // A script names the item by text; if hadiah::itemAt() finds none, its reason is passed on in
    // the error.
    f.op("Setup", "s", [this](const eng::Args& a) {
        std::string why;
        ItemPrefab* item = hadiah::itemAt(scene(), a.text(0), why);
        if (!item) throw eng::ArgError("Setup: " + why);
        Setup(*item);
        return std::string();
    });
    f.op("Betulin", this, &BetulinBarang::Betulin);
    f.op("ResetProgress", this, &BetulinBarang::ResetProgress);
}

}  // namespace lapak
