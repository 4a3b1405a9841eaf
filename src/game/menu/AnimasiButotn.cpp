/*
 * Ties the Button on the same object to a click cue and a pair of scale tweens, the second started
 * when the first completes.
 */
#include "game/menu/AnimasiButotn.h"

#include "engine/Scene.h"
#include "engine/Tween.h"

namespace lapak {

void AnimasiButotn::onStart() {
    button = object().get<eng::Button>();
    if (button) button->onClick.add(*this, [this] { ditekan(); });
}

void AnimasiButotn::ditekan() {
    if (audioManager) audioManager->PlayFx("button");
    // The cue has sounded by now even if the press has hidden the button; only the animation needs
    // it active.
    if (!isActiveAndEnabled()) return;
    eng::SceneObject& o = object();
    scene().tweens().scale(o, glm::vec3(kSkala), kDetik).onComplete(eng::whileAlive(*this, [this] {
        if (isActiveAndEnabled()) scene().tweens().scale(object(), glm::vec3(1.0f), kDetik);
    }));
}

void AnimasiButotn::describe(eng::Fields& f) {
    f.value("button", button).runtime();
    f.value("audioManager", audioManager).runtime();
}

}  // namespace lapak
