#include "content/HudSafeAreaSetup.h"

#include "content/Hud.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace lapak {

HudSafeArea& buildHudSafeArea(eng::Scene& scene, const Hud& hud) {
    eng::SceneObject& canvasObj = *hud.canvas;
    auto& area = scene.create("HudSafeArea", &canvasObj).add<HudSafeArea>();
    area.canvas = canvasObj.get<eng::Canvas>();
    auto rect = [&](const char* path) -> eng::RectTransform* {
        eng::SceneObject* o = canvasObj.find(path);
        return o ? o->get<eng::RectTransform>() : nullptr;
    };

    for (const char* path : {"Hud/PanelWaktu", "Hud/PanelUang", "Hud/PanelKebutuhan", "Hud/PanelLevel",
                             "Hud/PanelToko", "Hud/panelPemberitahuan"})
        if (auto* r = rect(path)) area.keepClear.push_back(r);
    // On a phone: the stick and every button (the look area is the free half itself).
    if (eng::SceneObject* touch = canvasObj.find("TouchControls"))
        for (eng::SceneObject* o : touch->children())
            if (o->name == "Joystick" || o->name.rfind("Button", 0) == 0)
                if (auto* r = o->get<eng::RectTransform>()) area.keepClear.push_back(r);

    // The hotbar wants the bottom edge's middle; where the touch buttons leave room on a phone.
    if (auto* r = rect("Hud/Hotbar/Bar")) area.cards.push_back({r, r->anchoredPosition, true});
    // The cards want the right of the aiming mark, their left edge this far from it, as they
    // sit on a desktop.
    const struct {
        const char* path;
        float gap;
    } kCards[] = {{"Hud/Look/KeteranganItem/UiItem", 124.0f}, {"Hud/Look/KeteranganGudang/UiGudang", 140.0f},
                   {"Hud/Look/KeteranganDisplay/UiDisplay", 124.0f}};
    for (const auto& c : kCards)
        if (auto* r = rect(c.path)) area.cards.push_back({r, {c.gap + r->sizeDelta.x * 0.5f, 0.0f}});

    // The bid band spans the screen; the message strip must pass between the corner panels.
    if (auto* r = rect("Lelang/Mekanik/PanelBid")) area.wide.push_back({r, 24.0f});
    if (auto* r = rect("Hud/panelPemberitahuan")) area.wide.push_back({r, 316.0f});
    return area;
}

}  // namespace lapak
