/*
 * Puts the tutorial into the scene: step objects under "Sistem", a dialogue panel, a banner, a
 * check-list panel and the trigger volumes that finish two of the steps. addTutorialSteps has to
 * run before buildTutorial, which looks steps up by number to give them texts, clips, references
 * and triggers. The step number ties everything together: it indexes the manager's langkah,
 * kTexts, tutorialClip and the rows of the check list. Presses travel from a button through a
 * checked Ref to the manager or the dialogue kit, and a walked-into volume calls Complete on its
 * step.
 */
#include "content/TutorialSetup.h"

#include <string>

#include "content/DataDir.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/PanelKit.h"
#include "content/TownKit.h"
#include "content/TownWiring.h"
#include "content/TutorialPictures.h"
#include "engine/physics/Layers.h"
#include "game/player/ColliderEvent.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/dialogue/Conversation.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/player/RaycastMaster.h"
#include "game/tutorial/DialogHandler.h"
#include "game/tutorial/Tutorial0.h"
#include "game/tutorial/Tutorial1.h"
#include "game/tutorial/Tutorial10.h"
#include "game/tutorial/Tutorial11.h"
#include "game/tutorial/Tutorial12.h"
#include "game/tutorial/Tutorial13.h"
#include "game/tutorial/Tutorial14.h"
#include "game/tutorial/Tutorial15.h"
#include "game/tutorial/Tutorial2.h"
#include "game/tutorial/Tutorial3.h"
#include "game/tutorial/Tutorial4.h"
#include "game/tutorial/Tutorial5.h"
#include "game/tutorial/Tutorial6.h"
#include "game/tutorial/Tutorial7.h"
#include "game/tutorial/Tutorial8.h"
#include "game/tutorial/Tutorial9.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;
using panelkit::kBottom;
using panelkit::kCentre;
using panelkit::kTop;
using panelkit::kTopLeft;

// How far into a shed, from its door, the trigger of a won lot stands.
constexpr float kGudangDalam = 2.5f;

// Makes the object "Tutorial<n>" for step type T and files it in the manager's langkah under n. T
// must be default-constructible, and its step() must be a valid index there and differ from the
// other steps' numbers, or a slot would be overwritten.
template <class T>
TutorialStep& addStep(eng::Scene& scene, eng::SceneObject& sistem, TutorialManager& manager) {
    // The number is needed for the object's name before the component exists, so a throwaway T is
    // asked for it. For Tutorial10, if step() gives 10, the object is "Tutorial10" and the slot is
    // langkah[10].
    T probe;
    const int n = probe.step();
    auto& s = scene.create("Tutorial" + std::to_string(n), &sistem).template add<T>();
    s.tutorialManager = &manager;
    manager.langkah[static_cast<std::size_t>(n)] = &s;
    return s;
}

// Built in, for a conversation file that is missing or broken: short, and it still ends the way
// the file would, so the tutorial goes on.
eng::Conversation fallbackConversation(const std::string& speaker, const std::string& text, const std::string& event) {
    eng::Conversation c;
    eng::DialogueLine l;
    l.id = "cadangan";
    l.speaker = speaker;
    l.text = text;
    c.lines.push_back(l);
    c.endEvents.push_back(event);
    return c;
}

// What buildTutorial hands on to the DialogHandler: the root object to show or hide, and the
// component on it that runs the conversation. Both are plain pointers to things the scene holds,
// so nothing is freed here.
struct DialogUi {
    eng::SceneObject* panel = nullptr;
    eng::DialoguePanel* kit = nullptr;
};

