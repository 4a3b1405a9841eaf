// The haggling panel on the HUD canvas ("/Canvas/Chat"): a card with the buyer's bubbles
// stacking up, the three choices under them, the sale and no-sale banners with their radial
// badges; the bubble template; and the negotiation on "Sistem" with its lines from data.
#include "content/TownBuilders.h"

#include <string>

#include "content/DataDir.h"
#include "content/DesignerData.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TemplateIds.h"
#include "content/TownWiring.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/AudioManager.h"
#include "game/shop/DialogPembeliHandler.h"
#include "game/shop/NpcPembeli.h"
#include "game/shop/NpcPembeliSpawner.h"
#include "game/shop/TumpukanChat.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;

// Anchors and pivots are fractions of a rectangle with y running downwards, so {0.5, 0} is its top
// middle and {0.5, 1} its bottom middle. A negative y offset from kBottom therefore lifts an
// element.
const glm::vec2 kTopLeft{0.0f, 0.0f}, kTop{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 1.0f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
const glm::vec4 kCard{kPanel.r, kPanel.g, kPanel.b, 0.96f};
const glm::vec4 kCreamSoft{kCream.r, kCream.g, kCream.b, 0.72f};
const glm::vec2 kCardSize{860.0f, 620.0f};

// Hands back the Image instead of its object so that a caller can go on to set the fill or
// raycastTarget. Use .object() when the box is to be a parent.
eng::Image& box(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, glm::vec4 color, float radius, glm::vec2 pivot) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, pivot);
    return hudkit::image(o, color, radius);
}

// The pivot is fixed at the top middle, so `pos` names the middle of the text's upper edge. With
// the kTop anchor an x of 0 centres the line in its parent.
eng::Text& label(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size, const std::string& text, float fontSize, glm::vec4 color, bool bold) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, kTop);
    return hudkit::text(o, text, fontSize, eng::TextAlign::Center, color, bold);
}

// `pos` counts from the parent's top left corner to the key's own. The click sound is the only
// listener attached here; the caller, or whoever receives the button, has to supply the action.
eng::Button& key(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 pos, glm::vec2 size,
                 glm::vec4 color, const std::string& text, AudioManager* audio) {
    auto& img = box(scene, name, parent, kTopLeft, pos, size, color, kRadius, kTopLeft);
    img.raycastTarget = true;
    auto& t = node(scene, "Text", img.object());
    rectOf(t).stretch(6.0f);
    hudkit::text(t, text, 28.0f, eng::TextAlign::Center, kInk, true);
    auto& b = img.object().add<eng::Button>();
    // The listener holds its own Ref and tests it at the click, so a town without an audio manager
    // gets a silent key instead of a null call.
    eng::Ref<AudioManager> sound = audio;
    b.onClick.add([sound] {
        if (sound) sound->PlayFx("button");
    });
    return b;
}

// One bubble: a rounded plate sized by the stack, its text inside with a margin.
void bubbleTemplate(eng::Scene& scene, float padding) {
    // The padding is captured by value when the template is registered. Changing the stack's
    // padding later does not alter the text margin of bubbles made from this template.
    scene.addTemplate(kTemplateChat, [padding](eng::Scene& s) -> eng::SceneObject& {
        auto& b = s.create(kTemplateChat);
        auto& r = b.add<eng::RectTransform>();
        // Anchored to the top left of the chat area but pivoted on its own bottom left corner: the
        // bubble's position is that of its lower edge, and a taller bubble extends upwards from
        // there.
        r.anchorMin = r.anchorMax = {0.0f, 0.0f};
        r.pivot = {0.0f, 1.0f};
        hudkit::image(b, kCream, 18.0f);
        auto& t = node(s, "Text", b);
        rectOf(t).stretch(padding);
        auto& text = hudkit::text(t, "", 26.0f, eng::TextAlign::Left, kInk, false);
        text.wrap = true;
        return b;
    });
}

// The parts of one banner that buildHudChat still has to reach after building it. These are plain
// pointers to things living in the scene, not ownership.
struct Banner {
    eng::SceneObject* panel = nullptr;
    eng::Image* fill = nullptr;
    eng::Text* line1 = nullptr;
    eng::Text* line2 = nullptr;
    eng::Button* tutup = nullptr;
};

