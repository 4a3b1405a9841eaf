/*
 * Checks how script text turns into a `Script`, a list of flags and a list of commands, without
 * any scene: names such as `Kas.saldo` are taken apart but never looked up. Most tests push one
 * line through `parseOne` or a whole text through `parseScript` and read back the fields of the
 * resulting `Command`. Paths are also fed straight to `parsePath`, which splits them into a head
 * and a list of steps. Failures come back as a false return plus a `ScriptError` holding a line
 * and a message. `loadScript`, the way in from disk, is tried here on paths that cannot be read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/script/ScriptParser.h"

using namespace eng::script;

namespace {

// Parses a single line that must be valid and must give exactly one command. The checks are EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value, so the code
// goes on after a failure; that is why an empty list gives a default `Command` instead of indexing
// past its end.
Command parseOne(const std::string& line) {
    Script s;
    ScriptError e;
    EXPECT_TRUE(parseScript(line, "t.lapak", s, e)) << line << ": " << e.message;
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? Command{} : s.commands[0];
}

}  // namespace

// One sample line or more per command kind. The three text fields are compared in every case, so a
// parser that put a word into the wrong field, or filled one the command does not use, fails here
// too.
TEST(ScriptParser, ReadsEveryCommand) {
    struct Case {
        std::string line;
        CommandKind kind;
        std::string path, name, value;
    };
    // The quoting rules show in these rows. Quotes are stripped and keep spaces and `#` as plain
    // text, so `"Toko # Jaya"` stays whole, while a `#` after a space outside quotes starts a
    // comment. An axis name may hold a space without quotes: in `axis Mouse X -0.5` the last word
    // is the number and the words before it are the name. `type` takes the rest of the line as its
    // text. A quoted empty value is a real value, not a missing one.
    const Case cases[] = {
        {"seed 42", CommandKind::Seed, "", "", ""},
        {"wait 2.5", CommandKind::Wait, "", "", ""},
        {"frames 3", CommandKind::Frames, "", "", ""},
        {"key E", CommandKind::Key, "", "E", ""},
        {"axis Mouse X -0.5", CommandKind::Axis, "", "Mouse X", ""},
        {"axis \"MouseNew X\" 1", CommandKind::Axis, "", "MouseNew X", ""},
        {"button Jump", CommandKind::Button, "", "Jump", ""},
        {"click /Canvas/Menu/Play", CommandKind::Click, "/Canvas/Menu/Play", "", ""},
        {"click /Canvas/Menu/Play through", CommandKind::Click, "/Canvas/Menu/Play", "", ""},
        {"type @InputNama:TextInput Budi Santoso", CommandKind::Type, "@InputNama:TextInput", "", "Budi Santoso"},
        {"set GameVariable.namaToko \"Toko # Jaya\"", CommandKind::Set, "GameVariable.namaToko", "", "Toko # Jaya"},
        {"set GameVariable.namaPemain \"\"", CommandKind::Set, "GameVariable.namaPemain", "", ""},
        {"get Gudang[2].levelGudang   # the third", CommandKind::Get, "Gudang[2].levelGudang", "", ""},
        {"expect Uang.textUang.text == \"<#2E7D32>510 Rz\"", CommandKind::Expect, "Uang.textUang.text", "", "<#2E7D32>510 Rz"},
        {"expect \"@Robot Clener.active\" == true", CommandKind::Expect, "@Robot Clener.active", "", "true"},
        {"call Waktu.UpdateHari 0.3", CommandKind::Call, "Waktu.UpdateHari", "", ""},
        {"goto @Tidur", CommandKind::Goto, "@Tidur", "", ""},
        {"aim \"@Halte Bis\"", CommandKind::Aim, "@Halte Bis", "", ""},
        {"drag /Canvas/TouchControls/Joystick 640 -20.5", CommandKind::Drag, "/Canvas/TouchControls/Joystick", "", ""},
        {"screenshot \"shop at night.png\"", CommandKind::Screenshot, "", "", "shop at night.png"},
        {"bench 300", CommandKind::Bench, "", "", ""},
        {"quit", CommandKind::Quit, "", "", ""},
    };
    for (const Case& c : cases) {
        const Command cmd = parseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.path.text, c.path) << c.line;
        EXPECT_EQ(cmd.name, c.name) << c.line;
        EXPECT_EQ(cmd.value, c.value) << c.line;
    }
}

// The parsed fields that the table above leaves out: numbers, key actions, operators and the
// argument lists of `call`.
TEST(ScriptParser, CommandDetails) {
    // Seconds are turned into frames at 60 a second while parsing: 2.5 * 60 = 150. A wait of 0.01
    // is 0.6 of a frame and becomes 1, while an exact 0 stays 0.
    EXPECT_EQ(parseOne("wait 2.5").frames, 150);
    EXPECT_EQ(parseOne("wait 0").frames, 0);
    EXPECT_EQ(parseOne("wait 0.01").frames, 1);  // rounded to whole frames
    // The largest unsigned 64-bit value. Reading the seed through a double or a signed type would
    // lose digits or overflow.
    EXPECT_EQ(parseOne("seed 18446744073709551615").seed, 18446744073709551615ull);
    // 0.75 and -20.5 have exact binary forms, so plain equality is enough here.
    EXPECT_EQ(parseOne("axis Vertical 0.75").number, 0.75);
    EXPECT_EQ(parseOne("drag @Pad 640 -20.5").x, 640.0);
    EXPECT_EQ(parseOne("drag @Pad 640 -20.5").y, -20.5);
    // With `onto`, the two numbers are an offset beside a target path instead of the whole of the
    // drag's end. They may be left out together, and then they are 0, as the line with
    // `listRectImage[0]` shows; giving one without the other is an error, tested further down.
    const Command onto = parseOne("drag @Part onto /Canvas/Target 51 -2");
    EXPECT_TRUE(onto.onto);
    EXPECT_EQ(onto.toPath.text, "/Canvas/Target");
    EXPECT_EQ(onto.x, 51.0);
    EXPECT_EQ(onto.y, -2.0);
    EXPECT_EQ(parseOne("drag @Part onto BetulinBarang.listRectImage[0]").x, 0.0);
    EXPECT_EQ(parseOne("key E").key, KeyAction::Press);
    EXPECT_EQ(parseOne("key LeftShift down").key, KeyAction::Down);
    EXPECT_EQ(parseOne("key LeftShift up").key, KeyAction::Up);
    EXPECT_EQ(parseOne("bench 300").frames, 300);
    EXPECT_FALSE(parseOne("click @Tutup").throughCover);
    EXPECT_TRUE(parseOne("click @Tutup through").throughCover);
    // 100000 is the largest count `bench` takes; 100001 is refused in the table of malformed
    // lines.
    EXPECT_EQ(parseOne("bench 100000").frames, 100000);

    // `~` and the word `contains` are two spellings of the same operator, so both rows expect
    // `Contains`.
    struct OpCase {
        const char* line;
        CompareOp op;
    } ops[] = {{"expect A.b == 1", CompareOp::Eq}, {"expect A.b != 1", CompareOp::Ne}, {"expect A.b < 1", CompareOp::Lt},
               {"expect A.b <= 1", CompareOp::Le}, {"expect A.b > 1", CompareOp::Gt},  {"expect A.b >= 1", CompareOp::Ge},
               {"expect A.b ~ Rz", CompareOp::Contains}, {"expect A.b contains Rz", CompareOp::Contains}};
    for (const auto& c : ops) EXPECT_EQ(parseOne(c.line).op, c.op) << c.line;

    const Command call = parseOne("call Dialog.Say 3 true Halo, apa kabar?");
    // `words` starts after the path and splits at spaces, leaving punctuation on its word.
    // `rests[i]` is the text from word i to the end of the line, so an argument with spaces in it
    // can be taken whole: `rests[2]` skips `3` and `true` and gives the full sentence.
    EXPECT_EQ(call.words, (std::vector<std::string>{"3", "true", "Halo,", "apa", "kabar?"}));
    EXPECT_EQ(call.rests[2], "Halo, apa kabar?");
}

// The same `PathSpec` is used for all the calls, so the step counts also show that `parsePath`
// drops the steps of the previous path instead of adding to them.
TEST(ScriptParser, PathShapes) {
    PathSpec p;
    std::string why;
    ASSERT_TRUE(parsePath("/Canvas/Hud/TextWaktu:Text[1].text", p, why)) << why;
    EXPECT_EQ(p.head, PathSpec::ObjectPath);
    EXPECT_EQ(p.headName, "/Canvas/Hud/TextWaktu");
    ASSERT_EQ(p.steps.size(), 2u);
    // An index right after a component name belongs to the component's own step, so
    // `:Text[1].text` makes two steps: the component with index 1, then the field.
    EXPECT_EQ(p.steps[0].kind, PathStep::Component);
    EXPECT_EQ(p.steps[0].index, 1u);
    EXPECT_EQ(p.steps[1].name, "text");

    ASSERT_TRUE(parsePath("GameVariable.listTools[1].active", p, why)) << why;
    // After a field, the index is a step of its own: `listTools`, `[1]` and `active` make three.
    ASSERT_EQ(p.steps.size(), 3u);
    EXPECT_EQ(p.steps[1].kind, PathStep::Index);

    ASSERT_TRUE(parsePath("@Barang(Clone).name", p, why)) << why;
    // Parentheses are part of an object's name, and the dot ends it, so copies named
    // `Barang(Clone)` can be addressed without quotes.
    EXPECT_EQ(p.headName, "Barang(Clone)");

    // In order: no text, a name missing after `@`, no head, a head starting with a digit, an index
    // that is no number, an open bracket, an empty step, an empty index, an empty object name, no
    // component after the colon, and a character a field name cannot hold.
    for (const char* bad : {"", "@", ".x", "1Gudang", "Gudang[x]", "Gudang[2", "Kas..saldo", "Kas.saldo[]", "/Canvas//Hud",
                            "Kas:", "Kas.saldo-1"})
        EXPECT_FALSE(parsePath(bad, p, why)) << bad;
}

TEST(ScriptParser, MalformedLinesNameTheirLine) {
    // `message` is a part of the expected text, not all of it: some errors go on with the
    // command's form or a reason, which a row spells out only where that matters.
    struct Case {
        std::string line;
        std::string message;
    };
    // The number rows pin down a stricter reading than the C library's: `strtod` would accept both
    // `0x10` and `nan`, and here both are refused. Counts of frames must be whole, and the
    // ordering operators need a number on the right, though `==` also takes text.
    const Case cases[] = {
        {"jump 3", "unknown command jump"},
        {"wait", "missing argument"},
        {"wait soon", "bad number soon"},
        {"wait -1", "bad number -1"},
        {"wait 0x10", "bad number 0x10"},
        {"wait nan", "bad number nan"},
        {"frames 2.5", "bad number 2.5"},
        {"seed -3", "bad seed -3"},
        {"get", "missing argument"},
        {"get A.b c", "too many arguments"},
        {"quit now", "too many arguments"},
        {"key", "missing argument"},
        {"key E twice", "bad key action twice"},
        {"axis Vertical", "missing argument"},
        {"axis Vertical fast", "bad number fast"},
        {"set Kas.saldo", "missing argument"},
        {"expect Kas.saldo 10", "missing argument"},
        {"expect Kas.saldo = 10", "unknown expect operator ="},
        {"expect Kas.saldo < banyak", "< compares numbers"},
        {"expect Kas.nama == \"TOKO", "unclosed quote"},
        {"get Kas..saldo", "bad path Kas..saldo"},
        {"goto", "missing argument (goto PATH)"},
        {"goto @Tidur @Pc", "too many arguments (goto PATH)"},
        {"aim", "missing argument (aim PATH)"},
        {"aim Kas..x", "bad path Kas..x"},
        {"drag @Slot 1", "missing argument (drag PATH X Y)"},
        {"drag @Slot 1 2 3", "too many arguments"},
        {"drag @Slot kiri 2", "bad number kiri"},
        {"drag @Slot 1 1e9", "bad number 1e9"},
        {"drag @Slot onto", "missing argument (drag PATH onto TARGET [DX DY])"},
        {"drag @Slot onto @Target 5", "missing argument (drag PATH onto TARGET [DX DY])"},
        {"drag @Slot onto @Target 5 6 7", "too many arguments (drag PATH onto TARGET [DX DY])"},
        {"drag @Slot onto Kas..x", "bad path Kas..x"},
        {"drag @Slot onto @Target kiri 2", "bad number kiri"},
        {"screenshot", "missing argument (screenshot FILE)"},
        {"screenshot a.png b.png", "too many arguments (screenshot FILE)"},
        {"click", "missing argument (click PATH [through])"},
        {"click @Tutup anyway", "unknown click form anyway (click PATH [through])"},
        {"click @Tutup through now", "too many arguments (click PATH [through])"},
        {"bench", "missing argument (bench FRAMES)"},
        {"bench 300 600", "too many arguments (bench FRAMES)"},
        {"bench 0", "bad number 0 (bench FRAMES: a whole number of frames from 1 to 100000)"},
        {"bench -5", "bad number -5"},
        {"bench 2.5", "bad number 2.5"},
        {"bench lots", "bad number lots"},
        {"bench 100001", "bad number 100001"},
        {"save now", "too many arguments (save)"},
        {"load it", "too many arguments (load)"},
    };
    for (const Case& c : cases) {
        Script s;
        ScriptError e;
        // Two good lines and a comment first, so the line number is seen to count them.
        const std::string text = "# header\nwait 1\n\n" + c.line + "\nquit\n";
        EXPECT_FALSE(parseScript(text, "t.lapak", s, e)) << c.line;
        EXPECT_EQ(e.line, 4) << c.line;
        EXPECT_NE(e.message.find(c.message), std::string::npos) << c.line << " -> " << e.message;
    }
}

// The text starts with a UTF-8 byte order mark and ends its lines with CR LF, as some editors save
// it. A mark left in would make the first word unknown, and a CR left in would end up in the last
// value.
TEST(ScriptParser, CommentsBlankLinesAndLineEnds) {
    Script s;
    ScriptError e;
    ASSERT_TRUE(parseScript("\xEF\xBB\xBFwait 1\r\n   # only a comment\r\n\r\nset Kas.nama <#2E7D32>hijau # note\r\n", "t.lapak", s,
                            e))
        << e.message;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].line, 4);
    // The `#` inside the word belongs to the colour tag and is kept; the one after a space starts
    // the note, which is cut together with that space.
    EXPECT_EQ(s.commands[1].value, "<#2E7D32>hijau");
    EXPECT_EQ(errorLine("t.lapak", 12, "unknown path X"), "t.lapak:12: unknown path X");
}

TEST(ScriptParser, MissingOrUnreadableFile) {
    Script s;
    ScriptError e;
    EXPECT_FALSE(loadScript("/nonexistent/dir/none.lapak", s, e));
    EXPECT_EQ(e.line, 0);
    EXPECT_NE(e.message.find("cannot read the script"), std::string::npos);
    // A folder needs its own check: on some platforms a stream opens on it without complaint and
    // fails only when read.
    EXPECT_FALSE(loadScript(std::filesystem::temp_directory_path().string(), s, e));
    EXPECT_NE(e.message.find("folder"), std::string::npos);
}

TEST(ScriptParser, FlagsLinesComeFirst) {
    Script s;
    ScriptError e;
    ASSERT_TRUE(parseScript("# a note\nflags --skip-intro --skip-tutorial\nflags --ads slow\nwait 1\n", "t.lapak", s, e)) << e.message;
    // Flags from several lines join into one list in order. A plain word such as `slow` is kept as
    // well, being the value of the flag before it, and none of this adds to `commands`.
    EXPECT_EQ(s.flags, (std::vector<std::string>{"--skip-intro", "--skip-tutorial", "--ads", "slow"}));
    ASSERT_EQ(s.commands.size(), 1u);
    // One command is enough to close the flags section, and the error names the late `flags` line,
    // not the command before it.
    EXPECT_FALSE(parseScript("wait 1\nflags --skip-intro\n", "t.lapak", s, e));
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.message, "flags goes before every other command");
    EXPECT_FALSE(parseScript("flags\n", "t.lapak", s, e));
    EXPECT_EQ(e.message, "missing argument (flags --FLAG ...)");
}