// "/Canvas/Dialog": the view dimmed a little, a card along the bottom with the speaker's plate
// over its top edge, the line, the "go on" mark, and up to four choices stacked over the card.
DialogUi dialogPanel(eng::Scene& scene, TownWiring& w) {
    auto& panel = node(scene, "Dialog", *w.hud.canvas);
    rectOf(panel).stretch();
    // Takes the fade's place among the canvas children instead of staying last, where a newly made
    // node would otherwise be. Without a fade the panel keeps the place it was created in.
    if (w.fade) panel.setSiblingIndex(w.fade->siblingIndex());
    auto& dim = hudkit::image(panel, {0.0f, 0.0f, 0.0f, 0.28f}, 0.0f);
    // The dimmed view covers the whole canvas and takes the presses for the Button on the same
    // object, so a click nearly anywhere moves the talk on. The card and the name plate refuse
    // raycasts for the same reason: a click on them must reach this one.
    dim.raycastTarget = true;
    auto& kit = panel.add<eng::DialoguePanel>();
    auto& lanjut = panel.add<eng::Button>();
    // The callbacks hold a Ref and test it before each call, so a press that comes when the kit is
    // gone does nothing. The choice keys below share this Ref by copy.
    eng::Ref<eng::DialoguePanel> kitRef = &kit;
    lanjut.onClick.add(kit, [kitRef] {
        if (kitRef) kitRef->Lanjut();
    });

    auto& card = node(scene, "Kartu", panel);
    auto& cr = rectOf(card);
    // Anchored to the bottom edge from left to right, so the width follows the canvas: sizeDelta.x
    // of -120 leaves 60 free on each side, and a canvas 960 wide gives a card of 840. Here y grows
    // downwards, so anchor 1 is the bottom and -24 lifts the card.
    cr.anchorMin = {0.0f, 1.0f};
    cr.anchorMax = {1.0f, 1.0f};
    cr.pivot = {0.5f, 1.0f};  // its bottom edge, 24 over the screen's
    cr.anchoredPosition = {0.0f, -24.0f};
    cr.sizeDelta = {-120.0f, 190.0f};
    hudkit::image(card, {kPanel.r, kPanel.g, kPanel.b, 0.97f}, kRadius).raycastTarget = false;

    // Half out of the card on purpose: the plate is 48 high and starts 26 above the card's top
    // edge, so 22 of it lie over the card. The text below keeps 36 free at the top to stay clear
    // of that part.
    auto& plate = panelkit::box(scene, "PlateNama", card, kTopLeft, {28.0f, -26.0f}, {240.0f, 48.0f}, kAmber, kRadius,
                                kTopLeft);
    plate.raycastTarget = false;
    auto& nama = node(scene, "TextNama", plate.object());
    rectOf(nama).stretch(6.0f);
    auto& textNama = hudkit::text(nama, "", 26.0f, eng::TextAlign::Center, kInk, true);

    auto& isi = node(scene, "TextIsi", card);
    auto& ir = rectOf(isi);
    ir.stretch(0.0f);
    ir.sizeDelta = {-72.0f, -66.0f};  // 36 at the sides and the top (under the plate), 30 at the foot
    // The 66 taken off the height would leave 33 above and 33 below; moving the text 3 down turns
    // that into 36 and 30. On the card of 190 the text area is 124 high.
    ir.anchoredPosition = {0.0f, 3.0f};
    auto& textIsi = hudkit::text(isi, "", 27.0f, eng::TextAlign::TopLeft, kCream, false);
    textIsi.wrap = true;
    textIsi.richText = false;

    auto& tanda = node(scene, "TandaLanjut", card);
    rectOf(tanda).place({1.0f, 1.0f}, {-24.0f, -14.0f}, {190.0f, 30.0f}, {1.0f, 1.0f});
    hudkit::text(tanda, "klik / Spasi \xE2\x96\xB6", 20.0f, eng::TextAlign::Right, kAmber, true);

    auto& pilihan = node(scene, "Pilihan", panel);
    // The foot of the stack is 24 + 190 + 16 = 230 above the screen's bottom, which is 16 over the
    // card's top edge. These numbers repeat the card's offset and height, and the 4 stands for the
    // number of choices, so they have to change together.
    rectOf(pilihan).place({0.5f, 1.0f}, {0.0f, -24.0f - 190.0f - 16.0f}, {720.0f, 4 * 62.0f}, {0.5f, 1.0f});
    for (int i = 0; i < eng::kMaxDialogueChoices; ++i) {
        // The last choice sits lowest, right over the card.
        const float y = static_cast<float>(eng::kMaxDialogueChoices - 1 - i) * 62.0f;
        auto k = panelkit::key(scene, "Pilihan" + std::to_string(i + 1), pilihan, kTopLeft, {0.0f, y}, {720.0f, 54.0f},
                               kCream, "", 24.0f, w.audioManager);
        k.text->bold = false;
        const int index = i;
        k.button->onClick.add(kit, [kitRef, index] {
            if (kitRef) kitRef->Pilih(index);
        });
        // Keys are added in index order, so buttonPilihan[i] is the key that calls Pilih(i). Keep
        // that match if the loop changes. Each key starts hidden, as a line need not offer a
        // choice.
        kit.buttonPilihan.push_back(k.button);
        k.button->object().setActive(false);
    }
    kit.textNama = &textNama;
    kit.plateNama = &plate.object();
    kit.textIsi = &textIsi;
    kit.tandaLanjut = &tanda;
    // Hidden last, once the kit has its texts, plate, mark and keys. The returned pointers stay
    // good while the panel is inactive.
    panel.setActive(false);
    return {&panel, &kit};
}


