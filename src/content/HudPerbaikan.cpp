/*
 * Builds two panels on the town's HUD canvas, one where stains are tapped off an item and one
 * where parts are dragged onto it, and hands their pieces to BersihinBarang and BetulinBarang.
 * Both go through the same steps: frame() lays out the shared card, the builder adds its own
 * pieces, reward() puts a hidden result card on top, closes() wires the two ways out, and the
 * finished panel is switched off. The pointers are then copied into the component, which has to
 * run the panel from there. Nothing here opens a panel or counts progress.
 */
#include "content/HudPerbaikan.h"

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/TownWiring.h"
#include "content/WorkPictures.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/PlatformManager.h"
#include "game/items/BersihinBarang.h"
#include "game/items/BetulinBarang.h"
#include "game/items/IconDrag.h"
#include "game/tutorial/TutorialManager.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;
using namespace theme;

// Anchors and pivots are fractions with y running down: {0, 0} is the top left, {0.5, 1} the
// middle of the bottom edge. An offset that lifts a box off the bottom is therefore negative, like
// the -22 of "ButtonLanjut".
const glm::vec2 kTopLeft{0.0f, 0.0f}, kTop{0.5f, 0.0f}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 1.0f};
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
// The theme's panel colour with its alpha forced to 1, so neither the dim nor the HUD shows
// through the card.
const glm::vec4 kCard{kPanel.r, kPanel.g, kPanel.b, 1.0f};
const glm::vec4 kCreamSoft{kCream.r, kCream.g, kCream.b, 0.72f};
// The work cloth under the item: light, so dark stains and parts read on it.
const glm::vec4 kCloth{0.91f, 0.87f, 0.78f, 1.0f};
const glm::vec4 kSlot{0.26f, 0.22f, 0.17f, 0.9f};

// The layout inside is fixed by hand: the cloth spans 24 to 480 across and the column 512 to 916,
// leaving 24 free at the right edge as at the left. A new width means adjusting kAreaSize,
// kColumnX and kColumnW together.
const glm::vec2 kCardSize{940.0f, 640.0f};
// Stains and targets fall within ±180 × ±228 of the cloth's middle; the cloth holds them whole.
const glm::vec2 kAreaPos{24.0f, 68.0f}, kAreaSize{456.0f, 548.0f};
constexpr float kColumnX = 512.0f, kColumnW = 404.0f;
// A stain centred 180 to the side reaches 180 + 48 = 228, exactly half the cloth's width of 456,
// so a larger stain would hang over the edge.
constexpr float kNoda = 96.0f;
// Sizes in the repair panel follow from this one: a tray slot is 84 + 16 = 100, a target 84 + 12 =
// 96 and the outline inside it 84 - 8 = 76.
constexpr float kPart = 84.0f;

// Anchor and pivot are separate here because tray slots and parts are measured from the card's top
// left but positioned by their own centre.
eng::SceneObject& placed(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor,
                         glm::vec2 pos, glm::vec2 size, glm::vec2 pivot) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, pivot);
    return o;
}

// An empty sprite name leaves a plain box in the given colour; with a sprite the colour acts as
// its tint, so pictures that should keep their own colours are given white.
eng::Image& box(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, glm::vec4 color, float radius, glm::vec2 pivot, const std::string& sprite = {}) {
    return hudkit::image(placed(scene, name, parent, anchor, pos, size, pivot), color, radius, sprite);
}

// Text made here starts out anchored to the parent's top left. Callers that want it elsewhere pass
// empty position and size and then call stretch() or place() on its rect, which replaces both.
eng::Text& label(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 pos, glm::vec2 size,
                 const std::string& text, float fontSize, glm::vec4 color, bool bold,
                 eng::TextAlign align = eng::TextAlign::Left) {
    return hudkit::text(placed(scene, name, parent, kTopLeft, pos, size, kTopLeft), text, fontSize, align, color, bold);
}

