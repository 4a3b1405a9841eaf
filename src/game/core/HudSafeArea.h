// Keeps the HUD's cards where nothing else is, for whatever shape the window has: the pop-up
// cards beside the aiming mark go to the free spot nearest their own (clear of the touch
// buttons, the corner panels and the aim), and pieces too wide for a narrow screen shrink.
// Laid out again whenever the canvas changes size.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/ui/RectTransform.h"

namespace eng {
class Canvas;
}  // namespace eng

namespace lapak {

// Where a card of `size` goes on a canvas of `canvas` units: the free spot nearest `preferred`
// (its centre, from the canvas centre) at the largest of a few scales, `margin` from the edges
// and from every blocked rectangle. `free` is false when no spot was free at any scale (then the
// card keeps `preferred` at the smallest scale).
struct CardSpot {
    glm::vec2 centre{0.0f};  // from the canvas centre
    float scale = 1.0f;
    bool free = true;
};
CardSpot findCardSpot(glm::vec2 canvas, glm::vec2 size, glm::vec2 preferred, const std::vector<eng::UiRect>& blocked,
                      float margin);

class HudSafeArea final : public eng::Component {
    ENG_COMPONENT(HudSafeArea)
public:
    // A card centred in a holder at the canvas centre: the holder takes the scale, the card the
    // offset, so the card's own pop-in tween is left alone.
    struct Card {
        eng::Ref<eng::RectTransform> rect;
        glm::vec2 preferred{0.0f};
        bool blocksLater = false;  // the cards after it keep clear of where it went (the hotbar)
    };
    // A piece that keeps `reserve` canvas units free on each side, shrinking when it must.
    struct Wide {
        eng::Ref<eng::RectTransform> rect;
        float reserve = 0.0f;
    };

    eng::Ref<eng::Canvas> canvas;
    eng::RefList<eng::RectTransform> keepClear;  // what no card may cover
    eng::UiRect aim{-112.0f, -36.0f, 224.0f, 132.0f};  // the aiming mark, its name lines and prompts, from the centre
    float margin = 12.0f;
    std::vector<Card> cards;
    std::vector<Wide> wide;

    // What the cards must keep clear of on the current canvas.
    std::vector<eng::UiRect> blocked() const;
    void Layout();

    void onStart() override;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;

private:
    glm::vec2 laidOutFor_{0.0f};
};

}  // namespace lapak
