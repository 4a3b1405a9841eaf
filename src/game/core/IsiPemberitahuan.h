// One message entry of the message strip: a fill image that sweeps in, with its text label.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"

namespace lapak {

class IsiPemberitahuan final : public eng::Component {
    ENG_COMPONENT(IsiPemberitahuan)
public:
    eng::Ref<eng::Text> textComponent;

    static constexpr float kFillSeconds = 0.5f;

    void SetContent(const std::string& pesan);
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
