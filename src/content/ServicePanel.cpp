/*
 * Builds the common frame of a service window, a dim sheet over the whole canvas with a centred
 * card, title and close button, and the amber buttons that go on such a card. The frame is handed
 * back switched off, with pointers to its panel, card and title through which a caller can fill
 * and show it. Its close button doesn't hide the panel itself but asks the PlatformManager to.
 */
#include "content/ServicePanel.h"

#include <glm/vec4.hpp>

#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/PlatformManager.h"

namespace lapak {

using hudkit::image;
using hudkit::node;
using hudkit::rectOf;
using namespace theme;

namespace {
const glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.5f};
const glm::vec4 kCard{kPanel.r, kPanel.g, kPanel.b, 0.96f};
}  // namespace

ServicePanel servicePanel(eng::Scene& scene, const std::string& name, const std::string& title, glm::vec2 size,
                          PlatformManager* panels, AudioManager* audio) {
    ServicePanel p;
    eng::SceneObject* canvas = scene.findPath("/Canvas");
    // With no "/Canvas" the panel is created without a parent, so the pointers returned are still
    // set.
    auto& panel = canvas ? node(scene, name, *canvas) : scene.create(name);
    if (!panel.get<eng::RectTransform>()) panel.add<eng::RectTransform>();
    rectOf(panel).stretch();
    // The dim takes the pointer: nothing of the play view is used while the panel is up.
    image(panel, kDim, 0.0f).raycastTarget = true;
    // Takes the index Fade holds among its siblings, so the panel goes in ahead of it rather than
    // staying last.
    if (eng::SceneObject* fade = scene.findPath("/Canvas/Fade")) panel.setSiblingIndex(fade->siblingIndex());
    p.panel = &panel;

    auto& card = node(scene, "Kartu", panel);
    rectOf(card).place({0.5f, 0.5f}, {0.0f, 0.0f}, size, {0.5f, 0.5f});
    image(card, kCard, kRadius).raycastTarget = true;
    p.card = &card;

    auto& judul = node(scene, "TextJudul", card);
    // The 56 is the close button's 44 plus its 12 inset: on a card 600 wide the button starts at
    // 544 and the title ends kMargin before that.
    rectOf(judul).place({0.0f, 0.0f}, {kMargin, 14.0f}, {size.x - 2 * kMargin - 56.0f, 40.0f}, {0.0f, 0.0f});
    p.title = &hudkit::text(judul, title, 30.0f, eng::TextAlign::Left, kAmber, true);

    auto& tutup = node(scene, "ButtonTutup", card);
    rectOf(tutup).place({1.0f, 0.0f}, {-12.0f, 12.0f}, {44.0f, 44.0f}, {1.0f, 0.0f});
    image(tutup, kAmber, 22.0f).raycastTarget = true;
    auto& x = node(scene, "Text", tutup);
    rectOf(x).stretch();
    hudkit::text(x, "X", 24.0f, eng::TextAlign::Center, kInk, true);
    // The handler runs long after this call, so it tests both refs at each click: without audio
    // the click is silent, without a manager it closes nothing.
    eng::Ref<PlatformManager> closer = panels;
    eng::Ref<AudioManager> sound = audio;
    tutup.add<eng::Button>().onClick.add([closer, sound] {
        if (sound) sound->PlayFx("button");
        if (closer) closer->TutupUi();
    });
    panel.setActive(false);
    return p;
}

// Places the button from the parent's top left corner and returns it with no click handler; the
// caller adds its own.
eng::Button& serviceButton(eng::Scene& scene, eng::SceneObject& parent, const std::string& name, const std::string& label,
                           glm::vec2 topLeft, glm::vec2 size, float fontSize) {
    auto& o = node(scene, name, parent);
    rectOf(o).place({0.0f, 0.0f}, topLeft, size, {0.0f, 0.0f});
    image(o, kAmber, kRadius).raycastTarget = true;
    auto& t = node(scene, "Text", o);
    rectOf(t).stretch(6.0f);
    hudkit::text(t, label, fontSize, eng::TextAlign::Center, kInk, true);
    return o.add<eng::Button>();
}

}  // namespace lapak