// A result over the chat: the card dimmed, a round badge that fills in, the title, two lines
// and the key that dismisses it.
Banner banner(eng::Scene& scene, eng::SceneObject& card, const std::string& name, glm::vec4 accent,
              const std::string& mark, const std::string& title, AudioManager* audio) {
    auto& panel = node(scene, name, card);
    rectOf(panel).stretch();
    auto& dim = hudkit::image(panel, {0.0f, 0.0f, 0.0f, 0.6f}, kRadius);
    dim.raycastTarget = true;  // nothing under it can be pressed
    auto& c = box(scene, "Kartu", panel, kCentre, {0.0f, 0.0f}, {480.0f, 440.0f}, {kPanel.r, kPanel.g, kPanel.b, 1.0f},
                  kRadius, kCentre)
                  .object();
    // The dark disc has the same place and size as the coloured fill and is created first, so it
    // shows wherever the fill has not reached yet. A radius of 70 on a 140 square makes both of
    // them circles.
    box(scene, "Lencana", c, kTop, {0.0f, 26.0f}, {140.0f, 140.0f}, kShadow, 70.0f, kTop);
    auto& fill = box(scene, "Fill", c, kTop, {0.0f, 26.0f}, {140.0f, 140.0f}, accent, 70.0f, kTop);
    fill.fillMethod = eng::FillMethod::Radial360;
    // Starts empty. The image goes back to the caller in `fill`, because the sweep is driven from
    // outside this function.
    fill.fillAmount = 0.0f;
    auto& tanda = node(scene, "Tanda", fill.object());
    rectOf(tanda).stretch();
    hudkit::text(tanda, mark, 84.0f, eng::TextAlign::Center, kInk, true);
    label(scene, "TextJudul", c, kTop, {0.0f, 176.0f}, {440.0f, 52.0f}, title, 44.0f, accent, true);
    Banner out;
    out.line1 = &label(scene, "TextGainUang", c, kTop, {0.0f, 232.0f}, {440.0f, 44.0f}, "", 36.0f, kAmber, true);
    out.line2 = &label(scene, "TextGainExp", c, kTop, {0.0f, 278.0f}, {440.0f, 34.0f}, "", 28.0f, kGain, true);
    // Centred by hand, since key() places from the left: (480 - 220) / 2 = 130. Its lower edge is
    // at 346 + 64 = 410, which leaves 30 of the card's 440 below it.
    out.tutup = &key(scene, "ButtonLanjut", c, {130.0f, 346.0f}, {220.0f, 64.0f}, kAmber, "Lanjut", audio);
    panel.setActive(false);
    out.panel = &panel;
    out.fill = &fill;
    return out;
}

}  // namespace

