#include "game/items/ItemSampah.h"

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/player/RayNames.h"

namespace lapak {

// The interaction ray knows it by this name; a template copy would be "...(Clone)".
void ItemSampah::onCreate() { object().name = kNamaSampah; }

void ItemSampah::onStart() {
    if (partikelBau.empty()) return;
    if (eng::SceneObject* bau = scene().instantiate(partikelBau, &object())) {
        bau->transform.localPosition = glm::vec3(0.0f);
        bau_ = bau;
    }
}

eng::Routine ItemSampah::SpawnItem() {
    StopFisikaWadah(object());
    scene().tweens().shake(object(), 0.2f, 1.0f);
    co_await eng::wait(0.5f);

    co_await Pecah(DrawCaller::Sampah, 0, 2, 0.5f);  // none or one; the smell goes with the bag
}

void ItemSampah::describe(eng::Fields& f) {
    describeWadah(f);
    f.value("partikelBau", partikelBau);
}

}  // namespace lapak