// One row of texts for a step. The pointers refer to string literals, which live as long as the
// program, so they can be handed on without a copy. The place in kTexts is the step number, so a
// row may not be moved without its step.
struct StepText {
    const char* daftar;   // its row in the check list
    const char* singkat;  // the banner
    const char* detail;   // the tutorial panel
};

// What each step asks of the player, in the order they come.
const StepText kTexts[TutorialManager::kStepCount] = {
    {"Temui Kakek", "Temui Kakek di depan toko",
     "Kakek, tetangga lama pamanmu, menunggu di depan toko. Dekati dia dan tekan E (di ponsel: Pakai) untuk "
     "mengobrol. Dia tahu banyak soal berdagang."},
    {"Naik bis", "Naik bis dari halte ke gudang",
     "Halte bis ada di depan toko, yang bersinar itu. Dekati halte, tekan E, lalu pilih Gudang. Bis akan "
     "mengantarmu ke deretan gudang lelang."},
    {"Toko bersih", "Jaga toko tetap bersih dan wangi",
     "Sampah dan bau bikin pembeli malas masuk. Pilih sapu (T) untuk menyapu sampah dan semprotan untuk "
     "mengusir bau, supaya kebersihan dan kesegaran toko tetap di atas 10."},
    {"Makan", "Beli makan atau minum di warung",
     "Bekerja bikin lapar dan haus. Datangi Bang Jon di warung, tekan E, lalu beli makanan atau minuman. "
     "Kalau perut kosong, kamu bisa pingsan!"},
    {"Lelang", "Menangkan lelang sebuah gudang",
     "Dekati gudang yang sedang buka dan tekan E untuk ikut lelang. Tawar lebih tinggi dari saingan sebelum "
     "waktunya habis. Pemenang mendapat seluruh isi gudang."},
    {"Bersihkan", "Bersihkan barang yang kotor",
     "Barang biasa sering kotor. Pilih spons sebagai alat (T), arahkan ke barang kotor dan tekan E, lalu "
     "ketuk setiap noda sampai bersih."},
    {"Perbaiki", "Perbaiki barang yang rusak",
     "Barang elektronik biasanya rusak. Pilih obeng sebagai alat (T), arahkan ke barang rusak dan tekan E, "
     "lalu seret tiap komponen ke tempatnya."},
    {"Ambil barang", "Masuk ke gudang yang kamu menangkan",
     "Gudang yang kamu menangkan terbuka untukmu. Masuklah, buka kardus dan kantong sampahnya, lalu ambil "
     "barang dengan F dan bawa pulang ke toko."},
    {"Pajang", "Pajang barang dan simpan harganya",
     "Dekati rak pajang di toko dan tekan E. Pilih barang dari tas, tentukan harga jualnya, lalu tekan "
     "Simpan."},
    {"Buka toko", "Buka toko lewat papan di pintu",
     "Papan di pintu menunjukkan toko masih tutup. Tekan E pada papan itu untuk membuka toko, supaya pembeli "
     "bisa masuk."},
    {"Jualan", "Layani pembeli sampai barang terjual",
     "Pembeli menunggu di dekat rak. Ajak bicara dengan E, lalu tawar-menawar sampai sepakat. Uangnya masuk "
     "ke kas atau ke rekening bank."},
    {"Tambah rak", "Beli keahlian rak di komputer",
     "Komputer di toko punya menu keahlian. Beli keahlian rak pajang supaya tokomu punya lebih banyak rak."},
    {"Usir maling", "Pukul maling dengan tongkat",
     "Maling suka mengambil barang pajangan. Pilih tongkat pemukul (T), kejar malingnya, dan pukul sebelum "
     "dia kabur."},
    {"Tarik tunai", "Tarik uang tunai di bank",
     "Uang dari transfer pembeli masuk ke rekening. Datangi Bela di bank, tekan E, lalu pilih Tarik Tunai."},
    {"Uang gratis", "Ambil uang gratis di komputer",
     "Sesekali ada uang gratis. Buka komputer toko, cari menu hadiah, dan ambil uangnya."},
    {"Tidur", "Tidur di kasur untuk mengakhiri hari",
     "Kalau sudah malam, tidurlah di kasur. Kamu bangun besok pagi dan membaca laporan penghasilan hari ini."},
};

