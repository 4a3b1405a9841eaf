// The autoplayer's notes follow things, not addresses: a newcomer built where a destroyed thing
// lay starts with no note of its own.
#include <gtest/gtest.h>

#include <new>

#include "app/Noted.h"
#include "engine/Life.h"

namespace lapak {
namespace {

struct Thing : eng::Living {};

TEST(Noted, ANewcomerInADestroyedThingsPlaceInheritsNothing) {
    // Built in the same room on purpose, as the heap does sooner or later (and does not under the
    // sanitizers' quarantine).
    alignas(Thing) unsigned char room[sizeof(Thing)];
    autoplay::Noted<int> tries;
    Thing* old = new (room) Thing;
    tries[old] = 3;
    EXPECT_TRUE(tries.has(old));
    old->~Thing();
    Thing* fresh = new (room) Thing;
    ASSERT_EQ(static_cast<void*>(fresh), static_cast<void*>(old));
    EXPECT_FALSE(tries.has(fresh));
    EXPECT_EQ(tries.find(fresh), nullptr);
    EXPECT_EQ(tries[fresh], 0);
    EXPECT_EQ(tries.size(), 2u);
    fresh->~Thing();
}

}  // namespace
}  // namespace lapak
