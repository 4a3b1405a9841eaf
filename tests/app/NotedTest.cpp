// The autoplayer's notes follow things, not addresses: a newcomer built where a destroyed thing
// lay starts with no note of its own.
#include <gtest/gtest.h>

#include "app/Noted.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace lapak {
namespace {

TEST(Noted, ANewcomerInADestroyedThingsPlaceInheritsNothing) {
    eng::Scene s;
    autoplay::Noted<int> tries;
    eng::SceneObject* old = &s.create("Kardus");
    tries[old] = 3;
    EXPECT_TRUE(tries.has(old));
    const void* where = old;
    s.destroy(*old);
    s.step();  // gone at the end of the frame
    // The allocator hands the freed room to the next thing of the size, sooner or later.
    eng::SceneObject* fresh = nullptr;
    for (int i = 0; i < 64 && fresh == nullptr; ++i) {
        eng::SceneObject& o = s.create("Kardus");
        if (static_cast<const void*>(&o) == where) fresh = &o;
    }
    ASSERT_NE(fresh, nullptr) << "no newcomer was built in the old one's room";
    EXPECT_FALSE(tries.has(fresh));
    EXPECT_EQ(tries.find(fresh), nullptr);
    EXPECT_EQ(tries[fresh], 0);
    EXPECT_EQ(tries.size(), 2u);
}

}  // namespace
}  // namespace lapak
