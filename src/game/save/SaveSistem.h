// When the game loads and saves: the whole save loads while the scene is built, before any
// component starts; it saves on its own every `waktuSave` seconds, and on the player's request
// behind a short overlay and an ad.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/save/SaveFile.h"
#include "engine/ui/Widgets.h"
#include "game/apps/InterstitialAdController.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"

namespace lapak {

class SaveSistem final : public eng::Component {
    ENG_COMPONENT(SaveSistem)
public:
    eng::Ref<eng::SceneObject> panelSave;
    eng::Ref<eng::Text> textSave;
    eng::Ref<InterstitialAdController> interstitialAdController;
    eng::Ref<GameVariable> gameVariable;
    float currentTime = 0.0f;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;  // tells the player what loading found

    static constexpr const char* kTextMenyimpan = "sedang menyimpan progress game...";
    static constexpr const char* kTextBerhasil = "progress game berhasil disimpan...";
    static constexpr const char* kTextGagal = "progress game gagal disimpan...";
    static constexpr const char* kPesanGagal = "progress game gagal disimpan";
    static constexpr const char* kPesanBackup = "save rusak, save sebelumnya dimuat";
    static constexpr const char* kPesanRusak = "save rusak, game baru dimulai";
    static constexpr const char* kPesanTerlaluBaru = "save dari versi baru, tidak dimuat";

    // The folder the save lives in; set by the scene's builder before the scene is created.
    // Without one the game neither loads nor saves (tests that build the town).
    void setStore(std::unique_ptr<eng::save::SaveStore> store) { store_ = std::move(store); }
    eng::save::SaveStore* store() const { return store_.get(); }

    // The manual save: overlay, ad, the two texts.
    void SaveManual();
    // The kit's save-all, at once and without a word (the countdown, F7, closing the game).
    // False when nothing was written; the player hears of a failure once until a save works.
    bool SaveAll();

    eng::save::LoadOutcome loadOutcome() const { return outcome_; }
    // Saves written by this run, and the lineage's count in the file last written or loaded.
    int savesWritten() const { return written_; }
    long long serial() const { return serial_; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void describe(eng::Fields& f) override;

private:
    eng::Routine manualSave();
    void loadAll();
    std::unique_ptr<eng::save::SaveStore> store_;
    eng::save::LoadOutcome outcome_ = eng::save::LoadOutcome::NewGame;
    std::string pesanLoad_;  // said once the messages can be shown
    long long serial_ = 0;
    int written_ = 0;
    bool failureTold_ = false;
};

// The outcome as a script reads it: "new", "loaded", "backup", "damaged", "newer".
const char* loadOutcomeName(eng::save::LoadOutcome o);

}  // namespace lapak
