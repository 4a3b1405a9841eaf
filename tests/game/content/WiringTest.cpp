// Every reference a component marks as wired is filled by the town's builders, also on the
// copies its templates make; one left empty is named at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/TemplateIds.h"
#include "content/WiringCheck.h"
#include "engine/Log.h"
#include "game/auction/Gudang.h"
#include "game/auction/MekanikLelang.h"
#include "game/core/TownFixture.h"
#include "game/items/ItemList.h"

namespace lapak::test {
namespace {

int logCount(const std::string& part) {
    const auto& lines = eng::devlog().lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST(Wiring, BuiltTownHasEveryRequiredReference) {
    Town t(false);
    EXPECT_EQ(unwiredReferences(t.s), std::vector<std::string>{});
    EXPECT_EQ(logCount("wiring:"), 0);

    // The templates' copies too: a box, a bag and every catalogue item.
    t.s.instantiate(kTemplateKardus);
    t.s.instantiate(kTemplateSampah);
    for (Items* entry : t.one<ItemList>().all())
        if (entry && !entry->prefab.id.empty()) t.s.instantiate(entry->prefab);
    t.s.flushCreated();
    EXPECT_EQ(unwiredReferences(t.s), std::vector<std::string>{});
}

TEST(Wiring, ForgottenReferenceIsNamedWithItsObject) {
    Town t(false);
    Gudang* g = t.s.findObjectOfType<Gudang>(true);
    ASSERT_NE(g, nullptr);
    g->mekanikLelang = nullptr;
    const auto lines = unwiredReferences(t.s);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Gudang.mekanikLelang on " + g->object().path());

    eng::devlog().clear();
    EXPECT_EQ(reportUnwiredReferences(t.s), 1);
    EXPECT_EQ(logCount("wiring: Gudang.mekanikLelang on "), 1);
}

}  // namespace
}  // namespace lapak::test
