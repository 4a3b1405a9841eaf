// A tab bar for a panel of several pages: one page shown at a time, its tab tinted.
#pragma once

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Inspect.h"
#include "engine/Life.h"
#include "engine/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace lapak {

class NavigasiPanel final : public eng::Component {
    ENG_COMPONENT(NavigasiPanel)
public:
    glm::vec4 colorNavNormal{1.0f, 0.97f, 0.9f, 1.0f};
    glm::vec4 colorNavSelected{1.0f, 0.7f, 0.0f, 1.0f};
    eng::RefList<eng::Image> listImageButtonNav;
    eng::RefList<eng::SceneObject> content;

    // Shows page `index` (none for a number that is no page) and tints its tab.
    void GantiNav(int index);
    void describe(eng::Fields& f) override;
};

// The same for any lists of tabs and pages (Settings has its own pair).
void gantiNav(const eng::RefList<eng::Image>& tabs, const eng::RefList<eng::SceneObject>& pages, int index,
              const glm::vec4& normal, const glm::vec4& selected);

}  // namespace lapak
