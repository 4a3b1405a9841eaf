/*
 * Swaps the model in the right hand by hiding whatever is shown, waiting, and then showing the
 * child of the holder whose name matches itemName. onStart fills the model list and asks for the
 * first change. Later requests go through ChangeHandItem, which stores the name, lowers the hands
 * and starts change(). changing_ holds the id of the waiting routine and is 0 when none waits, so
 * a single change is pending at a time.
 */
#include "game/player/ItemHandController.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"
#include "game/player/HandNames.h"

namespace lapak {

void ItemHandController::fillList() {
    listHandObject.items.clear();
    eng::SceneObject* holder = hand.get();
    if (!holder) {
        eng::devlog().warn("ItemHandController: no hand holder; no hand model is ever shown");
        return;
    }
    const auto& children = holder->children();
    if (children.size() > kMaxHandModels)
        eng::devlog().warn("ItemHandController: the hand holder has " + std::to_string(children.size()) +
                           " children; only the first " + std::to_string(kMaxHandModels) + " are hand models");
    for (std::size_t i = 0; i < children.size() && i < kMaxHandModels; ++i) listHandObject.items.emplace_back(children[i]);
}

void ItemHandController::onStart() {
    SetAnimation(true);
    fillList();
    // Nothing in hand yet: the empty hand comes up, unless a change has been asked for.
    if (changing_ == 0) ChangeHandItem(itemName.empty() ? std::string(kEmptyHand) : itemName);
}

// True lowers the hands and false raises them; without an animator the call does nothing.
void ItemHandController::SetAnimation(bool value) {
    if (eng::Animator* a = animatorHand.get()) a->setBool(kAnimHide, value);
}

eng::SceneObject* ItemHandController::findModel(const std::string& nama) const {
    for (const auto& model : listHandObject.items)
        if (model && eng::equalsIgnoreCase(model->name, nama)) return model.get();
    return nullptr;
}

eng::SceneObject* ItemHandController::shownModel() const {
    for (const auto& model : listHandObject.items)
        if (model && model->activeSelf()) return model.get();
    return nullptr;
}

void ItemHandController::ChangeHandItem(const std::string& nama) {
    itemName = nama;
    SetAnimation(true);
    // A newer change takes over from one still waiting: the hands come up once, with it.
    if (changing_ != 0) stopRoutine(changing_);
    changing_ = startRoutine(change());
}

eng::Routine ItemHandController::change() {
    for (const auto& model : listHandObject.items)
        if (model && model->activeSelf()) model->setActive(false);
    co_await eng::wait(kChangeSeconds);
    // Cleared as soon as the wait is over, so a later ChangeHandItem does not try to stop a
    // routine that has nothing left to wait for.
    changing_ = 0;
    eng::SceneObject* model = findModel(itemName);
    if (!model) {
        eng::devlog().warn("ItemHandController: no hand model is named '" + itemName + "'; the hands stay down");
        co_return;
    }
    SetAnimation(false);
    model->setActive(true);
}

void ItemHandController::describe(eng::Fields& f) {
    f.wired("hand", hand);
    f.wired("animatorHand", animatorHand);
    f.value("itemName", itemName).runtime();
    f.value("listHandObject", listHandObject).runtime();
    f.prop<std::string>("shown", [this] {
        const eng::SceneObject* m = shownModel();
        return m ? m->name : std::string();
    });
    f.op("ChangeHandItem", this, &ItemHandController::ChangeHandItem);
    f.op("SetAnimation", this, &ItemHandController::SetAnimation);
}

}  // namespace lapak
