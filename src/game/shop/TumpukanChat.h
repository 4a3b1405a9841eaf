// Stacks the chat bubbles of the haggling panel: newest at the bottom, each sized to its text,
// the older ones pushed up; when they no longer fit, the stack scrolls and the oldest leave
// over the top. The bubbles' own anchors say which side they stand on.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace lapak {

class TumpukanChat final : public eng::Component {
    ENG_COMPONENT(TumpukanChat)
public:
    float lebarMaks = 640.0f;   // widest bubble, canvas units
    float jarak = 14.0f;        // between bubbles
    float padding = 18.0f;      // round the text inside a bubble
    float ukuranHuruf = 26.0f;  // the bubbles' font size
    float detikGeser = 0.25f;   // how long a scroll step takes
    glm::vec4 warnaPembeli{1.0f};  // the buyer's bubbles (left)
    glm::vec4 warnaPemain{1.0f};   // the payment line (right)

    // A bubble's size for this text (its rich-text tags do not count).
    glm::vec2 ukuranGelembung(const std::string& text) const;

    void onLateUpdate() override;
    void describe(eng::Fields& f) override;

private:
    float scroll_ = 0.0f;       // how far the stack is drawn below where it belongs
    float lastHeight_ = 0.0f;
};

}  // namespace lapak
