#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TownFixture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace lapak::test {
namespace {

constexpr float kHour = Waktu::ONEHOURLENGTH;

// Puts the clock at hh:mm and runs one frame.
void setClock(Town& t, float hour, float minute = 0.0f) {
    t.gv->jamFloat = (hour + (minute + 0.1f) / 60.0f) / 24.0f;
    t.s.step();
}

TEST(Waktu, ResumesAtTheSavedWholeHour) {
    Town t(false);
    t.gv->jam = 14;
    t.gv->jamFloat = 0.987f;  // whatever the save held: the minutes are dropped
    t.s.step();
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "14:00");
    EXPECT_FLOAT_EQ(t.waktu->_fStartingHour, 14 * kHour);

    // Every hour survives the float round trip (no 13:59 for a saved 14).
    for (int hour = 0; hour < 24; ++hour) {
        t.gv->jam = static_cast<float>(hour);
        t.waktu->onStart();
        t.s.step();
        EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), Waktu::clockText(hour, 0)) << "hour " << hour;
        EXPECT_EQ(t.gv->jam, hour);
    }
}

TEST(Waktu, SceneDayIsTwelveMinutesAndTheDefaultDayOneMinute) {
    Town t;
    EXPECT_EQ(t.waktu->_fSecondInAFullDay, 720.0f);
    EXPECT_EQ(Waktu{}._fSecondInAFullDay, 60.0f);

    // With a 60 s day a game hour takes 2.5 s: 150 frames.
    t.waktu->_fSecondInAFullDay = 60.0f;
    t.gv->jamFloat = 7 * kHour;
    t.s.run(148);
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "07:59");
    t.s.run(3);
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "08:00");
}

TEST(Waktu, HourBandsPickSkyAndSun) {
    struct Case {
        float hour;
        const char* look;
        float intensity;
    } cases[] = {{0, "malam", 0},   {5, "malam", 0},  {6, "pagi", 0.5f},   {7, "pagi", 0.5f},
                 {8, "siang", 1},   {17, "siang", 1}, {18, "sore", 0.5f}, {19, "malam", 0},
                 {23, "malam", 0}};
    Town t;
    auto& sky = *t.waktu->meshRenderer;
    EXPECT_TRUE(sky.isSky);
    for (const Case& c : cases) {
        sky.materials = {t.waktu->siang, t.waktu->malam};  // a stale list is replaced, not kept
        setClock(t, c.hour, 30);
        ASSERT_EQ(sky.materials.size(), 1u) << c.hour;
        EXPECT_EQ(sky.materials[0]->name, c.look) << c.hour;
        EXPECT_EQ(t.waktu->dir->intensity, c.intensity) << c.hour;
        EXPECT_EQ(t.waktu->dir->type, eng::Light::Type::Directional);
    }
}

TEST(Waktu, BusPastMidnightShowsTheNewHourThenStartsTheDayAtZero) {
    Town t;
    t.gv->hari = 3;
    setClock(t, 23, 50);
    t.gv->jamFloat += 0.025f;  // the bus ride
    t.s.step();
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu").substr(0, 3), "00:");
    EXPECT_EQ(t.gv->jam, 0.0f);
    EXPECT_EQ(t.gv->hari, 4);
    EXPECT_EQ(t.text("/Canvas/Hud/TextHari"), "H4");
    EXPECT_EQ(t.gv->jamFloat, 0.0f);  // the overshoot is dropped
    t.s.step();
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "00:00");
    EXPECT_GT(t.gv->jamFloat, 0.0f);
}

// Bus rides add 0.025 of a day; the stored fraction lands a hair short of the whole minute and
// the label must still read the minute the ride ended on.
TEST(Waktu, WholeMinuteFractionsReadAsThatMinute) {
    struct Case { float start; int rides; const char* shown; };
    const Case cases[] = {
        {0.5f, 1, "12:36"}, {8.0f / 24.0f, 3, "09:48"}, {0.0f, 5, "03:00"}, {21.0f / 24.0f, 2, "22:12"},
    };
    for (const Case& c : cases) {
        Town t;
        t.waktu->_fSecondInAFullDay = 0.0f;  // no drift between the rides
        t.gv->jamFloat = c.start;
        for (int i = 0; i < c.rides; ++i) t.gv->jamFloat += 0.025f;
        t.s.step();
        EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), c.shown) << c.start << " + " << c.rides;
    }
}

// Just before midnight never reads as hour 24.
TEST(Waktu, LastInstantOfTheDayReads2359) {
    Town t;
    t.waktu->_fSecondInAFullDay = 0.0f;
    t.gv->jamFloat = std::nextafter(1.0f, 0.0f);
    t.s.step();
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "23:59");
    EXPECT_EQ(t.gv->jam, 23.0f);
}