// The banner that stands in for the clock while a step is open: a "?" badge and the step's short
// text; pressing it opens the tutorial panel on that step.
void banner(eng::Scene& scene, eng::SceneObject& hud, TutorialManager& tm, AudioManager* audio) {
    auto& b = panelkit::box(scene, "TutorialKecil", hud, kTopLeft, {kMargin, kMargin}, {430.0f, 64.0f}, kPanel, kRadius,
                            kTopLeft);
    // The box itself takes the press for its Button, while the badge lets raycasts through, so the
    // "?" is no dead spot in the banner.
    b.raycastTarget = true;
    auto& tanda = panelkit::box(scene, "Tanda", b.object(), kTopLeft, {12.0f, 12.0f}, {40.0f, 40.0f}, kAmber, 20.0f, kTopLeft);
    tanda.raycastTarget = false;
    rectOf(panelkit::label(scene, "Text", tanda.object(), kTopLeft, {}, {}, "?", 28.0f, kInk, true, kTopLeft).object()).stretch();
    auto& teks = panelkit::label(scene, "TextTutorialKecil", b.object(), kTopLeft, {62.0f, 6.0f}, {356.0f, 52.0f}, "", 22.0f,
                                 kCream, true, kTopLeft, eng::TextAlign::Left);
    teks.wrap = false;
    auto& button = b.object().add<eng::Button>();
    eng::Ref<AudioManager> sound = audio;
    eng::Ref<TutorialManager> manager = &tm;
    button.onClick.add(tm, [sound, manager] {
        if (sound) sound->PlayFx("button");
        if (manager) manager->TutorialKecilPress();
    });
    // Starts hidden and is handed to the manager together with its label. The label is empty here,
    // so text has to be set before the banner is of use.
    b.object().setActive(false);
    tm.panelTutorialKecil = &b.object();
    tm.textTutorialKecil = &teks;
}

