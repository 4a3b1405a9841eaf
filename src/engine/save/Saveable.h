// Marks a scene object for the save kit: its position, rotation and the persisted fields of its
// components are saved. On a template's copy it also says to re-create the copy on load.
#pragma once

#include <string>

#include "engine/Component.h"

namespace eng {

class Saveable final : public Component {
    ENG_COMPONENT(Saveable)
public:
    // The object's identity in the file. Empty on a built object: its path serves; empty on a
    // template's copy: the kit gives it the next free "d<n>" when it first saves it.
    std::string id;
    // A built object whose being switched on or off is part of its state (a tool that broke
    // stays off); a template's copy always keeps it.
    bool saveActive = false;

    void describe(Fields& f) override;
};

}  // namespace eng