TEST(Waktu, UpdateHariStartsTheNextDayAtTheGivenTime) {
    Town t;
    t.gv->hari = 4;
    setClock(t, 23);
    t.waktu->UpdateHari(0.3f);
    EXPECT_EQ(t.gv->hari, 5);
    EXPECT_EQ(t.text("/Canvas/Hud/TextHari"), "H5");
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "23:00");  // the label waits for the next frame
    t.s.step();
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "07:12");

    setClock(t, 1);  // after midnight of day 5
    t.waktu->UpdateHari(0.3f);
    t.s.step();
    EXPECT_EQ(t.gv->hari, 6);
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "07:12");
}

TEST(Waktu, OpenTutorialStepOrStoppedClockFreezesEverything) {
    Town t;
    setClock(t, 20, 15);
    const std::string shown = t.text("/Canvas/Hud/TextWaktu");
    const float day = t.gv->jamFloat;

    t.one<TutorialManager>().belomComplete = true;
    t.gv->bukaToko = true;
    t.seconds(60);
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), shown);
    EXPECT_EQ(t.gv->jamFloat, day);
    EXPECT_TRUE(t.gv->bukaToko);  // never closed by the clock while a step is open

    t.one<TutorialManager>().belomComplete = false;
    t.gv->waktu = false;
    t.seconds(60);
    EXPECT_EQ(t.gv->jamFloat, day);
    EXPECT_TRUE(t.gv->bukaToko);

    t.gv->waktu = true;
    t.s.step();
    EXPECT_FALSE(t.gv->bukaToko);
}

TEST(Waktu, ShopClosesFromTheClosingHourUntilMidnight) {
    struct Case {
        float hour, minute;
        bool staysOpen;
    } cases[] = {{18, 59, true}, {19, 0, false}, {23, 0, false}, {0, 30, true}, {12, 0, true}};
    Town t;
    t.gv->batasJamKerja = 19;
    for (const Case& c : cases) {
        t.gv->bukaToko = true;
        setClock(t, c.hour, c.minute);  // opened again: closes within the same frame
        EXPECT_EQ(t.gv->bukaToko, c.staysOpen) << c.hour << ":" << c.minute;
    }
}

TEST(Waktu, ZeroDayLengthStandsStillInsteadOfBreakingTheLabel) {
    Town t;
    setClock(t, 9, 30);
    const float day = t.gv->jamFloat;
    t.waktu->_fSecondInAFullDay = 0.0f;
    t.seconds(1);
    EXPECT_EQ(t.gv->jamFloat, day);
    EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), "09:30");
}

// The day count stops at the largest day instead of overflowing, by the clock and by the bed.
TEST(Waktu, DayCountStopsAtTheLargestDay) {
    constexpr int kLast = std::numeric_limits<int>::max();
    Town t;
    t.gv->hari = kLast - 1;
    setClock(t, 23, 59);
    t.seconds(1.0);  // past midnight
    EXPECT_EQ(t.gv->hari, kLast);
    EXPECT_EQ(t.text("/Canvas/Hud/TextHari"), "H2147483647");
    setClock(t, 23, 59);
    t.seconds(1.0);
    EXPECT_EQ(t.gv->hari, kLast);
    EXPECT_LT(t.gv->jamFloat, 0.01f);  // the new day still starts
    t.waktu->UpdateHari(0.3f);
    EXPECT_EQ(t.gv->hari, kLast);
    EXPECT_EQ(t.text("/Canvas/Hud/TextHari"), "H2147483647");
}

// A time of day below zero is that time of the day before; one that is not a number is midnight.
TEST(Waktu, TimeOfDayOutsideTheDayIsWrappedIntoIt) {
    struct Case {
        float jamFloat;
        const char* shown;
    } cases[] = {
        {-0.1f, "21:36"},  {-1.1f, "21:36"}, {-0.5f, "12:00"}, {-1e-9f, "00:00"},
        {-100.25f, "18:00"}, {std::nanf(""), "00:00"}, {-INFINITY, "00:00"},
    };
    for (const Case& c : cases) {
        Town t;
        t.gv->hari = 3;
        t.gv->jamFloat = c.jamFloat;
        t.s.step();
        EXPECT_EQ(t.text("/Canvas/Hud/TextWaktu"), c.shown) << c.jamFloat;
        EXPECT_GE(t.gv->jamFloat, 0.0f) << c.jamFloat;
        EXPECT_LT(t.gv->jamFloat, 1.0f) << c.jamFloat;
        EXPECT_GE(t.gv->jam, 0.0f) << c.jamFloat;
        EXPECT_EQ(t.gv->hari, 3) << c.jamFloat;
    }
}

}  // namespace
}  // namespace lapak::test
