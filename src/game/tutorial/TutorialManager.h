// Runs the sixteen tutorial steps: keeps which are done, sets up the lowest one still open, shows
// its short text in the banner that stands in for the clock and its long text and moving
// picture in the tutorial panel, and ticks the steps off in the check list. While a step is
// open (`belomComplete`) the world clock stands still.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/dialogue/Conversation.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/PlatformManager.h"
#include "game/tutorial/DetailTutorial.h"
#include "game/tutorial/DialogHandler.h"
#include "game/tutorial/TutorialVideo.h"

namespace lapak {

class TutorialStep;

class TutorialManager final : public eng::Component {
    ENG_COMPONENT(TutorialManager)
public:
    static constexpr int kStepCount = 16;
    static TutorialManager* Instance;

    eng::Ref<eng::SceneObject> panelWaktu;
    // Step i is done; the item set-up reads the cleaning (5) and repair (6) steps.
    std::vector<bool> progressTutorial = std::vector<bool>(kStepCount, false);
    eng::RefList<eng::Image> ceklis;
    eng::Ref<eng::Component> characterController;
    eng::Ref<eng::SceneObject> player;
    eng::Ref<eng::SceneObject> posisiPertama;
    eng::Ref<eng::SceneObject> panelTutorial;
    eng::Ref<eng::SceneObject> panelTutorialKecil;
    eng::Ref<eng::Text> textTutorialKecil;
    eng::Ref<eng::Text> textTutorialBesar;
    eng::Ref<DialogHandler> dialogHandler;
    eng::Conversation npcConversation;
    eng::Ref<PlatformManager> platformManager;
    // tutorial0 ... tutorial15, read through step(i) (a step's header needs this one).
    std::array<eng::Ref<eng::Component>, kStepCount> langkah;
    eng::RefList<eng::SceneObject> panels;
    bool dialogPertamaKali = false;
    eng::Ref<TutorialVideo> videoPlayer;
    bool belomComplete = false;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<AudioManager> audioManager;
    // The clock's labels, beside its panel on the HUD: they go and come with it.
    eng::RefList<eng::SceneObject> isiPanelWaktu;
    // The rows of the check list; the one shown in the panel is lit.
    eng::RefList<eng::Image> barisLangkah;

    static constexpr float kDelayDialog = 1.0f, kDelayPanel = 2.0f, kDelayPanelPertama = 5.0f;
    static constexpr float kTungguDialog = 0.5f;  // how often a panel held back by a conversation looks again

    // Step `step` is done; false for a number that is no step.
    bool stepDone(int step) const;
    // Marks the step done: true the first time, false when it already was or is no step.
    bool completeStep(int step);
    // The lowest step not done; -1 when all are.
    int langkahAktif() const;
    TutorialStep* step(int i) const;

    void LoadTutorial();
    void SetContentTutorial(const DetailTutorial& detail);
    void OpenTutorial();
    void CloseTutorial();
    void DialogPertamaKali();
    void EndDialogPertamaKali();
    void ButtonSelected(int index);
    void TutorialKecilPress();
    void CekAkitfTutorialKecil();
    // "lewati tutorial": every step done, the clock running, nothing set up.
    void LewatiTutorial();
    // The tutorial has been started (LoadTutorial ran): steps are set up and the clock waits.
    // Without it (a game started with the tutorial skipped) steps only tick off.
    bool berjalan() const { return berjalan_; }
    // The "Tutorial Berhasil" message and its cue.
    void kabarBerhasil();

    void onCreate() override;
    void onDestroy() override;
    void describe(eng::Fields& f) override;

private:
    void playVideo(const std::string& clip);
    void pilihBaris(int index);
    bool berjalan_ = false;  // LoadTutorial has run: the banner and the clock follow the steps
};

}  // namespace lapak
