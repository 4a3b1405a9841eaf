// The dialogue kit: reading conversations (and refusing broken ones with the file and line),
// the typewriter, choices that branch, and events that call named operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/dialogue/Conversation.h"
#include "engine/dialogue/DialoguePanel.h"
#include "engine/ui/Widgets.h"

namespace eng::test {
namespace {

// Takes the conversation's events.
class Penerima final : public Component {
    ENG_COMPONENT(Penerima)
public:
    std::vector<std::string> calls;
    void describe(Fields& f) override {
        // An event such as "Penerima.Catat a" names the component, then this operation, then its
        // text argument, so "a" is what gets stored. The list keeps the order of the calls, which
        // the tests compare.
        f.op("Catat", "s", [this](const Args& a) {
            calls.push_back(a.text(0));
            return std::string();
        });
    }
};

// Line a names no next line and runs on to b. There "Gudang" leads to c, while "Pulang" uses the
// reserved target "end", which closes the talk and fires the events of the top-level "end" list.
const char* kObrolan = R"({
  "start": "a",
  "lines": [
    {"id": "a", "speaker": "Kakek", "text": "Halo, Nak.", "events": ["Penerima.Catat a"]},
    {"id": "b", "speaker": "Kakek", "text": "Mau ke mana?",
     "choices": [
       {"text": "Gudang", "next": "c", "events": ["Penerima.Catat gudang"]},
       {"text": "Pulang", "next": "end"}
     ]},
    {"id": "c", "text": "Jalan ke gudang."}
  ],
  "end": ["Penerima.Catat selesai"]
})";

struct Kit : ::testing::Test {
    // Must stay the first member: the references below are initialised from it, in order of
    // declaration.
    Scene s;
    Penerima& penerima = s.create("Penerima").add<Penerima>();
    DialoguePanel& kit = s.create("Dialog").add<DialoguePanel>();
    Text& isi = s.create("Isi").add<Text>();
    Text& nama = s.create("Nama").add<Text>();
    int selesai = 0;
    void SetUp() override {
        devlog().setEcho(false);
        // The log is shared between tests, so old messages could otherwise satisfy a later
        // contains check.
        devlog().clear();
        kit.textIsi = &isi;
        kit.textNama = &nama;
        kit.onSelesai.add([this] { ++selesai; });
        s.step();
    }
    Conversation parsed(const std::string& text, const std::string& file = "obrolan.json") {
        Conversation c;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(parseConversation(text, file, c));
        return c;
    }
};

TEST_F(Kit, TheTypewriterRevealsAClickCompletesItAndTheNextClickGoesOn) {
    kit.start(parsed(kObrolan));
    EXPECT_EQ(nama.text, "Kakek");
    EXPECT_EQ(isi.text, "");
    s.runSeconds(0.1);  // 45 letters a second
    // 0.1 s at 45 letters a second makes 4.5 letters, and only whole ones are shown.
    EXPECT_EQ(isi.text, "Halo");
    kit.Lanjut();
    EXPECT_EQ(isi.text, "Halo, Nak.");
    EXPECT_TRUE(penerima.calls.empty());  // completing the line is no going on
    // A line's events fire when it is left, not when it appears or is completed.
    kit.Lanjut();
    EXPECT_EQ(penerima.calls, std::vector<std::string>{"a"});
    EXPECT_EQ(kit.current()->id, "b");
}

TEST_F(Kit, AChoiceWaitsToBePickedAndLeadsWhereItSays) {
    struct Case {
        int pick;
        const char* then;  // the line after the choice; "" when the talk ended
        std::vector<std::string> calls;
    };
    // The first pass leaves its talk standing on line c, so the second also shows that start
    // replaces a running talk without reporting an extra end.
    for (const Case& c : {Case{0, "c", {"a", "gudang"}}, Case{1, "", {"a", "selesai"}}}) {
        SCOPED_TRACE(c.pick);
        penerima.calls.clear();
        selesai = 0;
        kit.start(parsed(kObrolan));
        // Two clicks per line: the first completes a, the second moves on to b.
        kit.Lanjut();
        kit.Lanjut();
        kit.Pilih(c.pick);  // not yet: the line is still being written
        EXPECT_EQ(kit.current()->id, "b");
        kit.Lanjut();       // whole
        kit.Lanjut();       // a click does not pick
        EXPECT_EQ(kit.current()->id, "b");
        kit.Pilih(c.pick);
        if (*c.then) EXPECT_EQ(kit.current()->id, c.then);
        else EXPECT_FALSE(kit.active());
        EXPECT_EQ(penerima.calls, c.calls);
        EXPECT_EQ(selesai, *c.then ? 0 : 1);
    }
}