// "/Canvas/PanelTutorial": the check list of the sixteen steps on the left (two columns), the
// moving picture and the long text of the chosen step on the right, and the close key.
void tutorialPanel(eng::Scene& scene, TownWiring& w, TutorialManager& tm) {
    const glm::vec2 size{920.0f, 600.0f};  // fits the narrowest canvas (4:3, 960 wide)
    panelkit::Card c = panelkit::card(scene, "PanelTutorial", *w.hud.canvas, w.fade, size);
    eng::SceneObject& card = *c.card;
    panelkit::label(scene, "Judul", card, kTopLeft, {32.0f, 22.0f}, {460.0f, 44.0f}, "PANDUAN TOKO", 32.0f, kAmber, true,
                    kTopLeft, eng::TextAlign::Left);

    // Rows advance by 62 and columns by 208. Eight rows end at 84 + 8 * 62 - 8 = 572, inside the
    // card's 600; a ninth would not fit. This kTop is a distance and hides panelkit's kTop within
    // the function.
    constexpr float kRowW = 200.0f, kRowH = 54.0f, kGap = 8.0f, kTop = 84.0f;
    for (int i = 0; i < TutorialManager::kStepCount; ++i) {
        // Steps fill the left column first, eight to a column. Step 9 gets i / 8 = 1 and i % 8 =
        // 1, so it stands at x = 24 + 208 = 232 and y = 84 + 62 = 146.
        const float x = 24.0f + static_cast<float>(i / 8) * (kRowW + kGap);
        const float y = kTop + static_cast<float>(i % 8) * (kRowH + kGap);
        auto k = panelkit::key(scene, "Langkah" + std::to_string(i), card, kTopLeft, {x, y}, {kRowW, kRowH},
                               {1.0f, 1.0f, 1.0f, 0.08f}, "", 18.0f, w.audioManager);
        auto& bg = *k.button->object().get<eng::Image>();
        // The player sees numbers from 1 while the code counts from 0: step 0 reads "1. Temui
        // Kakek". The object name and the click callback keep the zero-based number.
        k.text->text = std::to_string(i + 1) + ". " + kTexts[i].daftar;
        k.text->color = kCream;
        k.text->bold = false;
        k.text->align = eng::TextAlign::Left;
        rectOf(k.text->object()).stretch(0.0f);
        // Leaves room for the check mark: the text runs from 12 to 12 + 144 = 156, and the mark,
        // 34 wide and 10 from the right edge of a 200 row, begins at 156 too. A wider text would
        // run under it.
        rectOf(k.text->object()).place(kTopLeft, {12.0f, 0.0f}, {kRowW - 56.0f, kRowH}, kTopLeft);
        auto& cek = panelkit::box(scene, "Ceklis", k.button->object(), {1.0f, 0.5f}, {-10.0f, 0.0f}, {34.0f, 34.0f}, kGain,
                                  17.0f, {1.0f, 0.5f});
        cek.raycastTarget = false;
        rectOf(panelkit::label(scene, "Tanda", cek.object(), kTopLeft, {}, {}, "\xE2\x9C\x93", 24.0f, kInk, true, kTopLeft)
                   .object())
            .stretch();
        cek.object().setActive(false);
        // The mark and the row's background are pushed once per step, in step order, so entry i of
        // both lists belongs to step i. Skipping a row in this loop would shift those after it.
        tm.ceklis.push_back(&cek);
        tm.barisLangkah.push_back(&bg);
        const int index = i;
        eng::Ref<TutorialManager> manager = &tm;
        k.button->onClick.add(tm, [manager, index] {
            if (manager) manager->ButtonSelected(index);
        });
    }

    // The right-hand side: picture over the text.
    const float kiri = 24.0f + 2.0f * (kRowW + kGap) + 16.0f;
    // What is left beside the list: kiri is 24 + 416 + 16 = 456, so lebar is 920 - 456 - 28 = 436.
    // The picture frame of 270 is centred in that, at x = 456 + 83 = 539.
    const float lebar = size.x - kiri - 28.0f;
    auto& bingkai = panelkit::box(scene, "Video", card, kTopLeft, {kiri + (lebar - 270.0f) * 0.5f, 24.0f}, {270.0f, 270.0f},
                                  kShadow, kRadius, kTopLeft);
    bingkai.raycastTarget = false;
    auto& layar = node(scene, "Layar", bingkai.object());
    rectOf(layar).stretch(8.0f);
    auto& gambar = hudkit::image(layar, glm::vec4(1.0f), 8.0f);
    // The player component sits on the card and draws into the inner image, which is 8 smaller
    // than its frame on each side, so 254 square.
    auto& video = card.add<TutorialVideo>();
    video.layar = &gambar;
    tm.videoPlayer = &video;

    // Starts 18 below the frame, which ends at 24 + 270 = 294, and ends at 492. The close key's
    // top is at 600 - 24 - 58 = 518, so a longer text area has 26 to spare before it meets the
    // key.
    auto& besar = panelkit::label(scene, "TextTutorialBesar", card, kTopLeft, {kiri, 312.0f}, {lebar, 180.0f}, "", 22.0f,
                                  kCream, false, kTopLeft, eng::TextAlign::TopLeft);
    besar.wrap = true;
    besar.richText = false;
    tm.textTutorialBesar = &besar;

    auto tutup = panelkit::key(scene, "ButtonTutup", card, {1.0f, 1.0f}, {-28.0f, -24.0f}, {200.0f, 58.0f}, kAmber, "Tutup",
                               26.0f, w.audioManager);
    eng::Ref<TutorialManager> manager = &tm;
    tutup.button->onClick.add(tm, [manager] {
        if (manager) manager->CloseTutorial();
    });
    tm.panelTutorial = c.panel;
}