// A close or continue control: plays the HUD's click, resets the panel and closes it.
template <class Panel>
void closes(eng::Button& b, Panel& panel, PlatformManager* platform, AudioManager* audio) {
    // The handler runs long after this function has returned, so it holds its own Refs by value
    // and tests each one before use; a missing sound or platform manager just drops that step.
    eng::Ref<Panel> owner = &panel;
    eng::Ref<PlatformManager> pm = platform;
    eng::Ref<AudioManager> sound = audio;
    b.onClick.add(panel, [owner, pm, sound] {
        if (sound) sound->PlayFx("button");
        // Progress is reset before the panel closes, so leaving halfway through and continuing
        // from the reward card end in the same state.
        if (owner) owner->ResetProgress();
        if (pm) pm->TutupUi();
    });
}

// Hangs from the card's top right corner, which is both anchor and pivot, so -14 and 14 move it
// inward. The radius of 24 is half of its 48 size and makes it round.
eng::Button& closeKey(eng::Scene& scene, eng::SceneObject& card) {
    auto& x = box(scene, "ButtonTutup", card, {1.0f, 0.0f}, {-14.0f, 14.0f}, {48.0f, 48.0f}, kAmber, 24.0f, {1.0f, 0.0f});
    x.raycastTarget = true;
    rectOf(label(scene, "Text", x.object(), {}, {}, "X", 26.0f, kInk, true, eng::TextAlign::Center).object()).stretch();
    return x.object().add<eng::Button>();
}

// What both panels share: the dimmed screen, the card with its title, hint and progress line,
// the cloth with the item's picture.
struct Frame {
    eng::SceneObject* panel = nullptr;
    eng::SceneObject* card = nullptr;
    // The cloth's rect, which becomes the component's rectTransformParent; in the repair panel the
    // targets are its children too, so their positions count from the cloth's middle.
    eng::RectTransform* area = nullptr;
    eng::Image* picture = nullptr;
    eng::Text* progress = nullptr;
    eng::Button* close = nullptr;
};
// The panel comes back still active; the caller adds its own pieces and switches it off. Later
// siblings draw over earlier ones, so the order of creation here is also the order of layers.
Frame frame(eng::Scene& scene, eng::SceneObject& canvas, const std::string& name, const std::string& title,
            const std::string& hint, const std::string& progressTemplate) {
    Frame f;
    auto& panel = node(scene, name, canvas);
    rectOf(panel).stretch();
    hudkit::image(panel, kDim, 0.0f).raycastTarget = true;  // nothing under the panel takes a press
    // A new panel would land last on the canvas and cover the screen fade. Taking over the fade's
    // sibling index puts it just below; without a fade it simply stays last.
    if (eng::SceneObject* fade = scene.findPath("/Canvas/Fade")) panel.setSiblingIndex(fade->siblingIndex());
    auto& card = box(scene, "Kartu", panel, kCentre, {0.0f, 0.0f}, kCardSize, kCard, kRadius, kCentre);
    card.raycastTarget = true;
    eng::SceneObject& c = card.object();
    label(scene, "TextJudul", c, {kMargin, 16.0f}, {kCardSize.x - 120.0f, 40.0f}, title, 32.0f, kAmber, true);
    auto& area = box(scene, "Area", c, kTopLeft, kAreaPos, kAreaSize, kCloth, 10.0f, kTopLeft);
    f.area = area.object().get<eng::RectTransform>();
    // No picture is set yet: the component receives this image and its rect. At 440 wide it leaves
    // 8 of cloth free on either side.
    auto& pic = box(scene, "GambarBarang", area.object(), kCentre, {0.0f, 0.0f}, {440.0f, 440.0f}, glm::vec4(1.0f), 0.0f,
                    kCentre);
    f.picture = &pic;
    auto& tip = label(scene, "TextPetunjuk", c, {kColumnX, 76.0f}, {kColumnW, 64.0f}, hint, 22.0f, kCreamSoft, false);
    tip.wrap = true;
    f.progress = &label(scene, "TextProgress", c, {kColumnX, 150.0f}, {kColumnW, 48.0f}, progressTemplate, 36.0f, kCream,
                        true);
    f.close = &closeKey(scene, c);
    f.panel = &panel;
    f.card = &c;
    return f;
}

