#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/Random.h"

namespace {

TEST(Random, IntegerRangeIncludesTheLowEndAndExcludesTheHighEnd) {
    eng::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // Empty or reversed ranges give the low end; the widest range does not overflow.
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(5, 1), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(Random, RealRangeAndValueIncludeBothEnds) {
    eng::Random r(11);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float x = r.range(2.5f, 3.5f);
        ASSERT_GE(x, 2.5f);
        ASSERT_LE(x, 3.5f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
    const float rev = r.range(3.0f, 1.0f);
    EXPECT_GE(rev, 1.0f);
    EXPECT_LE(rev, 3.0f);
}

TEST(Random, SameSeedSameDrawsAndReseedRestarts) {
    eng::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000000);
        EXPECT_EQ(x, b.range(0, 1000000));
        differs |= x != c.range(0, 1000000);
    }
    EXPECT_TRUE(differs);
    a.setSeed(42);
    eng::Random fresh(42);
    EXPECT_EQ(a.value(), fresh.value());
    EXPECT_EQ(a.seed(), 42u);
}

TEST(Random, ScriptedDrawsComeFirstInOrder) {
    eng::Random r(1);
    eng::Random twin(1);
    r.queue(1.0);   // value: the top edge, exactly
    r.queue(0.0);   // real range: as it stands
    r.queue(2.6);   // int: rounded
    r.queue(99);    // int: clamped to b - 1
    r.queue(-5);    // int: clamped to a
    r.queue(7);     // an empty int range still uses one up
    r.queue(NAN);   // int: nonsense gives the low end
    EXPECT_EQ(r.queued(), 7u);
    EXPECT_EQ(r.value(), 1.0f);
    EXPECT_EQ(r.range(10.0f, 20.0f), 0.0f);
    EXPECT_EQ(r.range(0, 10), 3);
    EXPECT_EQ(r.range(0, 10), 9);
    EXPECT_EQ(r.range(0, 10), 0);
    EXPECT_EQ(r.range(0, 0), 0);
    EXPECT_EQ(r.range(3, 8), 3);
    EXPECT_EQ(r.queued(), 0u);
    // The generator did not move while the queue was used.
    EXPECT_EQ(r.value(), twin.value());

    r.queue(0.5);
    r.clearQueue();
    EXPECT_EQ(r.queued(), 0u);
    r.queue(0.5);
    r.setSeed(3);  // reseeding drops the script
    EXPECT_EQ(r.queued(), 0u);
}

}  // namespace