TEST_F(Kit, AnEventNamingNoOperationIsLoggedWithFileAndLineAndTheTalkGoesOnToItsEnd) {
    const std::string text = "{\"lines\": [\n"
                             "  {\"id\": \"satu\", \"text\": \"Satu.\", \"events\": [\"Tidak.Ada\"]},\n"
                             "  {\"id\": \"dua\", \"text\": \"Dua.\"}\n"
                             "], \"end\": [\"Penerima.Hilang\", \"Penerima.Catat akhir\"]}";
    kit.start(parsed(text, "rusak.json"));
    // Two lines at two clicks each, so the fourth click ends the talk.
    for (int i = 0; i < 4; ++i) kit.Lanjut();
    EXPECT_FALSE(kit.active());
    EXPECT_EQ(selesai, 1);
    // One bad event names an unknown component, the other an unknown operation on a known one.
    // Neither keeps the event after it from running.
    EXPECT_EQ(penerima.calls, std::vector<std::string>{"akhir"});
    EXPECT_TRUE(devlog().contains("rusak.json:2"));
    EXPECT_TRUE(devlog().contains("Tidak.Ada"));
    EXPECT_TRUE(devlog().contains("Penerima.Hilang"));
}

TEST_F(Kit, BrokenFilesAreRefusedWithWhereAndTheBuiltInOneIsUsed) {
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"cut short", "{\"lines\": [\n {\"id\": \"a\", \"text\": \"Ha", "cut.json:2"},
        {"no lines", "{\"start\": \"a\"}", "no \"lines\""},
        {"a line that is no object", "{\"lines\": [\"teks\"]}", "not an object"},
    };
    const auto dir = std::filesystem::temp_directory_path() / "lapak_dialogue_test";
    // Accepts a directory that already exists, such as one left when a failed ASSERT below
    // returned before the clean-up.
    std::filesystem::create_directories(dir);
    Conversation cadangan;
    cadangan.lines.push_back(DialogueLine{"x", "", "Cadangan.", -1, {}, {}, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devlog().clear();
        const std::string path = (dir / "cut.json").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is loaded. Each case overwrites the same file.
        std::ofstream(path) << c.text;
        const Conversation got = loadConversation(path, cadangan);
        ASSERT_EQ(got.lines.size(), 1u);
        // The count alone would not do: the cut-off file also begins exactly one line, so the text
        // has to show that the fallback came back.
        EXPECT_EQ(got.lines[0].text, "Cadangan.");
        EXPECT_TRUE(devlog().contains(c.logged));
    }
    devlog().clear();
    const Conversation none = loadConversation((dir / "tidak-ada.json").string(), cadangan);
    EXPECT_EQ(none.lines.size(), 1u);
    EXPECT_TRUE(devlog().contains("tidak-ada.json: cannot be read"));
    std::filesystem::remove_all(dir);
}

TEST_F(Kit, AConversationGoingRoundInCirclesStillEnds) {
    kit.start(parsed(R"({"lines": [{"id": "a", "text": "Lagi.", "next": "a"}]})"));
    // The line leads back to itself and each visit takes two clicks, so the panel must cut the
    // talk off within about 1050 visits. The bound keeps the test from hanging if it does not.
    for (int i = 0; i < 2100 && kit.active(); ++i) kit.Lanjut();
    EXPECT_FALSE(kit.active());
    EXPECT_EQ(selesai, 1);
    EXPECT_TRUE(devlog().contains("it is ended"));
}

TEST_F(Kit, AnEmptyConversationEndsAtOnce) {
    // With no line to show, start itself must finish the talk and report its end once, without
    // waiting for a click.
    kit.start(Conversation{});
    EXPECT_FALSE(kit.active());
    EXPECT_EQ(selesai, 1);
}

}  // namespace
}  // namespace eng::test