// The reward: the panel dimmed again, a card whose badge fills, the title, a line and the exp.
struct Reward {
    eng::SceneObject* panel = nullptr;
    eng::Image* fill = nullptr;
    eng::Text* exp = nullptr;
    eng::Button* next = nullptr;
};
// Call this after everything else has been added to the panel. The reward is a child of the panel,
// and being the last one it covers the card and its dim takes the presses meant for the pieces
// below.
Reward reward(eng::Scene& scene, eng::SceneObject& panel, const std::string& title, const std::string& sub) {
    Reward r;
    auto& root = node(scene, "Reward", panel);
    rectOf(root).stretch();
    hudkit::image(root, kDim, 0.0f).raycastTarget = true;
    auto& card = box(scene, "Kartu", root, kCentre, {0.0f, 0.0f}, {470.0f, 420.0f}, kCard, kRadius, kCentre);
    eng::SceneObject& c = card.object();
    box(scene, "Lencana", c, kTop, {0.0f, 26.0f}, {140.0f, 140.0f}, kShadow, 70.0f, kTop);
    // The same circle as the dark badge beneath it, so the badge shows wherever the radial fill
    // has not yet reached. The component gets this image as fillReward.
    auto& fill = box(scene, "Fill", c, kTop, {0.0f, 26.0f}, {140.0f, 140.0f}, kGain, 70.0f, kTop);
    fill.fillMethod = eng::FillMethod::Radial360;
    rectOf(label(scene, "Tanda", fill.object(), {}, {}, "\xE2\x9C\x93", 84.0f, kInk, true, eng::TextAlign::Center).object())
        .stretch();
    // label() anchors to the top left, so the line is placed again around the card's top middle.
    // Its width of 430 leaves 20 on either side of the 470 card.
    auto centred = [&](const char* name, float y, float h, const std::string& text, float size, glm::vec4 color, bool bold) {
        auto& t = label(scene, name, c, {}, {}, text, size, color, bold, eng::TextAlign::Center);
        rectOf(t.object()).place(kTop, {0.0f, y}, {430.0f, h}, kTop);
        return &t;
    };
    centred("TextJudul", 178.0f, 52.0f, title, 44.0f, kGain, true);
    centred("TextKeterangan", 232.0f, 30.0f, sub, 22.0f, kCreamSoft, false);
    r.exp = centred("TextExp", 266.0f, 40.0f, "", 32.0f, kAmber, true);
    auto& next = box(scene, "ButtonLanjut", c, kBottom, {0.0f, -22.0f}, {220.0f, 64.0f}, kAmber, kRadius, kBottom);
    next.raycastTarget = true;
    rectOf(label(scene, "Text", next.object(), {}, {}, "Lanjut", 28.0f, kInk, true, eng::TextAlign::Center).object())
        .stretch(6.0f);
    r.next = &next.object().add<eng::Button>();
    // Starts hidden; the component holds this root as its reward and needs it to show the result.
    root.setActive(false);
    r.panel = &root;
    r.fill = &fill;
    return r;
}

// A stain taps off with the HUD's click.
void addStainTemplate(eng::Scene& scene, AudioManager* audio) {
    // The template outlives this call, so its maker captures a Ref by value and passes it on to
    // the click handler of every stain it creates.
    const eng::Ref<AudioManager> sound = audio;
    scene.addTemplate(kTemplateNoda, [sound](eng::Scene& s) -> eng::SceneObject& {
        auto& o = s.create(kTemplateNoda);
        // Anchored and pivoted at the centre, so once a stain is put under the cloth its position
        // is an offset from the cloth's middle.
        o.add<eng::RectTransform>().place(kCentre, {0.0f, 0.0f}, {kNoda, kNoda}, kCentre);
        hudkit::image(o, glm::vec4(1.0f), 0.0f).raycastTarget = true;
        o.add<eng::Button>().onClick.add([sound] {
            if (sound) sound->PlayFx("button");
        });
        return o;
    });
}

