/*
 * Pays a one-time gift for each of three links and hides the offers already taken. A click goes to
 * Klaim, which opens the link, locks the button and starts payAfter; half a second later that adds
 * the money, sets the offer's flag in the state record and calls LoadData to refresh the rows. An
 * offer with no flag in the record counts as unclaimed.
 */
#include "game/apps/UangGratis.h"

#include "engine/Inspect.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Routine.h"

namespace lapak {

namespace {
constexpr float kPayDelaySeconds = 0.5f;
}  // namespace

void UangGratis::onStart() {
    LoadData();
    for (int i = 0; i < kJumlahTawaran; ++i)
        if (eng::Button* b = button(i)) b->onClick.add(*this, [this, i] { Klaim(i); });
}

eng::Button* UangGratis::button(int i) const {
    switch (i) {
        case 0: return buttonYoutube.get();
        case 1: return buttonTiktok.get();
        case 2: return buttonIg.get();
        default: return nullptr;
    }
}

// Any index but 0 and 1 gives linkIg, so the range has to be checked first, as Klaim does.
const std::string& UangGratis::link(int i) const { return i == 0 ? linkYoutube : i == 1 ? linkTiktok : linkIg; }

bool UangGratis::claimed(int i) const {
    return gameVariable && i >= 0 && i < static_cast<int>(gameVariable->uangGratis.size()) &&
           gameVariable->uangGratis[static_cast<std::size_t>(i)];
}

void UangGratis::LoadData() {
    // Stays true only if each offer is claimed: with two of three taken, the last row and the
    // app's icon both stay.
    bool all = true;
    for (int i = 0; i < kJumlahTawaran; ++i) {
        const bool done = claimed(i);
        all = all && done;
        if (i < static_cast<int>(panel.size()))
            if (eng::SceneObject* row = panel[static_cast<std::size_t>(i)]) row->setActive(!done);
    }
    if (buttonUangGratis) buttonUangGratis->setActive(!all);
}

void UangGratis::Klaim(int i) {
    if (i < 0 || i >= kJumlahTawaran || claimed(i)) return;
    eng::Button* b = button(i);
    if (b && !b->interactable) return;  // already on its way
    // The gift does not depend on the page opening: a refused or failed link is only logged.
    if (!eng::links().open(link(i))) eng::devlog().warn("UangGratis: offer " + std::to_string(i) + " link was not opened");
    // The claimed flag is set only after the delay, so until then this lock is what keeps a second
    // click from paying twice.
    if (b) b->interactable = false;
    startRoutine(payAfter(i, kPayDelaySeconds));
}

eng::Routine UangGratis::payAfter(int i, float seconds) {
    co_await eng::wait(seconds);
    if (TutorialStep* step = tutorial14.get()) step->Complete();
    if (uang) uang->TambahUang(static_cast<float>(hadiah));
    if (gameVariable) {
        // A shorter list is grown before the write, which would otherwise land past its end; flags
        // already set are kept.
        if (static_cast<int>(gameVariable->uangGratis.size()) < kJumlahTawaran)
            gameVariable->uangGratis.resize(kJumlahTawaran, false);
        gameVariable->uangGratis[static_cast<std::size_t>(i)] = true;
    }
    LoadData();
}

void UangGratis::describe(eng::Fields& f) {
    f.value("tutorial14", tutorial14);
    f.wired("gameVariable", gameVariable);
    f.wired("uang", uang);
    f.value("buttonUangGratis", buttonUangGratis);
    f.value("buttonYoutube", buttonYoutube);
    f.value("buttonTiktok", buttonTiktok);
    f.value("buttonIg", buttonIg);
    f.value("panel", panel);
    f.value("hadiah", hadiah).range(0, 1000000);
    f.value("linkYoutube", linkYoutube);
    f.value("linkTiktok", linkTiktok);
    f.value("linkIg", linkIg);
    f.op("LoadData", this, &UangGratis::LoadData);
    f.op("Klaim", this, &UangGratis::Klaim);
}

}  // namespace lapak
