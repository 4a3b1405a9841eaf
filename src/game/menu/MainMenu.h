// The start of every run: the studio splash, the title menu over the town, the new player's
// name, then a fade back to where the save left the player, the gameplay HUD and the tutorial.
// Three routines carry it: the intro, the name error and the game start.
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/InterfaceRef.h"
#include "engine/Life.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/script/ViewRig.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

class MainMenu final : public eng::Component {
    ENG_COMPONENT(MainMenu)
public:
    eng::Ref<TutorialManager> tutorialManager;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::SceneObject> posisiMenu;
    eng::Ref<eng::SceneObject> player;
    eng::Ref<eng::Component> characterController;
    // Turns the head with the body, so the menu looks where the viewpoint looks.
    eng::InterfaceRef<eng::ViewRig> playerView;
    eng::Ref<eng::SceneObject> panelGameplay;
    // Other play-only layers hidden with the HUD (the phone's touch controls).
    eng::RefList<eng::SceneObject> panelGameplayLain;
    eng::Ref<eng::SceneObject> panelMenu;
    eng::Ref<eng::SceneObject> textNamaToko;
    eng::Ref<eng::SceneObject> titleMenu;
    eng::Ref<eng::CanvasGroup> canvasGroupTextMulai;
    eng::Ref<eng::Button> buttonMulai;
    eng::Ref<eng::SceneObject> panelNama;
    eng::Ref<eng::TextInput> inputFieldNama;
    eng::Ref<eng::Image> imageInput;
    eng::Ref<eng::Button> buttonSimpan;
    eng::Ref<eng::Button> buttonLewatiTutorial;  // "lewati tutorial": saves the name like Simpan, tutorial skipped
    eng::Ref<eng::Button> buttonKeluar;  // desktop only: ends the program
    eng::Ref<eng::SceneObject> panelTidur;
    eng::Ref<eng::CanvasGroup> canvasGroupTidur;
    eng::Ref<eng::SceneObject> panelScreenSaver;
    eng::Ref<eng::CanvasGroup> canvasGroupSplash;
    glm::vec3 savePosisiPlayer{0.0f};
    glm::vec4 saveRotasiPlayer{0.0f, 0.0f, 0.0f, 1.0f};  // a rotation as x, y, z, w

    // Play at once (--skip-intro): no splash, menu or name; the tutorial still starts unless
    // `skipTutorial` says not to. `tutorialSelesai` (--skip-tutorial, or "lewati tutorial" on the
    // name panel) marks all its steps done instead.
    bool skipIntro = false;
    bool skipTutorial = false;
    bool tutorialSelesai = false;

    static constexpr int kPanjangNamaMaks = 11;  // in UTF-16 units, as the name is counted
    static constexpr float kSplashFade = 4.0f;

    // Where the run is: splash, menu, name entry, the fade to play, play.
    enum class Tahap { Splash, Menu, Nama, Mulai, Main };
    Tahap tahap() const { return tahap_; }

    void CekNama();
    void SimpanNama();
    void LewatiTutorial();
    void Keluar();

    void onStart() override;
    void describe(eng::Fields& f) override;

    // Length of a text in UTF-16 units (a character beyond the BMP counts two).
    static int panjangUtf16(const std::string& s);

private:
    eng::Routine Intro();
    eng::Routine NamaSalah();
    eng::Routine MulaiGame();
    void tampilkanMenu();
    void taruhPemain(const glm::vec3& pos, const glm::quat& rot);
    void masukMain();
    void mulaiTutorial();
    bool tutorialSelesaiFlag_ = false;  // the command line's, before the name panel's key

    Tahap tahap_ = Tahap::Splash;
    bool namaSalahJalan_ = false;
};

}  // namespace lapak