// The wiring at the end only copies pointers and names, so those the wiring lacks, such as the
// tutorial step or the audio manager, reach the component as null.
void buildBersihin(eng::Scene& scene, TownWiring& w, BersihinBarang& b, TutorialStep* step) {
    Frame f = frame(scene, *w.hud.canvas, "PanelBersihin", "BERSIHKAN BARANG",
                    "Ketuk setiap noda sampai barangnya bersih.", "Kebersihan");
    // The sponge, large and faint, fills the column under the progress.
    box(scene, "Spons", *f.card, kTopLeft, {kColumnX + kColumnW * 0.5f, 400.0f}, {200.0f, 200.0f},
        glm::vec4(kCream.r, kCream.g, kCream.b, 0.16f), 0.0f, kCentre, kIconSpons);
    const Reward r = reward(scene, *f.panel, "BERSIH!", "Barangmu kinclong lagi");
    closes(*f.close, b, w.platformManager, w.audioManager);
    closes(*r.next, b, w.platformManager, w.audioManager);
    f.panel->setActive(false);

    b.tutorial5 = step;
    b.audioManager = w.audioManager;
    b.platformManager = w.platformManager;
    b.panelBersihinBarang = f.panel;
    b.rectTransformParent = f.area;
    b.itemImageRect = f.picture->object().get<eng::RectTransform>();
    b.imageItem = f.picture;
    // Only the template's id is stored; the stain itself is made by the function registered in
    // addStainTemplate().
    b.prefabNoda = {kTemplateNoda};
    b.textProgress = f.progress;
    b.textExp = r.exp;
    b.sprites = stainPictureNames();
    b.reward = r.panel;
    b.fillReward = r.fill;
    b.levelPemain = w.levelPemain;
    b.akhiranGambar = kAkhiranGambarBesar;
    b.keteranganItem = w.keteranganItem;
}

