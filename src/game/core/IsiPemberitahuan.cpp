/*
 * Restarts the entry's fill sweep from empty and replaces its label text; either widget may be
 * absent, and the other is still updated.
 */
#include "game/core/IsiPemberitahuan.h"

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/Widgets.h"

namespace lapak {

void IsiPemberitahuan::SetContent(const std::string& pesan) {
    if (auto* fill = object().get<eng::Image>()) {
        fill->setFill(0.0f);
        scene().tweens().fill(*fill, 1.0f, kFillSeconds);
    }
    if (textComponent) textComponent->text = pesan;
}

void IsiPemberitahuan::describe(eng::Fields& f) {
    f.value("textComponent", textComponent);
    f.op("SetContent", this, &IsiPemberitahuan::SetContent);
}

}  // namespace lapak
