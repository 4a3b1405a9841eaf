// A part icon of the repair panel: follows the pointer while dragged, and once it comes within
// reach of its own target it snaps onto it, stops following and counts one part repaired.
#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lapak {

class BetulinBarang;

class IconDrag final : public eng::Component {
    ENG_COMPONENT(IconDrag)
public:
    eng::Ref<eng::RectTransform> target;  // where this part goes
    eng::Ref<eng::RectTransform> _rectTransform;
    eng::Ref<eng::Canvas> _canvas;
    bool canDrag = true;
    glm::vec2 posisiAwal{0.0f};
    eng::Ref<BetulinBarang> betulinBarang;

    // Nearer than this (canvas units, centre to centre) and the icon snaps onto its target.
    static constexpr float kJarakSnap = 50.0f;
    static constexpr float kSnapSeconds = 0.25f;

    // The pointer at `pointer` (canvas units) while dragging the icon.
    void OnDrag(glm::vec2 pointer);
    void ResetPosisi();

    void onCreate() override;
    void describe(eng::Fields& f) override;

private:
    // How much a step of the anchored position moves the icon on the canvas (the parents' scale).
    glm::vec2 parentScale() const;
};

}  // namespace lapak
