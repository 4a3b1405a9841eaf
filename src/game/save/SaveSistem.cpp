/*
 * Runs the save's life cycle around a store that may be absent. onCreate loads and keeps the
 * outcome, the serial and a message; onStart shows that message and starts the countdown; onUpdate
 * and the manual routine then both write through SaveAll. The countdown in currentTime is shared,
 * so either way of saving starts a new interval.
 */
#include "game/save/SaveSistem.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/save/SaveKit.h"

namespace lapak {

const char* loadOutcomeName(eng::save::LoadOutcome o) {
    using eng::save::LoadOutcome;
    switch (o) {
        case LoadOutcome::NewGame: return "new";
        case LoadOutcome::Loaded: return "loaded";
        case LoadOutcome::LoadedBackup: return "backup";
        case LoadOutcome::BothDamaged: return "damaged";
        case LoadOutcome::TooNew: return "newer";
    }
    // Reached only by a value outside the enumerators. Without a default case, a compiler can warn
    // when a new outcome has no name here.
    return "?";
}

void SaveSistem::onCreate() { loadAll(); }

void SaveSistem::loadAll() {
    if (!store_) return;
    using eng::save::LoadOutcome;
    eng::save::Loader loader(scene());
    // The loader works in two steps: prepare is handed to the store as the check on a payload, and
    // commit follows below only for the two outcomes that yielded a usable save.
    const auto loaded = store_->load([&](const std::string& payload, std::string& why) { return loader.prepare(payload, why); });
    outcome_ = loaded.outcome;
    if (!loaded.detail.empty()) eng::devlog().warn("save: " + loaded.detail);
    switch (outcome_) {
        case LoadOutcome::Loaded:
        case LoadOutcome::LoadedBackup: {
            loader.commit();
            const auto s = loader.meta().find("serial");
            // A missing or non-integer serial leaves serial_ at 0, so the next save is numbered 1.
            if (s != loader.meta().end() && s->is_number_integer()) serial_ = s->get<long long>();
            if (outcome_ == LoadOutcome::LoadedBackup) pesanLoad_ = kPesanBackup;
            break;
        }
        case LoadOutcome::BothDamaged: pesanLoad_ = kPesanRusak; break;
        case LoadOutcome::TooNew: pesanLoad_ = kPesanTerlaluBaru; break;
        case LoadOutcome::NewGame: break;
    }
}

void SaveSistem::onStart() {
    if (gameVariable) currentTime = gameVariable->waktuSave;
    // loadAll ran in onCreate and only stored its message; it is sent here and then cleared, so it
    // is said once.
    if (!pesanLoad_.empty() && pemberitahuanSistem) pemberitahuanSistem->SendNotif(pesanLoad_);
    pesanLoad_.clear();
}

void SaveSistem::onUpdate() {
    // The save comes in the frame the countdown runs out (a sum of 3600 frame times is not
    // exactly 60 in floats, hence the small margin), so it is never a frame late.
    if (currentTime > 0.0f) {
        currentTime -= scene().time().deltaTime;
        if (currentTime > 1e-3f) return;
    }
    SaveAll();
    // The interval restarts whether or not the save worked, so a failing store is tried again
    // after a full interval and not on each frame.
    currentTime = gameVariable ? gameVariable->waktuSave : 60.0f;
}

bool SaveSistem::SaveAll() {
    if (!store_) return false;
    eng::save::Json meta = eng::save::Json::object();
    // The file gets the next number, but serial_ moves only after success. At 7 the file is
    // written as 8; if that fails, serial_ stays 7 and the next attempt uses 8 again.
    meta["serial"] = serial_ + 1;
    std::string why;
    if (!store_->save(eng::save::capture(scene(), meta), why)) {
        eng::devlog().warn("save: " + why);
        if (!failureTold_ && pemberitahuanSistem) pemberitahuanSistem->SendNotif(kPesanGagal);
        failureTold_ = true;
        return false;
    }
    ++serial_;
    ++written_;
    failureTold_ = false;
    return true;
}

void SaveSistem::SaveManual() { startRoutine(manualSave()); }

eng::Routine SaveSistem::manualSave() {
    if (panelSave) panelSave->setActive(true);
    if (textSave) textSave->text = kTextMenyimpan;
    if (interstitialAdController) interstitialAdController->LoadAd();
    co_await eng::wait(3.0f);
    if (textSave) textSave->text = kTextBerhasil;
    // The text is set first, as the player expects; a save that did not happen says so.
    if (!SaveAll() && store_ && textSave) textSave->text = kTextGagal;
    // Restarting the countdown keeps an automatic save from following right behind the manual one.
    currentTime = gameVariable ? gameVariable->waktuSave : 60.0f;
    co_await eng::wait(1.0f);
    if (interstitialAdController) interstitialAdController->ShowAd();
    if (panelSave) panelSave->setActive(false);
}

void SaveSistem::describe(eng::Fields& f) {
    f.wired("panelSave", panelSave);
    f.wired("textSave", textSave);
    f.wired("interstitialAdController", interstitialAdController);
    f.wired("gameVariable", gameVariable);
    f.value("currentTime", currentTime).runtime();
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.op("SaveManual", this, &SaveSistem::SaveManual);
    f.op("SaveAll", this, &SaveSistem::SaveAll);
    f.prop<std::string>("loadOutcome", [this] { return std::string(loadOutcomeName(outcome_)); });
    f.prop<int>("savesWritten", [this] { return written_; });
}

}  // namespace lapak
