/*
 * Feeds a memory watch one set of figures per game morning and checks how it judges them from day
 * 10 on. A helper builds an ordinary morning, a test bends some of its numbers and passes the
 * mornings to morning() in day order, then flat() gives the judgement and verdict() the wording.
 * The watch carries state from one morning to the next, so every case starts with a new one.
 */
#include "app/MemoryWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lapak {
namespace {

// Resident memory is set 16 MB above the anonymous part and the heap to half of it: 56.54 gives
// 72.54 and 28.27, printed as 72.5 and 28.3. The whole rest goes under the one name Kota, so
// objects stays equal to things plus the sum of restByName.
MorningFigures morningOf(int day, double mb, std::size_t things, std::size_t rest) {
    MorningFigures f;
    f.day = day;
    f.memory.residentMb = mb + 16.0;
    f.memory.anonymousMb = mb;
    f.memory.heapMb = mb / 2;
    f.live.objects = things + rest;
    f.live.things = things;
    f.live.listeners = 222;
    f.live.restByName["Kota"] = rest;
    return f;
}

TEST(MemoryWatch, TheMorningLineKeepsTheGoodsApart) {
    MemoryWatch w;
    EXPECT_EQ(w.morning(morningOf(2, 56.54, 243, 2313)),
              "morning of day 2: 72.5 MB (56.5 MB its own, heap 28.3 MB in use), 2556 objects (243 the goods and trash, 2313 the "
              "rest), 0 routines, 0 tweens, 0 calls, 222 listeners");
    EXPECT_EQ(w.verdict(), "");  // nothing held to before day 10
    EXPECT_TRUE(w.flat());
}

TEST(MemoryWatch, OnlyTheGoodsMayGrowFromDayTen) {
    struct Case {
        const char* what;
        std::function<void(MorningFigures&)> later;  // applied to every morning after day 10
        bool flat;
    };
    const Case cases[] = {
        {"goods bought and kept",
         [](MorningFigures& f) {
             f.live.things += 400;
             f.live.objects += 400;
             // Lands exactly on the allowance, which must still count as flat; the next case adds
             // 0.1 MB and must not.
             f.memory.anonymousMb += MemoryWatch::kSlackMb + 400 * MemoryWatch::kMbPerThing;
         },
         true},
        {"more memory than the goods account for",
         [](MorningFigures& f) {
             f.live.things += 400;
             f.live.objects += 400;
             f.memory.anonymousMb += MemoryWatch::kSlackMb + 400 * MemoryWatch::kMbPerThing + 0.1;
         },
         false},
        {"a few passers-by about at dawn", [](MorningFigures& f) { f.live.objects += MemoryWatch::kSlackObjects; }, true},
        {"objects left behind",
         [](MorningFigures& f) {
             f.live.objects += MemoryWatch::kSlackObjects + 1;
             f.live.restByName["TextHarga"] += MemoryWatch::kSlackObjects + 1;
         },
         false},
        {"a listener left on", [](MorningFigures& f) { ++f.live.listeners; }, false},
        {"a routine left running", [](MorningFigures& f) { ++f.live.routines; }, false},
        {"a tween left running", [](MorningFigures& f) { ++f.live.tweens; }, false},
        {"a delayed call left", [](MorningFigures& f) { ++f.live.delayedCalls; }, false},
        {"the program's code paged in", [](MorningFigures& f) { f.memory.residentMb += 10.0; }, true},
        {"its own memory", [](MorningFigures& f) { f.memory.anonymousMb += MemoryWatch::kSlackMb + 0.1; }, false},
    };
    for (const Case& c : cases) {
        MemoryWatch w;
        // Day 9 stands 13.5 MB above day 10. Were it taken as the base, the cases that go 0.1 MB
        // over the allowance would be hidden beneath it.
        w.morning(morningOf(9, 70.0, 240, 2313));  // before the watch: not held to
        w.morning(morningOf(10, 56.5, 250, 2313));
        for (int day = 11; day <= 30; ++day) {
            MorningFigures f = morningOf(day, 56.5, 250, 2313);
            // A spike on one morning counts as much as growth to the end.
            if (day == 20 || day == 30) c.later(f);
            w.morning(f);
        }
        EXPECT_EQ(w.flat(), c.flat) << c.what << ": " << w.verdict();
        EXPECT_NE(w.verdict().find(c.flat ? "from the morning of day 10 to that of day 30: flat;" : "to that of day 30: GREW;"),
                  std::string::npos)
            << c.what << ": " << w.verdict();
    }
}

TEST(MemoryWatch, WhatGrewIsNamed) {
    MemoryWatch w;
    w.morning(morningOf(10, 56.5, 250, 2313));
    MorningFigures f = morningOf(40, 56.5, 250, 2313 + 60);
    // Replaces the helper's single entry with three that still add up to 2373: 2323 + 30 + 20.
    f.live.restByName = {{"Kota", 2313 + 10}, {"TextHarga", 30}, {"Percikan", 20}};
    w.morning(f);
    w.morning(morningOf(41, 56.5, 250, 2313));  // gone again by the end: the busiest morning still shows
    const std::string v = w.verdict();
    EXPECT_FALSE(w.flat());
    EXPECT_NE(v.find("the rest of the objects 2313 -> 2313 (2373 at most)"), std::string::npos) << v;
    // Growth is listed from the largest to the smallest, and measured against day 10, though day
    // 41 is back to the old counts.
    EXPECT_NE(v.find("; more of: TextHarga +30, Percikan +20, Kota +10"), std::string::npos) << v;
}

}  // namespace
}  // namespace lapak
