#include "content/Hud.h"

#include <string>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "game/core/PopUpMotion.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/IsiPemberitahuan.h"

namespace lapak {

namespace {

using hudkit::rectOf;

using namespace theme;

eng::SceneObject& node(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                       eng::RectTransform** rectOut = nullptr) {
    auto& o = scene.create(name, parent);
    auto& rect = o.add<eng::RectTransform>();
    if (rectOut) *rectOut = &rect;
    return o;
}

eng::Image& panel(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 anchor,
                  glm::vec2 pos, glm::vec2 size, glm::vec2 pivot) {
    auto& o = node(scene, name, &parent);
    rectOf(o).place(anchor, pos, size, pivot);
    auto& img = o.add<eng::Image>();
    img.color = kPanel;
    img.cornerRadius = kRadius;
    img.raycastTarget = false;
    return img;
}

eng::Text& label(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, const std::string& text,
                 float size, eng::TextAlign align, glm::vec4 color, bool bold) {
    return hudkit::text(node(scene, name, &parent), text, size, align, color, bold);
}

// A "+12 Rz" / "-12 Rz" pop-up: a text that rises and fades out.
// Payments start a row lower than gains, so a sale and a purchase in the same moment both read.
eng::SceneObject& moneyPopUp(eng::Scene& scene, const char* id, glm::vec4 color, float row) {
    auto& root = node(scene, id, nullptr);
    rectOf(root).stretch();
    rectOf(root).anchoredPosition.y = row;
    root.add<eng::CanvasGroup>().blocksRaycasts = false;
    root.add<PopUpMotion>();
    auto& text = label(scene, "Text", root, "", 28.0f, eng::TextAlign::Right, color, true);
    rectOf(text.object()).stretch();
    return root;
}

// A message entry: an amber bar that sweeps in from the left, dark text on it.
eng::SceneObject& messageEntry(eng::Scene& scene) {
    auto& root = node(scene, kTemplatePemberitahuan, nullptr);
    rectOf(root).stretch();
    auto& fill = root.add<eng::Image>();
    fill.color = glm::vec4(kAmber.r, kAmber.g, kAmber.b, 0.95f);
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.cornerRadius = kRadius;
    fill.raycastTarget = false;
    auto& isi = root.add<IsiPemberitahuan>();
    auto& text = label(scene, "Text", root, "", 24.0f, eng::TextAlign::Center, kInk, true);
    rectOf(text.object()).stretch(10.0f);
    isi.textComponent = &text;
    return root;
}

}  // namespace

Hud buildHud(eng::Scene& scene) {
    Hud hud;
    auto& canvas = scene.create("Canvas");
    canvas.add<eng::Canvas>();
    hud.canvas = &canvas;

    auto& root = node(scene, "Hud", &canvas);
    rectOf(root).stretch();

    // Top left: the clock with the day beside it.
    const glm::vec2 topLeft{0.0f, 0.0f}, topRight{1.0f, 0.0f}, top{0.5f, 0.0f};
    panel(scene, "PanelWaktu", root, topLeft, {kMargin, kMargin}, {240.0f, 64.0f}, topLeft);
    hud.textWaktu = &label(scene, "TextWaktu", root, "07:00", 40.0f, eng::TextAlign::Left, kCream, true);
    rectOf(hud.textWaktu->object()).place(topLeft, {kMargin + 18.0f, kMargin + 6.0f}, {120.0f, 52.0f}, topLeft);
    hud.textHari = &label(scene, "TextHari", root, "H1", 28.0f, eng::TextAlign::Right, kAmber, true);
    rectOf(hud.textHari->object()).place(topLeft, {kMargin + 146.0f, kMargin + 6.0f}, {76.0f, 52.0f}, topLeft);

    // Top right: the cash with a coin mark. The shop's panel comes under it, so the pop-ups rise
    // beside that panel, clear of its name and of the message strip above.
    panel(scene, "PanelUang", root, topRight, {-kMargin, kMargin}, {kRightColumn, 64.0f}, topRight);
    auto& coin = panel(scene, "IkonKoin", root, topRight, {-kMargin - 246.0f, kMargin + 12.0f}, {40.0f, 40.0f}, topLeft);
    coin.color = kAmber;
    coin.cornerRadius = 20.0f;
    hud.textUang = &label(scene, "TextUang", root, "0 Rz", 34.0f, eng::TextAlign::Right, kCream, true);
    rectOf(hud.textUang->object()).place(topRight, {-kMargin - 16.0f, kMargin + 6.0f}, {186.0f, 52.0f}, topRight);
    node(scene, "PopUpUang", &root, &hud.popUpParent);
    hud.popUpParent->place(topRight, {-kMargin - kRightColumn - 12.0f, kMargin + 92.0f}, {240.0f, 40.0f}, topRight);

    // Top centre: the message strip, between the two corner panels even on a narrow screen.
    node(scene, "panelPemberitahuan", &root, &hud.panelPemberitahuan);
    hud.panelPemberitahuan->place(top, {0.0f, kMargin + 6.0f}, {520.0f, 52.0f}, top);

    // The aiming mark in the middle of the view.
    auto& look = node(scene, "Look", &root);
    rectOf(look).place({0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    auto& dot = look.add<eng::Image>();
    dot.color = glm::vec4(kCream.r, kCream.g, kCream.b, 0.85f);
    dot.cornerRadius = 4.0f;
    dot.raycastTarget = false;
    hud.look = &look;

    scene.addTemplate(kTemplateUangPlus, [](eng::Scene& s) -> eng::SceneObject& {
        return moneyPopUp(s, kTemplateUangPlus, kGain, 0.0f);
    });
    scene.addTemplate(kTemplateUangMinus, [](eng::Scene& s) -> eng::SceneObject& {
        return moneyPopUp(s, kTemplateUangMinus, kLoss, 36.0f);
    });
    scene.addTemplate(kTemplatePemberitahuan, [](eng::Scene& s) -> eng::SceneObject& { return messageEntry(s); });
    return hud;
}

eng::SceneObject& buildFadePanel(eng::Scene& scene, eng::SceneObject& canvas) {
    auto& fade = node(scene, "Fade", &canvas);
    rectOf(fade).stretch();
    auto& img = fade.add<eng::Image>();
    img.color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    fade.add<eng::CanvasGroup>();
    fade.setActive(false);
    return fade;
}

}  // namespace lapak
