// Gives a copied object its template's plain name ("Kardus(Clone)" becomes "Kardus"), so the
// interaction ray and the triggers that go by name treat copies like the original.
#pragma once

#include <string>

#include "engine/Component.h"

namespace lapak {

class UbahNama final : public eng::Component {
    ENG_COMPONENT(UbahNama)
public:
    // The name without the copy suffix and the spaces around what is left.
    static std::string plainName(const std::string& name);

    void onCreate() override;
};

}  // namespace lapak
