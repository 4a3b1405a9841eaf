/*
 * Setup() opens the panel for one item and scatters stains, each a button that leads to
 * HapusNoda(). A tap takes its stain off listButton and raises `progress`; the tap that reaches
 * 100 marks the item clean, works out the experience and hands the reward to hadiah::give().
 * Membership in listButton decides whether a tap counts, so removed or cleared stains cannot count
 * again.
 */
#include "game/items/BersihinBarang.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/items/PanelHadiah.h"

namespace lapak {

BersihinBarang* BersihinBarang::Instance = nullptr;

void BersihinBarang::onCreate() { eng::claimSingle(Instance, this); }
void BersihinBarang::onDestroy() { eng::releaseSingle(Instance, this); }

void BersihinBarang::onStart() {
    // Must be read before the first Setup() writes over the label: the progress texts are built
    // from it and ResetProgress() puts it back.
    if (textProgress) templateText = textProgress->text;
    if (sprites.empty()) eng::devlog().warn("BersihinBarang: no stain pictures; the stains show as plain patches");
}

void BersihinBarang::Setup(ItemPrefab& item) {
    // Interact pressed again on the item the open panel works on: the work goes on.
    if (itemPrefab.get() == &item && panelBersihinBarang && platformManager && platformManager->ui.get() == panelBersihinBarang.get()) return;
    itemPrefab = &item;
    hadiah::showPicture(imageItem.get(), &item, akhiranGambar, "BersihinBarang");
    // Work is not kept between openings: an item left at 70 % starts again from 0 with ten new
    // stains.
    progress = 0;
    if (reward) reward->setActive(false);
    // Stains left by a close that skipped ResetProgress (another panel opened over this one)
    // must not come back with the fresh ones.
    clearStains();
    if (textProgress) textProgress->text = hadiah::progressText(templateText, 0);
    if (platformManager) platformManager->BukaUi(panelBersihinBarang.get());
    // kJumlahNoda times kPersenNoda is 10 * 10 = 100, so the last stain finishes the work. Change
    // the two together.
    for (int i = 0; i < kJumlahNoda; ++i) addStain();
}

void BersihinBarang::addStain() {
    eng::SceneObject* parent = rectTransformParent ? &rectTransformParent->object() : nullptr;
    eng::SceneObject* noda = scene().instantiate(prefabNoda, parent);
    if (!noda) return;  // the scene has logged the missing template
    // Listed before the button check below, so that even a stain that cannot be tapped is removed
    // by clearStains().
    listButton.push_back(noda);
    auto& rnd = scene().random();
    if (auto* img = noda->get<eng::Image>(); img && !sprites.empty())
        img->sprite = sprites[static_cast<std::size_t>(rnd.range(0, static_cast<int>(sprites.size())))];
    const int x = rnd.range(-kBatasX, kBatasX);
    const int y = rnd.range(-kBatasY, kBatasY);
    if (auto* rt = noda->get<eng::RectTransform>()) rt->anchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
    eng::Button* button = noda->get<eng::Button>();
    if (!button) {
        eng::devlog().warn("BersihinBarang: the stain template '" + prefabNoda.id + "' has no button; it cannot be tapped off");
        return;
    }
    // The handler keeps a checked reference instead of the raw pointer, so a tap after the stain
    // is destroyed finds null and does nothing.
    eng::Ref<eng::SceneObject> self = noda;
    button->onClick.add(*this, [this, self] {
        if (eng::SceneObject* o = self.get()) HapusNoda(*o);
    });
}

void BersihinBarang::HapusNoda(eng::SceneObject& noda) {
    auto& items = listButton.items;
    const auto it = std::find_if(items.begin(), items.end(), [&](const eng::Ref<eng::SceneObject>& r) { return r.get() == &noda; });
    if (it == items.end()) return;  // not one of this opening's stains: counted already
    // Erased before anything else happens, so a second tap in the same frame fails the search
    // above.
    items.erase(it);
    // Gone from under the finger at once; destroyed at the end of the frame.
    noda.setActive(false);
    scene().destroy(noda);
    // The tenth tap makes 90 + 10 = 100 and passes the check below. As `progress` returns to 0
    // only in Setup(), the reward comes once per opening.
    progress += kPersenNoda;
    if (textProgress) textProgress->text = hadiah::progressText(templateText, progress);
    if (progress < 100) return;
    ItemPrefab* item = itemPrefab.get();
    // The item may have gone while the panel was open. It is marked before the card is hidden, so
    // the card returns with the new state.
    if (item) item->SudahDibersihin();
    // One more than a repair pays: a rarity value of 3 gives 5 here and 4 in BetulinBarang.
    exp = hadiah::rarityValue(item) + 2;
    // The item's card comes back with the new condition.
    if (KeteranganItem* card = keteranganItem.get()) card->Hide();
    hadiah::give(scene(), {reward.get(), fillReward.get(), textExp.get(), levelPemain.get(), audioManager.get()}, exp);
    if (TutorialStep* step = tutorial5.get()) step->Complete();
}

void BersihinBarang::clearStains() {
    for (auto& r : listButton.items)
        if (eng::SceneObject* o = r.get(); o && !o->destroyPending()) {
            // Destruction waits for the end of the frame; switched off now, the old stains do not
            // show among the ones Setup() adds next.
            o->setActive(false);
            scene().destroy(*o);
        }
    // Once the list is empty, a late tap on an old stain is ignored by HapusNoda().
    listButton.clear();
}

// Leaves `progress` and itemPrefab as they are; the next Setup() replaces them.
void BersihinBarang::ResetProgress() {
    if (textProgress) textProgress->text = templateText;
    clearStains();
}

void BersihinBarang::describe(eng::Fields& f) {
    f.value("tutorial5", tutorial5);
    f.wired("audioManager", audioManager);
    f.wired("platformManager", platformManager);
    f.value("panelBersihinBarang", panelBersihinBarang);
    f.value("rectTransformParent", rectTransformParent);
    f.value("itemImageRect", itemImageRect);
    f.value("imageItem", imageItem);
    f.value("prefabNoda", prefabNoda);
    f.value("textProgress", textProgress);
    f.value("textExp", textExp);
    f.value("sprites", sprites);
    f.value("reward", reward);
    f.value("fillReward", fillReward);
    f.value("exp", exp).runtime();
    f.value("itemPrefab", itemPrefab);
    f.value("listButton", listButton);
    f.value("progress", progress).runtime();
    f.value("templateText", templateText).runtime();
    f.wired("levelPemain", levelPemain);
    f.value("akhiranGambar", akhiranGambar);
    f.value("keteranganItem", keteranganItem);
    // Lets a script open the panel: hadiah::itemAt() turns the text into an item, and when it
    // finds none its reason goes into the error.
    f.op("Setup", "s", [this](const eng::Args& a) {
        std::string why;
        ItemPrefab* item = hadiah::itemAt(scene(), a.text(0), why);
        if (!item) throw eng::ArgError("Setup: " + why);
        Setup(*item);
        return std::string();
    });
    f.op("ResetProgress", this, &BersihinBarang::ResetProgress);
}

}  // namespace lapak