// Does nothing at all without "Sistem" or the canvas. The other managers in `w` are copied as they
// are now, so they must be set before this call; one filled in later stays null in the handler.
// The same goes for the auction's listUiHide, which is copied entry by entry.
void buildHudChat(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem || !w.hud.canvas) return;
    auto& h = w.sistem->add<DialogPembeliHandler>();
    AudioManager* audio = w.audioManager;

    // Over the HUD, under the fade screen.
    auto& chat = node(scene, "Chat", *w.hud.canvas);
    rectOf(chat).stretch();
    // Taking over the fade's index puts the chat directly before it among the canvas children.
    // Without a fade the chat simply stays the last child.
    if (w.fade) chat.setSiblingIndex(w.fade->siblingIndex());
    // The full-screen dimmer takes the pointer, so that HUD elements beneath it do not receive
    // presses meant for the chat.
    hudkit::image(chat, kDim, 0.0f).raycastTarget = true;
    auto& card = box(scene, "PanelChat", chat, kCentre, {0.0f, 0.0f}, kCardSize, kCard, kRadius, kCentre).object();
    label(scene, "Judul", card, kTop, {0.0f, 14.0f}, {600.0f, 40.0f}, "Tawar-menawar", 32.0f, kAmber, true);
    eng::Text& barang = label(scene, "TextBarang", card, kTop, {0.0f, 54.0f}, {kCardSize.x - 60.0f, 30.0f}, "", 22.0f,
                              kCreamSoft, false);
    box(scene, "Garis", card, kTop, {0.0f, 92.0f}, {kCardSize.x - 60.0f, 2.0f}, kCreamSoft * glm::vec4(1, 1, 1, 0.4f), 1.0f,
        kTop);

    auto& area = node(scene, "ParentChat", card);
    // Runs from 108 to 108 + 370 = 478 on the card. The choice row starts at 620 - 28 - 84 = 508,
    // so 30 stays free between them; change these numbers together.
    rectOf(area).place(kTopLeft, {40.0f, 108.0f}, {kCardSize.x - 80.0f, 370.0f}, kTopLeft);
    auto& stack = area.add<TumpukanChat>();
    stack.warnaPembeli = kCream;
    stack.warnaPemain = {0.78f, 0.93f, 0.76f, 1.0f};
    bubbleTemplate(scene, stack.padding);

    auto& choose = node(scene, "ButtonChoose", card);
    // The row is exactly three keys of 240 with two gaps of 30, 780 in total, which gives the
    // offsets 0, 270 and 540 below.
    rectOf(choose).place(kBottom, {0.0f, -28.0f}, {780.0f, 84.0f}, kBottom);
    const glm::vec2 keySize{240.0f, 84.0f};
    eng::Button& tolak = key(scene, "ButtonTolak", choose, {0.0f, 0.0f}, keySize, kLoss, "Tolak", audio);
    eng::Button& naikan = key(scene, "ButtonNaikan", choose, {270.0f, 0.0f}, keySize, kAmber, "Minta Naik", audio);
    eng::Button& terima = key(scene, "ButtonTerima", choose, {540.0f, 0.0f}, keySize, kGain, "Terima", audio);

    const Banner berhasil = banner(scene, card, "BerhasilJual", kGain, "\xE2\x9C\x93", "TERJUAL!", audio);
    const Banner gagal = banner(scene, card, "GagalJual", kLoss, "\xC3\x97", "TIDAK JADI", audio);
    // The no-sale banner has no gains to show, so its money line carries a sentence instead,
    // reduced from 36 to 24 to fit the 440 width. Its second line stays empty and is not given to
    // the handler.
    gagal.line1->text = "Pembeli pergi tanpa membeli";
    gagal.line1->fontSize = 24.0f;
    gagal.line1->color = kCreamSoft;
    eng::Ref<DialogPembeliHandler> handler = &h;
    // key() has already added the click sound; this adds what the dismissal does. The three choice
    // buttons get no action here and are only passed to the handler below.
    berhasil.tutup->onClick.add(h, [handler] {
        if (handler) handler->BerhasilNego();
    });
    gagal.tutup->onClick.add(h, [handler] {
        if (handler) handler->GagalNego();
    });
    chat.setActive(false);

    h.audioManager = audio;
    h.platformManager = w.platformManager;
    h.panelChat = &chat;
    h.parentChat = &area;
    // Refers to the template by id, so it must match the name that bubbleTemplate registered.
    h.prefabChat = {kTemplateChat};
    h.berhasilJual = berhasil.panel;
    h.gagalJual = gagal.panel;
    h.imageBerhasil = berhasil.fill;
    h.imageGagal = gagal.fill;
    h.buttonChoose = &choose;
    h.buttonTolak = &tolak;
    h.buttonNaikan = &naikan;
    h.buttonTerima = &terima;
    h.textGainUang = berhasil.line1;
    h.textGainExp = berhasil.line2;
    h.textBarang = &barang;
    h.tutorial10 = w.tutorialManager ? w.tutorialManager->step(10) : nullptr;
    h.gameVariable = w.gameVariable;
    h.uang = w.uang;
    h.levelPemain = w.levelPemain;
    h.makanDanMinum = w.makanDanMinum;
    // The play pieces the auction puts away go while haggling too.
    if (w.mekanikLelang)
        for (std::size_t i = 0; i < w.mekanikLelang->listUiHide.size(); ++i) h.listUiToHide.push_back(w.mekanikLelang->listUiHide[i]);
    loadChatLines(h, dataDir() + "/chat.json");
    // Links both ways round: the spawner gets the handler here, and `w` keeps it for builders that
    // run afterwards.
    if (w.npcPembeliSpawner) w.npcPembeliSpawner->dialogPembeliHandler = &h;
    w.dialogPembeliHandler = &h;
}

}  // namespace lapak
