/*
 * Handles the choice of left-hand tool and the panel it is made in. The choice lives in the state
 * record as a list of flags with exactly one set; onStart repairs a list that breaks this rule,
 * and SetTool rewrites the whole list to keep it. From there the index flows to showModels for the
 * hand and showIcon for the interact button. OpenTools and CloseTools go through PlatformManager,
 * whose current panel decides whether this one counts as open.
 */
#include "game/player/PickupTools.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/RectTransform.h"

namespace lapak {

PickupTools* PickupTools::Instance = nullptr;

void PickupTools::onCreate() { eng::claimSingle(Instance, this); }
void PickupTools::onDestroy() { eng::releaseSingle(Instance, this); }

// The buttons are wired before the state record is checked, so they are connected even when there
// is none.
void PickupTools::onStart() {
    // Wire the buttons here so a scene built without them still runs.
    if (eng::Button* b = buttonClose.get()) b->onClick.add(*this, [this] { PickupNothing(); });
    if (eng::Button* b = buttonSponge.get()) b->onClick.add(*this, [this] { PickupSponge(); });
    if (eng::Button* b = buttonObeng.get()) b->onClick.add(*this, [this] { PickupObeng(); });
    GameVariable* gv = gameVariable.get();
    if (!gv) return;
    // A save of another length or with other than one flag set: the left hand is empty.
    const auto set = std::count(gv->tool.begin(), gv->tool.end(), true);
    // Two flags set, or none, fails this test just as a wrong length does. The list is then
    // rebuilt at full length, which makes the later index by kToolKosong valid.
    if (gv->tool.size() != kToolCount || set != 1) {
        eng::devlog().warn("PickupTools: the left-hand choice has " + std::to_string(gv->tool.size()) + " places and " +
                           std::to_string(set) + " set; the left hand starts empty");
        gv->tool.assign(kToolCount, false);
        gv->tool[kToolKosong] = true;
    }
    if (gv->listTools.size() < kToolCount)
        eng::devlog().warn("PickupTools: " + std::to_string(gv->listTools.size()) +
                           " left-hand models for four choices; the missing ones show nothing");
    // A loaded choice shows its model and icon at once, not only after the next pick.
    const int index = chosen();
    showModels(index);
    // For the empty hand the button keeps the icon it already has.
    if (index != kToolKosong) showIcon(index);
}

// Gives the index of the first flag set, and the empty hand when there is no state record or no
// flag.
int PickupTools::chosen() const {
    const GameVariable* gv = gameVariable.get();
    if (!gv) return kToolKosong;
    for (std::size_t i = 0; i < gv->tool.size(); ++i)
        if (gv->tool[i]) return static_cast<int>(i);
    return kToolKosong;
}

// Empty text means there is no tool icon to show, either because the hand is empty or because the
// sprite list is too short for the choice.
std::string PickupTools::chosenSprite() const {
    const int i = chosen();
    if (i == kToolKosong || i >= static_cast<int>(spritesTool.size())) return {};
    return spritesTool[static_cast<std::size_t>(i)];
}

// Compares the manager's current panel with this one, so another open panel does not count. A
// missing panel or manager reads as closed.
bool PickupTools::open() const {
    const eng::SceneObject* panel = chooseTool.get();
    return panel && platformManager && platformManager->ui.get() == panel;
}

void PickupTools::onUpdate() {
    const auto& in = scene().input();
    if (!in.keyDown("T") && !in.buttonDown("Tools")) return;
    OpenTools();
}

// Works as a toggle: the same key that opens the panel closes it again.
void PickupTools::OpenTools() {
    if (open()) {
        CloseTools();
        return;
    }
    PlatformManager* pm = platformManager.get();
    eng::SceneObject* panel = chooseTool.get();
    if (!pm || !panel) return;
    // Not over another panel, nor while an auction holds the player: closing it would free them.
    if (pm->ui || (gameVariable && !gameVariable->canMove)) return;
    pm->BukaUi(panel);
    // The marks are refreshed at each opening, so a choice made by a load or by SetTool is shown
    // correctly.
    const int now = chosen();
    for (std::size_t i = 0; i < tandaTool.size(); ++i)
        if (eng::SceneObject* mark = tandaTool[i]) mark->setActive(static_cast<int>(i) == now);
    if (auto* rt = panel->get<eng::RectTransform>()) {
        // A slide still running from an earlier opening is stopped first, or two tweens would move
        // the same panel at once.
        scene().tweens().killTarget(rt);
        rt->anchoredPosition.y = posX1;
        const float from = posX1, to = posX2;
        // The tween holds a checked reference and not the raw pointer, since the panel may be
        // destroyed before the slide ends.
        eng::Ref<eng::RectTransform> slide = rt;
        scene().tweens().value(rt, rt->life(), from, to, kSlideSeconds, [slide](float y) {
            if (eng::RectTransform* r = slide.get()) r->anchoredPosition.y = y;
        }).ease(eng::Ease::OutQuad);
    }
}

void PickupTools::PickupNothing() { pick(kToolKosong); }
void PickupTools::PickupSponge() { pick(kToolSponge); }
void PickupTools::PickupObeng() { pick(kToolObeng); }

// SetTool alone does not touch the icon, so the button choices come through here to change both.
void PickupTools::pick(int index) {
    SetTool(index);
    showIcon(index);
}

void PickupTools::SetTool(int index) {
    GameVariable* gv = gameVariable.get();
    if (!gv) return;
    // Checked before any flag is cleared, so a bad index leaves the present choice and the panel
    // as they were.
    if (index < 0 || index >= static_cast<int>(gv->tool.size())) {
        eng::devlog().warn("PickupTools: no left-hand tool " + std::to_string(index));
        return;
    }
    // One pass sets the chosen flag and clears the rest: index 2 of four gives false, false, true,
    // false.
    for (std::size_t i = 0; i < gv->tool.size(); ++i) gv->tool[i] = static_cast<int>(i) == index;
    showModels(index);
    CloseTools();
}

// Hides every model except the one at `index`. An index beyond the list hides them all, and empty
// places are skipped.
void PickupTools::showModels(int index) {
    const GameVariable* gv = gameVariable.get();
    if (!gv) return;
    for (std::size_t i = 0; i < gv->listTools.size(); ++i)
        if (eng::SceneObject* model = gv->listTools[i]) model->setActive(static_cast<int>(i) == index);
}

void PickupTools::showIcon(int index) {
    if (index < 0 || index >= static_cast<int>(spritesTool.size())) return;
    if (eng::Image* icon = imageInteract.get()) icon->sprite = spritesTool[static_cast<std::size_t>(index)];
}

void PickupTools::CloseTools() {
    // The check keeps a SetTool call made while another panel is up from closing that panel.
    // open() is true only with a manager present, so the pointer can be used here.
    if (open()) platformManager->TutupUi();
}

void PickupTools::describe(eng::Fields& f) {
    f.wired("gameVariable", gameVariable);
    f.value("chooseTool", chooseTool);
    f.wired("platformManager", platformManager);
    f.value("imageInteract", imageInteract);
    f.value("spritesTool", spritesTool);
    f.value("buttonClose", buttonClose);
    f.value("buttonSponge", buttonSponge);
    f.value("buttonObeng", buttonObeng);
    f.value("tandaTool", tandaTool);
    f.value("posX1", posX1).range(-2000.0, 2000.0);
    f.value("posX2", posX2).range(-2000.0, 2000.0);
    f.op("PickupNothing", this, &PickupTools::PickupNothing);
    f.op("PickupSponge", this, &PickupTools::PickupSponge);
    f.op("PickupObeng", this, &PickupTools::PickupObeng);
    f.op("SetTool", this, &PickupTools::SetTool);
    f.op("CloseTools", this, &PickupTools::CloseTools);
    f.op("OpenTools", this, &PickupTools::OpenTools);
}

}  // namespace lapak
