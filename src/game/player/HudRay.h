#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace lapak {

// Keeps a dark copy behind each of the ray's two lines in step with it, so the lines read on a
// light wall as well as on a dark street.
class HudRay final : public eng::Component {
    ENG_COMPONENT(HudRay)
public:
    eng::Ref<eng::Text> textCursor, textCursor2;
    eng::Ref<eng::Text> shadow, shadow2;
    void onLateUpdate() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