// A trigger volume that completes `step` when the player walks (or is set down) into it.
void stepTrigger(eng::Scene& scene, eng::SceneObject& at, const std::string& name, glm::vec3 centre, glm::vec3 size,
                 TutorialStep* step) {
    // An empty step slot gives no trigger at all, so callers may pass the result of step()
    // straight in.
    if (!step) return;
    auto& t = town::node(scene, name, at, centre);
    // The volume can't be seen, so it goes in the layer for things that rays should ignore;
    // otherwise it could stand between the player's aim and what lies behind it.
    t.layer = eng::layers::kIgnoreRaycast;
    town::boxCollider(t, glm::vec3(0.0f), size, true);
    auto& e = t.add<ColliderEvent>();
    e.tagName = "Player";
    eng::Ref<TutorialStep> s = step;
    // The listener is tied to the step and tests its Ref before calling Complete. Several volumes
    // may name the same step, as the sheds do with step 7.
    e.Event.add(*step, [s] {
        if (s) s->Complete();
    });
}

}  // namespace

// The slot comes from each type's own step(), so the order of these calls settles just the order
// of the children under "Sistem". A new step also needs a row in kTexts and room in kStepCount.
void addTutorialSteps(eng::Scene& scene, eng::SceneObject& sistem, TutorialManager& manager) {
    addStep<Tutorial0>(scene, sistem, manager);
    addStep<Tutorial1>(scene, sistem, manager);
    addStep<Tutorial2>(scene, sistem, manager);
    addStep<Tutorial3>(scene, sistem, manager);
    addStep<Tutorial4>(scene, sistem, manager);
    addStep<Tutorial5>(scene, sistem, manager);
    addStep<Tutorial6>(scene, sistem, manager);
    addStep<Tutorial7>(scene, sistem, manager);
    addStep<Tutorial8>(scene, sistem, manager);
    addStep<Tutorial9>(scene, sistem, manager);
    addStep<Tutorial10>(scene, sistem, manager);
    addStep<Tutorial11>(scene, sistem, manager);
    addStep<Tutorial12>(scene, sistem, manager);
    addStep<Tutorial13>(scene, sistem, manager);
    addStep<Tutorial14>(scene, sistem, manager);
    addStep<Tutorial15>(scene, sistem, manager);
}

