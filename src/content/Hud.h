// The gameplay HUD on the one canvas: clock and day, cash with its pop-ups, the message strip,
// the aiming mark, the templates they copy, and the full-screen fade panel.
#pragma once

namespace eng {
class Scene;
class SceneObject;
class Text;
class RectTransform;
}  // namespace eng

namespace lapak {

// Template ids of the HUD's copies.
inline constexpr const char* kTemplateUangPlus = "UangPlus";
inline constexpr const char* kTemplateUangMinus = "UangMinus";
inline constexpr const char* kTemplatePemberitahuan = "TeksPemberitahuan";

struct Hud {
    eng::SceneObject* canvas = nullptr;
    eng::Text* textWaktu = nullptr;
    eng::Text* textHari = nullptr;
    eng::Text* textUang = nullptr;
    eng::RectTransform* popUpParent = nullptr;
    eng::RectTransform* panelPemberitahuan = nullptr;
    eng::SceneObject* look = nullptr;
};

// "/Canvas" with "/Canvas/Hud/..." and the templates of the pop-ups and message entries.
Hud buildHud(eng::Scene& scene);
// "/Canvas/Fade": a black full-screen panel, hidden until a panel opens it. Built last so that
// it covers everything else on the canvas.
eng::SceneObject& buildFadePanel(eng::Scene& scene, eng::SceneObject& canvas);

}  // namespace lapak
