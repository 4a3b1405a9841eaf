// Turns the scene's canvases into triangles: every widget of the retained UI with the one
// look of the game (colours, rounded corners, pressed and disabled states), text through the
// font, fills, fades and pop-in scales. No GL here; the UI renderer uploads the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHit.h"

namespace eng {

class Scene;
class SceneObject;
class Canvas;
class Font;

struct UiVertex {
    glm::vec2 pos;    // window pixels, top-left origin
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec4 shape;  // x: 0 picture, 1 glyph; y: corner radius; zw: half size of the rounded box
    glm::vec2 local;  // position from the rounded box's centre
};

// One draw: a picture (by name) and a font page, optionally clipped to a pixel rectangle.
struct UiBatch {
    std::string image;
    int fontPage = 0;
    bool clipped = false;
    UiRect clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
    void clear();
    std::size_t triangleCount() const { return indices.size() / 3; }
};

// The game's one UI look.
struct UiTheme {
    glm::vec4 accent{0.95f, 0.64f, 0.25f, 1.0f};
    glm::vec4 panel{0.09f, 0.12f, 0.18f, 0.92f};
    glm::vec4 field{0.98f, 0.97f, 0.94f, 1.0f};
    glm::vec4 fieldText{0.13f, 0.16f, 0.2f, 1.0f};
    glm::vec4 placeholder{0.45f, 0.47f, 0.5f, 1.0f};
    glm::vec4 track{0.0f, 0.0f, 0.0f, 0.35f};
    glm::vec4 knob{1.0f, 1.0f, 1.0f, 1.0f};
    float hoverTint = 1.08f;
    float pressedTint = 0.78f;
    float disabledAlpha = 0.5f;
    float corner = 8.0f;  // canvas units, for widgets drawn without an image
};

// Multiplier of a widget's colour for its state (pressed darker, hovered lighter, disabled grey).
glm::vec4 stateTint(bool interactable, bool pressed, bool hovered, const UiTheme& theme);

// The rectangle of an image's fill in pixels and its texture coordinates (horizontal from the
// left, vertical from the bottom); false when nothing is left to draw.
bool fillRect(const UiRect& r, int method, float amount, UiRect& out, glm::vec4& uv);
// Outline of a radial fill: the centre first, then points along the rectangle's edge from the
// top, clockwise or not, covering `amount` of the full turn.
std::vector<glm::vec2> radialFan(const UiRect& r, float amount, bool clockwise);

class UiPainter {
public:
    explicit UiPainter(Font& font, UiTheme theme = {});
    // Everything the scene's canvases show, for a window of `width` x `height` pixels.
    // `realTime` drives the caret's blink.
    void paint(Scene& scene, int width, int height, double realTime, UiDrawList& out);
    const UiTheme& theme() const { return theme_; }

private:
    struct Ctx;
    void paintObject(Ctx& c, SceneObject& obj, float alpha, float scale, const UiRect& parentPx);
    void rect(Ctx& c, const UiRect& px, const glm::vec4& color, float radius, const std::string& image = {},
              glm::vec4 uv = {0, 0, 1, 1});
    void text(Ctx& c, const std::string& s, bool rich, const glm::vec4& color, float px, const UiRect& box, int align,
              bool wrap, bool bold, bool fit = false);
    void batchFor(Ctx& c, const std::string& image, int fontPage);

    Font& font_;
    UiTheme theme_;
};

}  // namespace eng
