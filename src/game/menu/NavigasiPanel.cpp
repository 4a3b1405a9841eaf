/*
 * Switches tabbed pages by first resetting all tabs and pages, then marking the chosen one;
 * NavigasiPanel passes its own lists and colours to the free function.
 */
#include "game/menu/NavigasiPanel.h"

namespace lapak {

void gantiNav(const eng::RefList<eng::Image>& tabs, const eng::RefList<eng::SceneObject>& pages, int index,
              const glm::vec4& normal, const glm::vec4& selected) {
    for (const auto& img : tabs.items)
        if (img) img->color = normal;
    for (const auto& page : pages.items)
        if (page) page->setActive(false);
    // A negative index stops here with no page shown, before the cast would turn it into a huge
    // unsigned number.
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // Each list has its own bounds check, so they may differ in length.
    if (i < pages.items.size() && pages.items[i]) pages.items[i]->setActive(true);
    if (i < tabs.items.size() && tabs.items[i]) tabs.items[i]->color = selected;
}

void NavigasiPanel::GantiNav(int index) { gantiNav(listImageButtonNav, content, index, colorNavNormal, colorNavSelected); }

void NavigasiPanel::describe(eng::Fields& f) {
    f.value("colorNavNormal", colorNavNormal).runtime();
    f.value("colorNavSelected", colorNavSelected).runtime();
    f.value("listImageButtonNav", listImageButtonNav).runtime();
    f.value("content", content).runtime();
    f.op("GantiNav", this, &NavigasiPanel::GantiNav);
}

}  // namespace lapak