void buildTutorial(eng::Scene& scene, TownWiring& w, RaycastMaster& ray) {
    TutorialManager* tm = w.tutorialManager;
    // Without the manager, "Sistem" or the canvas nothing is built, and the scene is left as it
    // was. The other references are passed on as they are or tested where they are used.
    if (!tm || !w.sistem || !w.hud.canvas) return;
    const DialogUi ui = dialogPanel(scene, w);

    auto& h = w.sistem->add<DialogHandler>();
    h.player = w.town.player;
    h.platformManager = w.platformManager;
    h.uiDialog = ui.panel;
    h.panelTidur = w.fade;
    h.canvasGroupTidur = w.fade ? w.fade->get<eng::CanvasGroup>() : nullptr;
    h.gameVariable = w.gameVariable;
    h.dialogueKit = ui.kit;
    if (auto* hud = scene.findPath("/Canvas/Hud")) h.listUiToHide.push_back(hud);

    const std::string dir = dataDir() + "/dialog/";
    // If the file can't be used, the fallback's single line takes its place and ends with the same
    // named event, on which the tutorial's start depends.
    tm->npcConversation = eng::loadConversation(
        dir + "pertama.json", fallbackConversation("", "Sebuah surat menunggumu: \"Temui Kakek di depan toko.\"",
                                                   "TutorialManager.EndDialogPertamaKali"));
    tm->dialogHandler = &h;
    tm->platformManager = w.platformManager;
    tm->pemberitahuanSistem = w.pemberitahuanSistem;
    tm->audioManager = w.audioManager;
    tm->player = w.town.player;
    tm->characterController = w.town.characterController;
    tm->posisiPertama = w.town.posisiPertama;

    // step() gives the base type, and the fields filled here belong to Tutorial0. The cast yields
    // null for an empty slot or another type, and then the step's wiring and the ray's link to it
    // are skipped together.
    auto* nol = dynamic_cast<Tutorial0*>(tm->step(0));
    if (nol) {
        nol->npcConversation = eng::loadConversation(
            dir + "kakek.json", fallbackConversation("Kakek", "Tokonya sudah siap. Naik bis ke gudang, menangkan lelang, "
                                                              "lalu jual barangnya di sini. Semangat, Nak!",
                                                     "Tutorial0.Complete"));
        nol->dialogHandler = &h;
        nol->kakek = w.town.kakek;
        nol->outlineKakek = w.town.kakek;
        nol->animatorKakek = w.town.kakek ? w.town.kakek->get<eng::Animator>() : nullptr;
        ray.tutorial0 = nol;
    }
    // The emptiness test must come before front(), which is undefined on an empty list. The first
    // stop is the one outlined.
    if (auto* satu = dynamic_cast<Tutorial1*>(tm->step(1)); satu && !w.town.halte.empty()) satu->outlineHalte = w.town.halte.front();
    if (auto* dua = dynamic_cast<Tutorial2*>(tm->step(2))) dua->gameVariable = w.gameVariable;

    addTutorialPictures();
    // One index reads the step, its texts and its clip. Empty slots are passed over, though their
    // rows still stand in the check list.
    for (int i = 0; i < TutorialManager::kStepCount; ++i)
        if (TutorialStep* s = tm->step(i)) {
            s->detailTutorial.penjelasanSingkat = kTexts[i].singkat;
            s->detailTutorial.penjelasanDetail = kTexts[i].detail;
            s->detailTutorial.videoClip = tutorialClip(i);
        }

    // The banner takes the clock's corner; the clock's labels go and come with its panel.
    auto* hud = scene.findPath("/Canvas/Hud");
    // With no Hud there is no banner and no clock to swap it with, but the tutorial panel is still
    // built below, as it hangs from the canvas.
    if (hud) {
        tm->panelWaktu = hud->find("PanelWaktu");
        for (const char* label : {"TextWaktu", "TextHari"})
            if (eng::SceneObject* o = hud->find(label)) tm->isiPanelWaktu.push_back(o);
        banner(scene, *hud, *tm, w.audioManager);
    }
    tutorialPanel(scene, w, *tm);
    // Full-screen panels the tutorial panel may open over: closing it leaves them the screen.
    tm->panels.push_back(ui.panel);

    // Step 1: set down at the warehouses by the bus. Step 7: walking into a won shed (the others
    // are closed by their blocking box).
    if (w.town.posisiGudang && w.town.posisiGudang->parent())
        stepTrigger(scene, *w.town.posisiGudang->parent(), "Trigger Tiba Gudang",
                    w.town.posisiGudang->transform.localPosition + glm::vec3(0.0f, 0.8f, 0.0f), {3.0f, 2.0f, 3.0f},
                    tm->step(1));
    // The volume is 3 deep around a centre 2.5 inside the shed, so it spans z from -4 to -1: the
    // player must go a step past the door. Sheds without a gudang object are skipped.
    for (std::size_t i = 0; i < w.town.warehouses.size(); ++i)
        if (eng::SceneObject* g = w.town.warehouses[i].gudang)
            stepTrigger(scene, *g, "Trigger Isi Gudang", {0.0f, 1.0f, -kGudangDalam}, {4.0f, 2.0f, 3.0f}, tm->step(7));
}

}  // namespace lapak
