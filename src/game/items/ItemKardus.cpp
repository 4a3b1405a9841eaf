#include "game/items/ItemKardus.h"

#include "engine/Scene.h"
#include "engine/Tween.h"
#include "game/player/RayNames.h"

namespace lapak {

// The interaction ray knows it by this name; a template copy would be "...(Clone)".
void ItemKardus::onCreate() { object().name = kNamaKardus; }

eng::Routine ItemKardus::SpawnItem() {
    eng::SceneObject& self = object();
    StopFisikaWadah(self);
    scene().tweens().move(self, self.transform.localPosition + glm::vec3(0.0f, 1.0f, 0.0f), 0.5f).ease(eng::Ease::Linear);
    co_await eng::wait(0.5f);

    scene().tweens().shake(self, 0.2f, 1.0f);
    co_await eng::wait(0.5f);

    co_await Pecah(DrawCaller::Kardus, 1, 3, 0.3f);  // one or two
}

void ItemKardus::describe(eng::Fields& f) { describeWadah(f); }

}  // namespace lapak
