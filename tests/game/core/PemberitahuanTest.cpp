/*
 * Checks the message strip and the sound manager inside a running town. SendNotif shows a message
 * at once when the strip is free and queues it otherwise; the tests then step the scene frame by
 * frame and reduce what was on screen to runs of equal text, which pins down order, duration and
 * gaps. The sound tests work from the recorded audio events, clearing them first where only the
 * new ones matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TownFixture.h"
#include "game/core/IsiPemberitahuan.h"

namespace lapak::test {
namespace {

struct Messages : ::testing::Test {
    Town t;
    // Members are initialised in the order they are declared, so the town has to stand above
    // anything looked up in it.
    PemberitahuanSistem& notif = t.one<PemberitahuanSistem>();

    // What the strip shows on each of the next `frames` frames ("" for nothing).
    std::vector<std::string> trace(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            t.s.step();
            auto e = t.entries();
            EXPECT_LE(e.size(), 1u) << "two entries at once";
            out.push_back(e.empty() ? "" : e.front());
        }
        return out;
    }
};

// Runs of the same value: {"A", 120}, {"B", 120}...
std::vector<std::pair<std::string, int>> runs(const std::vector<std::string>& v) {
    // For example "A", "A", "" becomes {"A", 2}, {"", 1}. Two equal messages in a row merge into
    // one run.
    std::vector<std::pair<std::string, int>> out;
    for (auto& x : v) {
        if (out.empty() || out.back().first != x) out.push_back({x, 0});
        ++out.back().second;
    }
    return out;
}

TEST_F(Messages, ThreeMessagesInOneFrameShowInOrderTwoSecondsEachWithNoGap) {
    notif.SendNotif("uang kurang");
    notif.SendNotif("toko dibuka");
    notif.SendNotif("tas penuh !");
    EXPECT_EQ(t.entries(), std::vector<std::string>{"uang kurang"});  // the first shows at once
    // Two seconds are 120 frames. The first message is already up before the first step, so the
    // trace sees it 119 times; 119 + 120 + 120 leaves 6 empty frames of the 365.
    const auto seen = runs(trace(365));
    const std::vector<std::pair<std::string, int>> want{
        {"uang kurang", 119}, {"toko dibuka", 120}, {"tas penuh !", 120}, {"", 6}};
    EXPECT_EQ(seen, want);
    EXPECT_FALSE(notif.isShowingNotification);
    EXPECT_FALSE(notif.lastNotification);
}

TEST_F(Messages, RepeatOfTheShownMessageIsDroppedUntilItIsGone) {
    notif.SendNotif("A");
    t.s.step();
    notif.SendNotif("A");
    EXPECT_TRUE(notif.notificationQueue.empty());
    // Just past the two seconds of the entry, after which the same text is accepted again.
    t.seconds(2.1);
    EXPECT_TRUE(t.entries().empty());
    notif.SendNotif("A");
    EXPECT_EQ(t.entries(), std::vector<std::string>{"A"});
}

TEST_F(Messages, OnlyTheEntryOnScreenSwallowsACopy) {
    notif.SendNotif("A");
    notif.SendNotif("B");
    notif.SendNotif("A");  // equals the entry on screen: dropped
    EXPECT_EQ(notif.notificationQueue, std::deque<std::string>{"B"});
    notif.SendNotif("B");  // equals a waiting one only: queued again
    EXPECT_EQ(notif.notificationQueue, (std::deque<std::string>{"B", "B"}));
    // The two B entries follow each other without a gap, so they read as one run of 240, and 600 -
    // 119 - 240 leaves 241 empty frames.
    EXPECT_EQ(runs(trace(600)), (std::vector<std::pair<std::string, int>>{{"A", 119}, {"B", 240}, {"", 241}}));
}

TEST_F(Messages, EntryFillsInOverHalfASecond) {
    notif.SendNotif("toko dibuka");
    auto* entry = t.at("/Canvas/Hud/panelPemberitahuan").children().front();
    EXPECT_EQ(entry->name, "TeksPemberitahuan(Clone)");
    auto* fill = entry->get<eng::Image>();
    EXPECT_EQ(fill->fillAmount, 0.0f);
    // Half way only the open range is checked, so the test does not depend on the shape of the
    // curve. The next wait brings the total to 0.55 seconds, past the end of the fill.
    t.seconds(0.25);
    EXPECT_GT(fill->fillAmount, 0.0f);
    EXPECT_LT(fill->fillAmount, 1.0f);
    t.seconds(0.3);
    EXPECT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(notif.lastNotification.get(), entry->get<IsiPemberitahuan>()->textComponent.get());
}

TEST_F(Messages, MissingEntryTemplateStillKeepsTheQueueMoving) {
    notif.prefabTeksPemberitahuan = {"TidakAda"};
    notif.SendNotif("A");
    notif.SendNotif("B");
    EXPECT_TRUE(eng::devlog().contains("TidakAda"));
    // Two messages of two seconds each: without an entry to show, each still takes its turn and
    // the queue drains.
    t.seconds(4.1);
    EXPECT_FALSE(notif.isShowingNotification);
    EXPECT_TRUE(notif.notificationQueue.empty());
}

struct Sound : ::testing::Test {
    Town t;
    AudioManager& audio = t.one<AudioManager>();
};

TEST_F(Sound, StartsTrackZeroLoopingAtTheRecordsVolumes) {
    // The settings set the volumes again as they start; the track's start is the last play.
    const auto& ev = t.s.audio().events();
    auto play = std::find_if(ev.rbegin(), ev.rend(), [](const auto& e) { return e.kind == eng::AudioEvent::Play; });
    ASSERT_NE(play, ev.rend());
    EXPECT_EQ(play->source, "MusicBg");
    EXPECT_EQ(play->clip, audio.audioClipsBg[0]->name);
    EXPECT_TRUE(play->loop);
    EXPECT_FLOAT_EQ(audio.musicBg->volume(), t.gv->musik);
    EXPECT_FLOAT_EQ(audio.fx->volume(), t.gv->fx);
}

TEST_F(Sound, EveryCueOfTheGameHasAClip) {
    for (const char* cue : {"uang", "button", "levelup", "menang", "kalah", "crowd", "ready", "go", "chat", "pickup",
                            "broom", "spray", "bat", "bis", "tutor"}) {
        // Cleared on each pass, so the list below can hold this cue alone; an unknown cue would
        // leave it empty.
        t.s.audio().clearEvents();
        audio.PlayFx(cue);
        EXPECT_EQ(t.oneShots(), std::vector<std::string>{cue});
    }
    EXPECT_GE(audio.audioClipsBg.size(), 2u);
}

TEST_F(Sound, CueNamesMatchExactlyOrPlayNothing) {
    t.s.audio().clearEvents();
    // Wrong case, a trailing space, an empty name and an unknown one: no trimming or case folding
    // is done, and none of them leaves an event.
    for (const char* name : {"Uang", "uang ", "", "tidak ada"}) audio.PlayFx(name);
    EXPECT_TRUE(t.s.audio().events().empty());
    t.gv->fx = 0.25f;
    // The record was changed directly, so the manager is told to take over the new volume before
    // the cues are played.
    audio.UpdateVolume();
    audio.PlayFx("uang");
    audio.PlayFx("uang");  // one-shots overlap
    EXPECT_EQ(t.s.audio().oneShotCount("uang"), 2);
    EXPECT_FLOAT_EQ(t.s.audio().events().back().volume, 0.25f);
}

TEST_F(Sound, SwitchingTrackRestartsTheNewOneAtOnce) {
    t.s.audio().clearEvents();
    audio.PlayBg(1);
    const auto& ev = t.s.audio().events();
    // Exactly one stop and then one play: the old track has to end before the new clip starts on
    // the same source.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, eng::AudioEvent::Stop);
    EXPECT_EQ(ev[1].kind, eng::AudioEvent::Play);
    EXPECT_EQ(ev[1].clip, audio.audioClipsBg[1]->name);
    EXPECT_TRUE(audio.musicBg->isPlaying());

    audio.StopBg();
    EXPECT_FALSE(audio.musicBg->isPlaying());
}

TEST_F(Sound, TrackThatIsNotThereLeavesTheMusicAlone) {
    t.s.audio().clearEvents();
    audio.PlayBg(7);
    audio.PlayBg(-1);
    // No events at all means that a bad index is turned down before the current track is stopped.
    // Both sides of the list are tried, 7 and -1.
    EXPECT_TRUE(t.s.audio().events().empty());
    EXPECT_TRUE(audio.musicBg->isPlaying());
    EXPECT_TRUE(eng::devlog().contains("no music track 7"));
}

}  // namespace
}  // namespace lapak::test
