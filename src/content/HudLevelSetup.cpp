/*
 * Builds the experience bar and the hidden level-up panel, then adds a LevelPemain wired to both.
 * The bar's slider is a disabled value holder shared by two components: LevelPemain receives it
 * together with the texts, and HudLevel pairs it with the amber fill that shows it. The OK key on
 * the panel plays a sound and closes through the panel manager. The HUD root and canvas must exist
 * before the call, and the fade screen too if the panel is to go under it.
 */
#include "content/HudLevelSetup.h"

#include <string>

#include "content/Hud.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PlatformManager.h"
#include "game/progress/LevelPemain.h"

namespace lapak {

namespace {

using hudkit::node;
using hudkit::rectOf;

using namespace theme;

// Experience totals to leave each level, by the current level; level 0 is never played.
const std::vector<float> kBatasLevel{0.0f, 100.0f, 300.0f, 700.0f, 1500.0f};

// The anchor doubles as the pivot, so `pos` measures from a point of the parent to the same point
// of the box: with {0.5, 1} and y -22, the bottom edge sits 22 above the parent's bottom.
eng::Image& box(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, glm::vec4 color, float radius) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, anchor);
    auto& img = o.add<eng::Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.raycastTarget = false;
    return img;
}

eng::Text& label(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor,
                 glm::vec2 pos, glm::vec2 size, const std::string& text, float fontSize, eng::TextAlign align,
                 glm::vec4 color, bool bold) {
    auto& o = node(scene, name, parent);
    rectOf(o).place(anchor, pos, size, anchor);
    return hudkit::text(o, text, fontSize, align, color, bold);
}

}  // namespace

LevelPemain& buildHudLevel(eng::Scene& scene, const Hud& hud, eng::SceneObject& on, GameVariable& gv,
                           AudioManager& audio, PlatformManager& panels) {
    // Dereferenced unchecked, so "/Canvas/Hud" has to be built first.
    eng::SceneObject& root = *scene.findPath("/Canvas/Hud");
    const glm::vec2 topLeft{0.0f, 0.0f}, centre{0.5f, 0.5f};

    // Under the clock and the needs gauges: the level and percentage on one line, the bar, the
    // total below it.
    auto& bar = box(scene, "PanelLevel", root, topLeft, {kMargin, kMargin + 186.0f}, {240.0f, 84.0f}, kPanel, kRadius);
    eng::SceneObject& p = bar.object();
    auto& textLevel = label(scene, "TextLevel", p, topLeft, {18.0f, 6.0f}, {140.0f, 30.0f}, "LEVEL 1", 24.0f,
                            eng::TextAlign::Left, kCream, true);
    auto& textPersen = label(scene, "TextPersen", p, {1.0f, 0.0f}, {-18.0f, 6.0f}, {80.0f, 30.0f}, "0%", 24.0f,
                             eng::TextAlign::Right, kAmber, true);
    box(scene, "Track", p, topLeft, {18.0f, 42.0f}, {204.0f, 12.0f}, kShadow, 6.0f);
    // Same rectangle as the track, which is created first so that it lies behind. The width is the
    // panel's 240 less 18 on each side; at a fill amount of 0.5 the amber covers 102 of the 204.
    auto& fill = box(scene, "Fill", p, topLeft, {18.0f, 42.0f}, {204.0f, 12.0f}, kAmber, 6.0f);
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    auto& slider = fill.object().add<eng::Slider>();
    slider.interactable = false;
    slider.setEnabled(false);
    auto& textProgress = label(scene, "TextProgress", p, {1.0f, 0.0f}, {-18.0f, 58.0f}, {160.0f, 22.0f}, "0/100",
                               18.0f, eng::TextAlign::Right, glm::vec4(kCream.r, kCream.g, kCream.b, 0.75f), false);
    auto& mirror = p.add<HudLevel>();
    mirror.slider = &slider;
    mirror.fill = &fill;

    // The level-up panel: opened as a full-screen panel, so it sits under the fade screen.
    auto& naik = node(scene, "PanelNaikLevel", *hud.canvas);
    rectOf(naik).stretch();
    // Added by hand because box would switch raycastTarget off; the auction's result panels do the
    // same so that nothing under the dim can be pressed.
    auto& dim = naik.add<eng::Image>();
    dim.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.45f);
    // Takes the fade screen's place among the siblings; without a fade screen the panel keeps the
    // position it was created in.
    if (eng::SceneObject* fade = scene.findPath("/Canvas/Fade")) naik.setSiblingIndex(fade->siblingIndex());
    auto& card = box(scene, "Kartu", naik, centre, {0.0f, 0.0f}, {420.0f, 320.0f}, kPanel, kRadius);
    rectOf(card.object()).pivot = centre;
    eng::SceneObject& c = card.object();
    const glm::vec2 top{0.5f, 0.0f};
    auto centred = [&](eng::Text& t) { rectOf(t.object()).pivot = top; };
    centred(label(scene, "TextJudul", c, top, {0.0f, 22.0f}, {380.0f, 44.0f}, "NAIK LEVEL!", 36.0f,
                  eng::TextAlign::Center, kAmber, true));
    // A radius of half the side makes the square a circle. The number is a child of the card, not
    // of the badge, so both offsets count from the card's top.
    auto& badge = box(scene, "Lencana", c, top, {0.0f, 78.0f}, {130.0f, 130.0f}, kAmber, 65.0f);
    rectOf(badge.object()).pivot = top;
    auto& textLevelup = label(scene, "TextLevelup", c, top, {0.0f, 86.0f}, {130.0f, 110.0f}, "2", 80.0f,
                              eng::TextAlign::Center, kInk, true);
    centred(textLevelup);
    auto& ok = box(scene, "ButtonOk", c, {0.5f, 1.0f}, {0.0f, -22.0f}, {180.0f, 56.0f}, kAmber, kRadius);
    rectOf(ok.object()).pivot = {0.5f, 1.0f};
    // box turned pointer hits off; the button needs them on its image to be pressed.
    ok.raycastTarget = true;
    auto& okText = label(scene, "Text", ok.object(), topLeft, {}, {}, "OK", 28.0f, eng::TextAlign::Center, kInk, true);
    rectOf(okText.object()).stretch();
    auto& button = ok.object().add<eng::Button>();
    // The click comes long after this function has returned, so the handler keeps its own Refs and
    // tests each one before use.
    eng::Ref<PlatformManager> closer = &panels;
    eng::Ref<AudioManager> sound = &audio;
    button.onClick.add([closer, sound] {
        if (sound) sound->PlayFx("button");
        if (closer) closer->TutupUi();
    });
    // Hidden only once it is complete; LevelPemain below gets the panel and its number text by
    // pointer.
    naik.setActive(false);

    auto& level = on.add<LevelPemain>();
    level.audioManager = &audio;
    level.gameVariable = &gv;
    level.sliderLevel = &slider;
    level.textLevel = &textLevel;
    level.textPersen = &textPersen;
    level.textProgress = &textProgress;
    level.panelNaikLevel = &naik;
    level.textLevelup = &textLevelup;
    level.platformManager = &panels;
    // Indexed by the current level: level 1 is left at a total of 100, which is why the progress
    // label starts as "0/100". The last index is 4, with 1500.
    level.listBatasLevel = kBatasLevel;
    return level;
}

}  // namespace lapak