// Builds back to front: tray, slots, targets, then parts, and the reward last. Targets and parts
// are pushed onto the component's lists rather than replacing them, so building twice on one
// component would leave doubled entries.
void buildBetulin(eng::Scene& scene, TownWiring& w, BetulinBarang& b, TutorialStep* step) {
    Frame f = frame(scene, *w.hud.canvas, "PanelBetulin", "PERBAIKI BARANG",
                    "Seret tiap komponen ke tempatnya di barang.", "Perbaikan");
    const std::vector<std::string>& parts = partPictureNames();
    // The order must match partPictureNames(), since one index picks the name, the picture, the
    // slot and the target. The table has five entries and kJumlahPart must not go beyond it.
    static const char* const kNames[] = {"Sekrup", "Per", "Chip", "Baterai", "Kabel"};
    // The tray: three slots over two, under the progress line.
    auto& rak = box(scene, "Rak", *f.card, kTopLeft, {kColumnX, 230.0f}, {kColumnW, 276.0f}, kShadow, kRadius, kTopLeft);
    label(scene, "TextRak", rak.object(), {16.0f, 10.0f}, {kColumnW - 32.0f, 26.0f}, "KOMPONEN", 18.0f, kCreamSoft, true);
    const float slot = kPart + 16.0f;
    // Each row is centred in the column by its own width. Row 0 is 3 * 100 + 2 * 24 = 348 wide, so
    // its first centre is 512 + 28 + 50 = 590 and the next two 714 and 838, at y 326. Row 1 is 224
    // wide, with centres at 652 and 776, at y 440. A sixth part would need a new layout, as row 1
    // is measured for two.
    auto slotCentre = [&](int i) {
        const int row = i < 3 ? 0 : 1, col = i < 3 ? i : i - 3;
        const float rowW = (row == 0 ? 3.0f : 2.0f) * slot + (row == 0 ? 2.0f : 1.0f) * 24.0f;
        const float x = kColumnX + (kColumnW - rowW) * 0.5f + slot * 0.5f + static_cast<float>(col) * (slot + 24.0f);
        return glm::vec2(x, 230.0f + 46.0f + slot * 0.5f + static_cast<float>(row) * (slot + 14.0f));
    };
    for (int i = 0; i < BetulinBarang::kJumlahPart; ++i)
        box(scene, std::string("Slot") + kNames[i], *f.card, kTopLeft, slotCentre(i), {slot, slot}, kSlot, 12.0f, kCentre);

    // Targets on the cloth, each showing the outline of the part it takes.
    std::vector<eng::RectTransform*> targets;
    // All targets start on the cloth's middle, one over another; the component gets their rects in
    // listRectImage to spread them out.
    for (int i = 0; i < BetulinBarang::kJumlahPart; ++i) {
        auto& t = box(scene, std::string("Target") + kNames[i], f.area->object(), kCentre, {0.0f, 0.0f},
                      {kPart + 12.0f, kPart + 12.0f}, glm::vec4(kInk.r, kInk.g, kInk.b, 0.55f), 0.0f, kCentre, "ring");
        box(scene, "Bayangan", t.object(), kCentre, {0.0f, 0.0f}, {kPart - 8.0f, kPart - 8.0f},
            glm::vec4(0.1f, 0.08f, 0.06f, 0.35f), 0.0f, kCentre, parts[static_cast<std::size_t>(i)]);
        targets.push_back(t.object().get<eng::RectTransform>());
        b.listRectImage.push_back(targets.back());
    }
    // The parts, over everything on the card so a dragged one passes above the cloth.
    for (int i = 0; i < BetulinBarang::kJumlahPart; ++i) {
        // Uses the same centre as its slot but is a child of the card, not of the slot, so slot
        // and part can be told apart while dragging.
        auto& icon = box(scene, std::string("Part") + kNames[i], *f.card, kTopLeft, slotCentre(i), {kPart, kPart},
                         glm::vec4(1.0f), 0.0f, kCentre, parts[static_cast<std::size_t>(i)]);
        icon.raycastTarget = true;
        icon.object().add<eng::PointerEvents>();
        auto& drag = icon.object().add<IconDrag>();
        // Ties the part to the target of the same index, the one that shows its outline.
        drag.target = targets[static_cast<std::size_t>(i)];
        drag.betulinBarang = &b;
        b.listIcon.push_back(&drag);
    }
    const Reward r = reward(scene, *f.panel, "BERES!", "Barangmu berfungsi lagi");
    closes(*f.close, b, w.platformManager, w.audioManager);
    closes(*r.next, b, w.platformManager, w.audioManager);
    // Hidden only once all pieces exist, so the scene starts with the panel closed.
    f.panel->setActive(false);

    b.tutorial6 = step;
    b.audioManager = w.audioManager;
    b.platformManager = w.platformManager;
    b.panelBetulinBarang = f.panel;
    b.imageBarang = f.picture;
    b.rectTransformParent = f.area;
    b.textProgress = f.progress;
    b.textExp = r.exp;
    b.reward = r.panel;
    b.fillReward = r.fill;
    b.levelPemain = w.levelPemain;
    b.akhiranGambar = kAkhiranGambarBesar;
    b.keteranganItem = w.keteranganItem;
}

}  // namespace

// Without the system object, the canvas or either component it returns before registering or
// building anything, so there is never just one of the two panels. Pictures and the stain template
// are registered first because the panels refer to them by name.
void buildHudPerbaikan(eng::Scene& scene, TownWiring& w) {
    if (!w.sistem || !w.hud.canvas || !w.bersihinBarang || !w.betulinBarang) return;
    addWorkPictures();
    addStainTemplate(scene, w.audioManager);
    // Step 5 belongs to cleaning and step 6 to repairing; with no tutorial manager both are null
    // and the panels are built all the same.
    buildBersihin(scene, w, *w.bersihinBarang, w.tutorialManager ? w.tutorialManager->step(5) : nullptr);
    buildBetulin(scene, w, *w.betulinBarang, w.tutorialManager ? w.tutorialManager->step(6) : nullptr);
}

}  // namespace lapak
