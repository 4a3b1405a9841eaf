/*
 * Sets up what the player sees and uses when looking at something: the icon pictures, the name and
 * price lines under the crosshair, the interact and pickup controls, and the RaycastMaster that is
 * given all of them. The pictures are registered first, since images and the ray refer to them by
 * name. Controls come from the touch layout if it has an interact button, otherwise two key
 * prompts are built beside the crosshair. The resulting HudRayParts gives the caller the same
 * pieces the ray holds.
 */
#include "content/HudRaySetup.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/Hud.h"
#include "content/HudKit.h"
#include "content/HudTheme.h"
#include "content/IconPaint.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/player/RayNames.h"
#include "game/player/RaycastMaster.h"

namespace lapak {

namespace {

using hudkit::image;

using namespace theme;

// ---- Icon pictures: white shapes on clear, 64 x 64, tinted by the image colour. ----

using namespace iconpaint;

// The name doubles as the texture's key and as the sprite name the ray looks up, so renaming an
// icon means changing whatever refers to it.
struct Icon {
    const char* name;
    std::vector<Shape> shapes;
};

// Built on the first call and kept for the life of the process, so references to its entries stay
// valid. Shapes use the 64 x 64 picture's own coordinates, with y running down: the roof of
// "gudang" peaks at y 9 and its walls reach about y 55.
const std::vector<Icon>& icons() {
    static const std::vector<Icon> all = {
        {"komputer", {frame({32, 26}, {22, 15}, 3, 4), line({32, 41}, {32, 50}, 4), box({32, 52}, {13, 2.5f}, 2)}},
        {"sampah", {disc({32, 40}, 17), box({32, 21}, {4, 5}, 2), line({32, 16}, {24, 8}, 3.5f), line({32, 16}, {40, 8}, 3.5f)}},
        {"gudang", {tri({6, 28}, {32, 9}, {58, 28}), frame({32, 42}, {20, 13}, 1, 4), frame({32, 48}, {8, 7}, 0, 3)}},
        {"kardus", {frame({32, 36}, {21, 16}, 2, 4), line({11, 28}, {53, 28}, 3), box({32, 24}, {3, 5}, 0)}},
        {"pembeli", {disc({32, 19}, 10), box({32, 50}, {18, 13}, 10)}},
        {"halte bis", {frame({32, 29}, {23, 17}, 5, 4), line({10, 29}, {54, 29}, 3), line({32, 13}, {32, 29}, 3),
                       disc({19, 50}, 5.5f), disc({45, 50}, 5.5f)}},
        {"tidur", {box({34, 42}, {24, 5}, 2), box({17, 33}, {7, 4}, 3), line({10, 34}, {10, 54}, 4),
                   line({58, 42}, {58, 54}, 4), line({36, 8}, {50, 8}, 3), line({50, 8}, {36, 22}, 3),
                   line({36, 22}, {50, 22}, 3)}},
        {"papan toko", {frame({32, 22}, {23, 13}, 3, 4), line({20, 35}, {20, 57}, 4), line({44, 35}, {44, 57}, 4),
                        line({21, 22}, {43, 22}, 3)}},
        {"display barang", {line({10, 24}, {54, 24}, 4), line({10, 44}, {54, 44}, 4), line({12, 8}, {12, 58}, 4),
                            line({52, 8}, {52, 58}, 4), box({24, 16}, {5, 6}, 1), disc({40, 36}, 5.5f)}},
        {kIconBicara, {frame({32, 27}, {24, 16}, 10, 4), tri({17, 38}, {29, 40}, {12, 55}), disc({22, 27}, 3.5f),
                      disc({32, 27}, 3.5f), disc({42, 27}, 3.5f)}},
        {kIconBeli, {box({32, 43}, {19, 16}, 3), ring({32, 25}, 9, 4)}},
        {"ambil", {line({32, 40}, {32, 10}, 4.5f), line({32, 9}, {21, 21}, 4.5f), line({32, 9}, {43, 21}, 4.5f),
                   line({12, 44}, {12, 54}, 4.5f), line({12, 54}, {52, 54}, 4.5f), line({52, 54}, {52, 44}, 4.5f)}},
        // The right-hand tools on the interact button: sweep, spray, swing.
        {kIconSapu, {line({48, 6}, {30, 38}, 4.5f), box({29, 40}, {7, 3}, 1.5f), tri({12, 58}, {46, 58}, {29, 41}),
                     line({20, 62}, {22, 50}, 2), line({38, 62}, {36, 50}, 2)}},
        {kIconSemprot, {box({22, 42}, {10, 17}, 4), box({22, 21}, {6, 4}, 2), box({29, 17}, {4, 2.5f}, 1),
                        disc({41, 15}, 3), disc({50, 10}, 4), disc({51, 21}, 3.5f), disc({59, 14}, 3)}},
        {kIconPukul, {line({44, 20}, {16, 50}, 5), line({56, 8}, {44, 20}, 10), disc({56, 8}, 5), disc({14, 52}, 4.5f),
                      line({6, 20}, {14, 14}, 2.5f), line({4, 30}, {14, 26}, 2.5f)}},
        {kRayDefaultIcon, {box({32, 42}, {14, 13}, 6), box({21, 21}, {3.5f, 10}, 3.5f), box({29, 17}, {3.5f, 13}, 3.5f),
                           box({37, 17}, {3.5f, 13}, 3.5f), box({45, 21}, {3.5f, 10}, 3.5f), line({19, 42}, {9, 31}, 7)}},
    };
    return all;
}

void addIconPictures() {
    auto& lib = eng::textures();
    for (const Icon& icon : icons())
        if (!lib.has(icon.name)) {  // once per process: a re-add would make the window upload it again
            // The painter keeps its own copy of the shapes, so it can be run whenever the library
            // wants the pixels.
            const std::vector<Shape> shapes = icon.shapes;
            lib.add(icon.name, [shapes] { return paint(shapes); });
        }
}

// ---- HUD pieces ----

eng::SceneObject& node(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 pos,
                       glm::vec2 size) {
    // Everything is anchored to the middle of its parent, so positions are offsets from the
    // crosshair's centre and positive y goes down.
    auto& o = scene.create(name, &parent);
    o.add<eng::RectTransform>().place({0.5f, 0.5f}, pos, size);
    return o;
}

eng::Text& textLine(eng::Scene& scene, const std::string& name, eng::SceneObject& parent, glm::vec2 pos, float size,
                glm::vec4 color) {
    auto& t = hudkit::text(node(scene, name, parent, pos, {720.0f, size + 10.0f}), "", size, eng::TextAlign::Center,
                           color, true);
    // Names are shown letter for letter, with no markup read out of them.
    t.richText = false;
    return t;
}

// A desktop prompt: a glass tile with the action's picture and the key that does it.
eng::SceneObject& prompt(eng::Scene& scene, const char* name, eng::SceneObject& parent, glm::vec2 pos,
                         const char* key, const char* sprite, eng::Image** iconOut) {
    // The picture sits in the middle of the tile. The key cap is centred at -26, -26 and is 26
    // wide, so it spans -39 to -13 and sticks out 7 past the tile's top left corner.
    auto& tile = node(scene, name, parent, pos, {64.0f, 64.0f});
    image(tile, kPanel, kRadius);
    auto& icon = image(node(scene, "Icon", tile, {0.0f, 0.0f}, {40.0f, 40.0f}), kCream, 0.0f, sprite);
    // Only a caller that will change the picture later asks for it; the pickup prompt passes null
    // because its picture stays the same.
    if (iconOut) *iconOut = &icon;
    auto& cap = node(scene, "Key", tile, {-26.0f, -26.0f}, {26.0f, 26.0f});
    image(cap, kAmber, 6.0f);
    auto& letter = node(scene, "Label", cap, {0.0f, 0.0f}, {26.0f, 26.0f}).add<eng::Text>();
    letter.text = key;
    letter.fontSize = 18.0f;
    letter.color = kInk;
    letter.bold = true;
    letter.wrap = false;
    return tile;
}

// Prefers a camera under the object tagged "Player", so that another camera in the scene is not
// picked by chance. The fallback takes whichever camera is found and can still be null.
eng::Camera* playerCamera(eng::Scene& scene) {
    if (eng::SceneObject* player = scene.findWithTag("Player"))
        if (auto* cam = player->getInChildren<eng::Camera>(true)) return cam;
    return scene.findObjectOfType<eng::Camera>(true);
}

}  // namespace

const std::vector<std::string>& rayIconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Leaves out the default hand, the pickup picture and the three tool pictures, which keeps
        // 11 of the 16 in their table order. A new icon joins this list unless it is excluded
        // here. Names are compared as strings because comparing the bare pointers would compare
        // addresses.
        for (const Icon& icon : icons())
            if (std::string(icon.name) != kRayDefaultIcon && std::string(icon.name) != "ambil" &&
                std::string(icon.name) != kIconSapu && std::string(icon.name) != kIconSemprot &&
                std::string(icon.name) != kIconPukul)
                out.emplace_back(icon.name);
        return out;
    }();
    return names;
}

