// The recording on disk: what goes in comes back, and a file that is cut short, damaged or from
// another game version is refused with the reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/replay/ReplayFile.h"

namespace {

using namespace eng::replay;

// Fills a tape whose values the refusal test later looks up as text in the written file: "seed
// 42", "every 30", "s 12 click", "i 45 {" and the Down press as "k":"d". Change one of them here
// and the matching replacement below finds nothing.
Tape sample() {
    Tape t;
    t.gameVersion = "1.2.3";
    t.seed = 42;
    t.every = 30;
    t.flags = {"--skip-intro", "--skip-tutorial"};
    // The length is given because the bytes hold a zero, where a plain C string would end: seven
    // characters of content, then a newline, the zero and 0xff make 10.
    t.startFiles["lapak.sav"] = std::string("{\"a\":1}\n\0\xff", 10);
    t.frames = 90;
    eng::Input::Snapshot walk;
    walk.axes["Vertical"] = 1.0f;
    walk.keys["W"] = eng::Input::Press{true, true, false, false};
    walk.pointer = {640.0f, 360.0f};
    t.inputs[0] = walk;
    // An empty snapshot must come back as an entry of its own, not be dropped for holding nothing.
    t.inputs[45] = eng::Input::Snapshot{};
    t.commands = {{0, "set GameVariable.uangPemain 900"}, {12, "click /Canvas/Hud/Tombol"}};
    eng::UiInput press;
    press.kind = eng::UiInput::Kind::Down;
    press.pointer = 3;
    press.px = {100.5f, 200.25f};
    press.width = 800;
    press.height = 480;
    eng::UiInput typed;
    typed.kind = eng::UiInput::Kind::Text;
    typed.text = "Budi \"B\"";
    t.ui = {{12, press}, {13, typed}};
    Checkpoint c;
    // With a checkpoint every 30 frames counted from 0, this one closes frames 0 to 29 and the
    // next 30 to 59.
    c.frame = 29;
    // The top bit is set, so a reader that went through a signed or floating number would bring
    // back another total.
    c.total = 0xabcdef0123456789ull;
    c.changed = {{"GameVariable uangPemain", 7}, {"character 0 Pembeli position", 8}};
    t.checks.push_back(c);
    Checkpoint d;
    d.frame = 59;
    d.total = 5;
    d.gone = {"character 0 Pembeli position"};
    t.checks.push_back(d);
    return t;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const Tape t = sample();
    Tape back;
    std::string why;
    ASSERT_TRUE(read(write(t), "1.2.3", back, why)) << why;
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.every, 30);
    EXPECT_EQ(back.flags, t.flags);
    EXPECT_EQ(back.startFiles, t.startFiles);
    EXPECT_EQ(back.frames, 90);
    EXPECT_EQ(back.inputs, t.inputs);
    EXPECT_EQ(back.commands, t.commands);
    EXPECT_EQ(back.ui, t.ui);
    ASSERT_EQ(back.checks.size(), 2u);
    EXPECT_EQ(back.checks[0].total, t.checks[0].total);
    EXPECT_EQ(back.checks[0].changed, t.checks[0].changed);
    EXPECT_EQ(back.checks[1].gone, t.checks[1].gone);
}

TEST(ReplayFile, RefusesWhatItCannotTrust) {
    const std::string good = write(sample());
    // Swaps the first match only. A text that is not found makes std::string::replace throw, so a
    // mistyped case cannot pass as an unchanged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // A line changed with its sum fixed up: the content itself is wrong.
    auto resummed = [](std::string s) {
        // Searching from the end finds the closing sum line even if the content holds the same
        // word. Everything before it is hashed again and written as 16 hex digits, padded with
        // zeros.
        const auto at = s.rfind("sum ");
        s.resize(at);
        char buf[24];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(fnv1a(s)));
        return s + "sum " + buf + "\n";
    };
    struct Case {
        const char* what;
        std::string text;
        std::string version;
        std::string why;
    } cases[] = {
        {"empty", "", "1.2.3", "not a replay file"},
        {"a save file", "{\"objects\":[]}", "1.2.3", "not a replay file"},
        {"another format", replaced("lapak-replay 1", "lapak-replay 7"), "1.2.3", "replay format 7, this game reads format 1"},
        {"another game version", good, "1.3.0", "recorded by Lapak 1.2.3, this is Lapak 1.3.0"},
        {"cut in the middle", good.substr(0, good.size() / 2), "1.2.3", "truncated"},
        {"last line cut", good.substr(0, good.size() - 3), "1.2.3", "truncated"},
        {"one byte changed", replaced("seed 42", "seed 43"), "1.2.3", "damaged: its checksum does not match"},
        {"frames out of order", resummed(replaced("s 12 click", "s 99 click")), "1.2.3", "damaged at line"},
        {"unknown line", resummed(replaced("every 30", "jump 30")), "1.2.3", "unknown line"},
        {"interval out of range", resummed(replaced("every 30", "every 0")), "1.2.3", "checkpoint interval"},
        {"unreadable input", resummed(replaced("i 45 {", "i 45 [")), "1.2.3", "unreadable input"},
        {"a press of no kind", resummed(replaced("\"k\":\"d\"", "\"k\":\"z\"")), "1.2.3", "unreadable press"},
        {"a start file of another name", resummed(replaced("file lapak.sav", "file ../../etc/passwd")), "1.2.3", "unknown name"},
    };
    for (const Case& c : cases) {
        Tape t;
        // A new string for each case, so a reason left by the one before cannot satisfy the search
        // below.
        std::string why;
        EXPECT_FALSE(read(c.text, c.version, t, why)) << c.what;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }
}

}  // namespace
