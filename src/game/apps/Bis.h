// The town bus: it pulls up at the stop the player waits at while a trip's screen fades out,
// and pulls away from the stop of arrival while it fades back in. Only a sight: the trip itself
// is the bus stop's.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"

namespace lapak {

class Bis final : public eng::Component {
    ENG_COMPONENT(Bis)
public:
    // Where it stands at each stop, facing the way it drives on.
    eng::RefList<eng::SceneObject> listBerhenti;
    float jarakJalan = 28.0f;  // metres it covers coming in and going away

    // Drives in to the stop point nearest `dekat` over `detik` seconds, slowing to a halt.
    void Datang(glm::vec3 dekat, float detik);
    // Stands at the stop point nearest `dekat`, then pulls away over `detik` seconds and hides.
    void Pergi(glm::vec3 dekat, float detik);
    // The stop point nearest `dekat`; null without any.
    eng::SceneObject* berhentiDekat(glm::vec3 dekat) const;

    void describe(eng::Fields& f) override;

private:
    void drive(eng::SceneObject& stop, float from, float to, float detik, bool arriving);
};

}  // namespace lapak