// Needs hud.look to be set, as it is used without a test; the canvas may be null, in which case
// the key prompts are built.
HudRayParts buildHudRay(eng::Scene& scene, const Hud& hud, GameVariable& gv) {
    addIconPictures();
    HudRayParts parts;
    eng::SceneObject& look = *hud.look;
    parts.crosshair = look.get<eng::Image>();

    // Under the crosshair: the target's name, and the price of goods on sale, each over a
    // dark copy of itself.
    auto& shadows = scene.create("BayanganTeks", &look).add<HudRay>();
    // Centred on the same point as the crosshair, so the offsets of the shadows can be compared
    // directly with those of the texts.
    shadows.object().add<eng::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {8.0f, 8.0f});
    // The shadows are created before the real lines, which puts them underneath, and sit 2 right
    // and 2 down: {2, 46} against {0, 44}. Move a line and its shadow together.
    shadows.shadow = &textLine(scene, "Bayangan", shadows.object(), {2.0f, 46.0f}, 26.0f, kShadow);
    shadows.shadow2 = &textLine(scene, "Bayangan2", shadows.object(), {2.0f, 78.0f}, 24.0f, kShadow);
    parts.textCursor = &textLine(scene, "TextCursor", look, {0.0f, 44.0f}, 26.0f, kCream);
    parts.textCursor2 = &textLine(scene, "TextCursor2", look, {0.0f, 76.0f}, 24.0f, kAmber);
    shadows.textCursor = parts.textCursor;
    shadows.textCursor2 = parts.textCursor2;

    eng::SceneObject* touch = hud.canvas ? hud.canvas->find("TouchControls") : nullptr;
    // The interact button decides for both controls. If the touch layout has it, the pickup button
    // and the icon are looked up there too and may come back null, so both are tested before use.
    if (touch && touch->find("ButtonInteract")) {
        parts.buttonInteract = touch->find("ButtonInteract");
        parts.buttonPickup = touch->find("ButtonPickup");
        if (eng::SceneObject* icon = touch->find("ButtonInteract/Icon")) parts.icon = icon->get<eng::Image>();
        if (parts.icon) {
            parts.icon->color = kCream;
            parts.icon->sprite = kRayDefaultIcon;
        }
    } else {
        parts.buttonInteract = &prompt(scene, "PromptInteract", look, {80.0f, 0.0f}, "E", kRayDefaultIcon, &parts.icon);
        parts.buttonPickup = &prompt(scene, "PromptPickup", look, {-80.0f, 0.0f}, "F", "ambil", nullptr);
    }
    // Both start hidden, since nothing is being looked at yet.
    for (eng::SceneObject* b : {parts.buttonInteract, parts.buttonPickup})
        if (b) b->setActive(false);

    // Lives on the system object if there is one, otherwise on the object that carries the
    // GameVariable.
    auto& ray = (gv.sistem ? *gv.sistem : gv.object()).add<RaycastMaster>();
    ray.gameVariable = &gv;
    ray.layerRaycast = static_cast<int>(eng::layers::kInteractionLayers);
    // buildHudPickup() also hangs the drop point on this camera and skips it when the camera is
    // null. That function sets the ray's pickupItem as well, so it has to run after this one.
    ray.playerCamera = playerCamera(scene);
    ray.imageInteract = parts.icon;
    ray.cursorImage = parts.crosshair;
    ray.buttonInteract = parts.buttonInteract;
    ray.buttonPickup = parts.buttonPickup;
    ray.textCursor = parts.textCursor;
    ray.textCursor2 = parts.textCursor2;
    // The ray gets names, not pictures; they match the library because both come from the same
    // icon table.
    ray.listSprite = rayIconNames();
    ray.DefaultSprite = kRayDefaultIcon;
    parts.ray = &ray;
    return parts;
}

}  // namespace lapak
