/*
 * Leads the player from the splash through the title menu and the name panel into play. tahap_
 * holds the stage, and the start, save and skip handlers test it, so a press out of turn does
 * nothing. Intro() stores the player's place before tampilkanMenu() moves the player to the menu's
 * viewpoint; MulaiGame() later puts the player back and hands over control. The name stage is
 * passed over when a name is already set, and skipIntro replaces the whole path with masukMain().
 */
#include "game/menu/MainMenu.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"

namespace lapak {

namespace {
const glm::vec4 kMerah{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kPutih{1.0f, 1.0f, 1.0f, 1.0f};

void tampil(eng::SceneObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// Counts UTF-16 units in UTF-8 text by looking at lead bytes, so the name limit does not depend on
// the byte length. An "é" is two bytes and counts 1, an emoji of four bytes counts 2; "A", "é" and
// that emoji together give 4. The text must be valid UTF-8.
int MainMenu::panjangUtf16(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        n += c >= 0xF0 ? 2 : 1;            // four-byte sequences are surrogate pairs
    }
    return n;
}

void MainMenu::onStart() {
    tutorialSelesaiFlag_ = tutorialSelesai;
    if (buttonKeluar) buttonKeluar->onClick.add(*this, [this] { Keluar(); });
    // On this path the player is never moved and the menu buttons stay unbound, so the saved place
    // is not needed.
    if (skipIntro) {
        masukMain();
        return;
    }
    // The tutorial starts only once play begins, but a game with steps open holds the clock
    // from the first frame: the splash and the title menu must not run its morning away.
    if (tutorialManager && !skipTutorial) tutorialManager->CekAkitfTutorialKecil();
    startRoutine(Intro());
}

void MainMenu::taruhPemain(const glm::vec3& pos, const glm::quat& rot) {
    if (!player) return;
    player->transform.setPosition(pos);
    if (eng::ViewRig* view = playerView.get()) {
        // The rig keeps its own yaw and pitch: hand it the viewpoint's.
        const glm::vec3 f = rot * glm::vec3(0.0f, 0.0f, -1.0f);
        // f is the viewpoint's forward direction. Looking along (0, 0, -1) gives atan2(0, 1), a
        // yaw of 0 degrees; looking along (-1, 0, 0) gives atan2(1, 0), which is 90, so yaw grows
        // towards the left.
        const float yaw = glm::degrees(std::atan2(-f.x, -f.z));
        // Rounding can carry f.y slightly past 1, where asin returns NaN; the clamp prevents that.
        const float pitch = glm::degrees(std::asin(glm::clamp(f.y, -1.0f, 1.0f)));
        view->setView(yaw, pitch);
    } else {
        player->transform.setRotation(rot);
    }
}

// The menu comes up after 1 + 6 = 7 seconds, and the cursor is released 2 seconds after that.
eng::Routine MainMenu::Intro() {
    tahap_ = Tahap::Splash;
    eng::Input& input = scene().input();
    input.cursorLocked = true;
    input.cursorVisible = false;
    tampil(panelScreenSaver.get(), true);
    if (canvasGroupSplash) {
        canvasGroupSplash->alpha = 0.0f;
        scene().tweens().alpha(*canvasGroupSplash, 1.0f, kSplashFade).ease(eng::Ease::Linear);
    }
    // The menu stands in front of the town from the first frame, so nothing of play shows
    // through the splash as it fades in.
    if (gameVariable) gameVariable->canMove = false;
    tampil(panelGameplay.get(), false);
    for (const auto& o : panelGameplayLain.items) tampil(o.get(), false);
    co_await eng::wait(1.0f);

    // The save has put the player back by now; this is where play resumes.
    if (player) {
        // Must be read before tampilkanMenu() moves the player, or play would resume at the menu's
        // viewpoint.
        savePosisiPlayer = player->transform.position();
        const glm::quat r = player->transform.rotation();
        saveRotasiPlayer = {r.x, r.y, r.z, r.w};
    }
    co_await eng::wait(6.0f);

    tampilkanMenu();
    co_await eng::wait(2.0f);
    input.cursorLocked = false;
    input.cursorVisible = true;
}

void MainMenu::tampilkanMenu() {
    tampil(panelScreenSaver.get(), false);
    if (posisiMenu) taruhPemain(posisiMenu->transform.position(), posisiMenu->transform.rotation());
    tampil(panelGameplay.get(), false);
    for (const auto& o : panelGameplayLain.items) tampil(o.get(), false);
    tampil(panelMenu.get(), true);
    if (gameVariable) gameVariable->canMove = false;
    tampil(textNamaToko.get(), false);
    eng::Tweens& tweens = scene().tweens();
    if (titleMenu) tweens.scale(*titleMenu, glm::vec3(1.1f), 2.0f).ease(eng::Ease::InOutSine).loops(-1, eng::LoopType::Yoyo);
    if (canvasGroupTextMulai)
        tweens.alpha(*canvasGroupTextMulai, 0.0f, 1.0f).ease(eng::Ease::Flash).loops(-1, eng::LoopType::Yoyo);
    // Bound only now: a press during the splash does nothing.
    if (buttonMulai) buttonMulai->onClick.add(*this, [this] { CekNama(); });
    if (buttonSimpan) buttonSimpan->onClick.add(*this, [this] { SimpanNama(); });
    if (buttonLewatiTutorial) buttonLewatiTutorial->onClick.add(*this, [this] { LewatiTutorial(); });
    tahap_ = Tahap::Menu;
}

void MainMenu::CekNama() {
    if (tahap_ != Tahap::Menu) return;
    // With the stage test above, this lets a single press through, so MulaiGame() is not started
    // twice.
    if (buttonMulai) buttonMulai->setEnabled(false);
    // Without a gameVariable there is nowhere to keep a name, so the game starts without asking.
    if (gameVariable && gameVariable->namaPemain.empty()) {
        tampil(panelNama.get(), true);
        if (inputFieldNama) inputFieldNama->focused = true;
        tahap_ = Tahap::Nama;
        return;
    }
    startRoutine(MulaiGame());
}

// Skipping also submits the name, so it needs an acceptable one: with an empty field the press
// ends in NamaSalah() and the tutorial is not skipped.
void MainMenu::LewatiTutorial() {
    if (tahap_ != Tahap::Nama || namaSalahJalan_) return;
    tutorialSelesai = true;
    SimpanNama();
}

void MainMenu::SimpanNama() {
    if (tahap_ != Tahap::Nama || namaSalahJalan_) return;
    const std::string nama = inputFieldNama ? inputFieldNama->text() : std::string();
    const int n = panjangUtf16(nama);
    // A refusal leaves the stage at Nama, so the player can try again once NamaSalah() has
    // finished.
    if (n == 0 || n > kPanjangNamaMaks) {
        tutorialSelesai = tutorialSelesaiFlag_;  // a refused name does not keep the skip for the next try
        startRoutine(NamaSalah());
        return;
    }
    if (gameVariable) gameVariable->namaPemain = nama;
    tampil(panelNama.get(), false);
    startRoutine(MulaiGame());
}

eng::Routine MainMenu::NamaSalah() {
    // Holds off SimpanNama() and LewatiTutorial() for the 2 seconds of the red field, so two runs
    // cannot overlap. Whatever is typed meanwhile is cleared at the end.
    namaSalahJalan_ = true;
    eng::Tweens& tweens = scene().tweens();
    if (imageInput) tweens.color(*imageInput, kMerah, 1.0f);
    co_await eng::wait(2.0f);
    if (imageInput) tweens.color(*imageInput, kPutih, 1.0f);
    if (inputFieldNama) {
        inputFieldNama->setText("");
        inputFieldNama->focused = true;
    }
    namaSalahJalan_ = false;
}

// Fades the sleep panel in, swaps the menu for play behind it and fades it out. Counted from the
// start, the swap comes at 3 seconds (1 + 2), movement returns at 6, and the controller and the
// Main stage follow at 8.
eng::Routine MainMenu::MulaiGame() {
    tahap_ = Tahap::Mulai;
    // Stays off while taruhPemain() moves the player and until the panel has faded out.
    if (characterController) characterController->setEnabled(false);
    if (gameVariable) gameVariable->canMove = false;
    co_await eng::wait(1.0f);

    eng::Tweens& tweens = scene().tweens();
    tampil(panelTidur.get(), true);
    if (canvasGroupTidur) {
        canvasGroupTidur->alpha = 0.0f;
        tweens.alpha(*canvasGroupTidur, 1.0f, 2.0f).ease(eng::Ease::Linear);
    }
    co_await eng::wait(2.0f);

    // glm::quat takes w first, while the saved vector holds x, y, z, w.
    taruhPemain(savePosisiPlayer, glm::quat(saveRotasiPlayer.w, saveRotasiPlayer.x, saveRotasiPlayer.y, saveRotasiPlayer.z));
    // Every tween stops here, the title's and the prompt's loops among them; the cash label
    // puts its own amount back once its tween is gone (Uang).
    tweens.killAll();
    // The loop may have been stopped at any point of its swing, so the scale is set back by hand.
    if (titleMenu) titleMenu->transform.localScale = glm::vec3(1.0f);
    tampil(textNamaToko.get(), true);
    tampil(panelMenu.get(), false);
    tampil(panelGameplay.get(), true);
    for (const auto& o : panelGameplayLain.items) tampil(o.get(), true);
    co_await eng::wait(3.0f);

    mulaiTutorial();
    if (gameVariable) gameVariable->canMove = true;
    // On android the cursor stays as Intro() left it, unlocked and visible.
    if (!(gameVariable && gameVariable->android)) {
        scene().input().cursorLocked = true;
        scene().input().cursorVisible = false;
    }
    if (canvasGroupTidur) tweens.alpha(*canvasGroupTidur, 0.0f, 2.0f).ease(eng::Ease::Linear);
    co_await eng::wait(2.0f);

    if (characterController) characterController->setEnabled(true);
    tampil(panelTidur.get(), false);
    tahap_ = Tahap::Main;
}

// Reaches the end state of MulaiGame() in one step, without fades or a move. A panel that play
// shows or hides has to be switched in both places.
void MainMenu::masukMain() {
    tampil(panelScreenSaver.get(), false);
    tampil(panelMenu.get(), false);
    tampil(panelTidur.get(), false);
    tampil(textNamaToko.get(), true);
    tampil(panelGameplay.get(), true);
    for (const auto& o : panelGameplayLain.items) tampil(o.get(), true);
    if (gameVariable) gameVariable->canMove = true;
    const bool phone = gameVariable && gameVariable->android;
    // Both values are set outright here because Intro(), which otherwise prepares the cursor, has
    // not run.
    scene().input().cursorLocked = !phone;
    scene().input().cursorVisible = phone;
    mulaiTutorial();
    tahap_ = Tahap::Main;
}

void MainMenu::mulaiTutorial() {
    if (!tutorialManager) return;
    // tutorialSelesai takes precedence: with both flags set LewatiTutorial() is still called,
    // while skipTutorial alone calls neither.
    if (tutorialSelesai) tutorialManager->LewatiTutorial();
    else if (!skipTutorial) tutorialManager->LoadTutorial();
}

void MainMenu::Keluar() {
    eng::devlog().info("menu: the player quit from the title menu");
    scene().requestQuit();
}

void MainMenu::describe(eng::Fields& f) {
    f.wired("tutorialManager", tutorialManager);
    f.wired("gameVariable", gameVariable);
    f.wired("posisiMenu", posisiMenu);
    f.wired("player", player);
    f.wired("characterController", characterController);
    f.value("playerView", playerView).runtime();
    f.wired("panelGameplay", panelGameplay);
    f.value("panelGameplayLain", panelGameplayLain).runtime();
    f.wired("panelMenu", panelMenu);
    f.value("textNamaToko", textNamaToko).runtime();
    f.wired("titleMenu", titleMenu);
    f.wired("canvasGroupTextMulai", canvasGroupTextMulai);
    f.wired("buttonMulai", buttonMulai);
    f.wired("panelNama", panelNama);
    f.wired("inputFieldNama", inputFieldNama);
    f.wired("imageInput", imageInput);
    f.wired("buttonSimpan", buttonSimpan);
    f.value("buttonLewatiTutorial", buttonLewatiTutorial).runtime();
    f.value("buttonKeluar", buttonKeluar).runtime();
    f.wired("panelTidur", panelTidur);
    f.wired("canvasGroupTidur", canvasGroupTidur);
    f.wired("panelScreenSaver", panelScreenSaver);
    f.wired("canvasGroupSplash", canvasGroupSplash);
    f.value("savePosisiPlayer", savePosisiPlayer).runtime();
    f.value("saveRotasiPlayer", saveRotasiPlayer).runtime();
    f.value("skipIntro", skipIntro).runtime();
    f.value("skipTutorial", skipTutorial).runtime();
    f.value("tutorialSelesai", tutorialSelesai).runtime();
    // The stage is exposed through a getter alone, as its number.
    f.prop<int>("tahap", [this] { return static_cast<int>(tahap_); }).runtime();
    f.op("CekNama", this, &MainMenu::CekNama);
    f.op("SimpanNama", this, &MainMenu::SimpanNama);
    f.op("LewatiTutorial", this, &MainMenu::LewatiTutorial);
    f.op("Keluar", this, &MainMenu::Keluar);
}

}  // namespace lapak
