/*
 * Runs short scripts against a small fixture scene and checks the exit code, the printed text, the
 * frames stepped and the state left behind. A script is parsed, check() holds its lines against
 * the scene before the first frame, and beforeFrame() then runs lines until one needs a frame,
 * which the caller's loop steps or, on a draw request, only draws. Code 0 is a script that ran
 * through, 1 a line that failed while running, 2 a path, value or command that cannot be used.
 * Scripts change their scene, so nearly every case builds a new fixture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "ScriptFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/script/ScriptCompare.h"

using namespace eng::script;
using scriptfix::Fixture;
using scriptfix::runScript;

namespace {

// An empty part is found in any text, so a case that gives "" as its message checks nothing about
// the error output; its exit code has to carry the result.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Values reach compareValues as text, and their form picks the comparison. Numbers get a
// tolerance: 510 and 510.00005 differ by 0.00005 and are equal, 510.001 differs by 0.001 and is
// not. Tuples are compared number by number with the same tolerance but must be of one length.
// Anything else, such as "510 Rz", must match exactly.
TEST(ScriptCompare, Operators) {
    struct Case {
        const char* found;
        CompareOp op;
        const char* expected;
        bool result;
    } cases[] = {
        {"510", CompareOp::Eq, "510", true},
        {"510", CompareOp::Eq, "510.00005", true},  // within 1e-4
        {"510", CompareOp::Eq, "510.001", false},
        {"0.30000001", CompareOp::Eq, "0.3", true},
        {"510", CompareOp::Ne, "511", true},
        {"510", CompareOp::Ne, "510.00001", false},
        {"500", CompareOp::Lt, "510", true},
        {"510", CompareOp::Lt, "510.00001", false},  // equal to 1e-4 is not less
        {"510", CompareOp::Le, "510.00001", true},
        {"511", CompareOp::Gt, "510", true},
        {"510", CompareOp::Gt, "510", false},
        {"510", CompareOp::Ge, "510", true},
        {"509.9", CompareOp::Ge, "510", false},
        {"abc", CompareOp::Lt, "5", false},  // ordered operators need a number
        {"true", CompareOp::Eq, "true", true},
        {"false", CompareOp::Eq, "true", false},
        {"none", CompareOp::Eq, "none", true},
        {"Rak1", CompareOp::Eq, "none", false},
        {"Rak1", CompareOp::Ne, "none", true},
        {"510 Rz", CompareOp::Eq, "510 Rz", true},
        {"510 Rz", CompareOp::Eq, "510", false},  // text is not a number
        {"510 Rz", CompareOp::Contains, " Rz", true},
        {"510 Rz", CompareOp::Contains, "Rp", false},
        {"(1, 2, 3)", CompareOp::Eq, "(1, 2.00001, 3)", true},
        {"(1, 2, 3)", CompareOp::Eq, "(1, 2)", false},
        {"[true, false]", CompareOp::Eq, "[true, false]", true},
        {"", CompareOp::Eq, "", true},
        {"07:00", CompareOp::Eq, "07:00", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compareValues(c.found, c.op, c.expected), c.result) << c.found << " " << opText(c.op) << " " << c.expected;
}

TEST(ScriptDriver, RunsAScriptAgainstTheScene) {
    // The fixture starts with saldo at 500, so the script sets 490.5 first: only then does adding
    // 9.5 prove that both the set and the call took effect.
    Fixture fx;
    const auto r = runScript(fx.scene, R"(# a little of everything
set Kas.saldo 490.5
call Kas.Tambah 9.5
get Kas.saldo
expect Kas.saldo == 500
expect Kas.saldo >= 499.99995
set Kas.nama "Toko Jaya"
expect Kas.nama == Toko Jaya
expect Kas.label.text ~ 07
set Kas.wallpaper[1] true
expect Kas.wallpaper == [true, true, false]
set Kas.posisi (4, 5, 6)
expect Kas.posisi == (4, 5, 6)
set /Canvas/Hud/TextWaktu:Text.text 08:00
expect Kas.label.text == 08:00
set @Rak1.active false
expect Kas.tools[0].active == false
expect Kas.kosong == none
expect Kas.rak != none
call Kas.Mix 3 true halo dunia
call Kas.Rename "Toko Baru"
expect Kas.nama == Toko Baru
wait 0.5
frames 3
)");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A get prints its path and value, and a call prints only when the operation returns
    // something: Mix does, while Tambah and Rename leave no line. Mix's last argument takes the
    // rest of the line, so "halo dunia" arrives whole without quotes.
    EXPECT_EQ(r.out, "Kas.saldo = 500\nKas.Mix = 3/ya/halo dunia\nscript ok\n");
    // Waiting 0.5 seconds at 60 steps a second is 30 frames, and the last line adds 3.
    EXPECT_EQ(fx.scene.time().frameCount, 33u);
    EXPECT_FALSE(fx.scene.findByName("Rak1")->activeSelf());
}

// Each bad line is placed third, behind a set and a frame that are both fine. Were the script
// checked line by line as it ran, saldo would be 1 and one frame would have passed by the time the
// error showed.
TEST(ScriptDriver, BadPathsAndValuesStopTheScriptBeforeTheFirstFrame) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"get Kas.saldoo", "t.lapak:3: unknown path Kas.saldoo (Kas has no field saldoo)"},
        {"expect Kasir.saldo == 1", "t.lapak:3: unknown path Kasir.saldo (no component Kasir in the scene)"},
        {"set Kas.saldo banyak", "t.lapak:3: set Kas.saldo banyak: expected a number"},
        {"set Kas.level 2.5", "t.lapak:3: set Kas.level 2.5: expected a whole number"},
        {"set Kas.buka ya", "t.lapak:3: set Kas.buka ya: expected true or false"},
        {"set Kas.posisi (1, 2)", "t.lapak:3: set Kas.posisi (1, 2): expected three numbers"},
        {"set Kas.saldoGanda 3", "t.lapak:3: set Kas.saldoGanda 3: read-only"},
        {"set Kas.rak 12", "t.lapak:3: set Kas.rak 12: a reference takes none or the path of a scene thing"},
        {"set Kas.harga.count 3", "t.lapak:3: set Kas.harga.count 3: read-only"},
        {"set @Rak1 false", "t.lapak:3: set @Rak1: names an object, not a field"},
        {"call Kas.Tambahh 1", "t.lapak:3: unknown path Kas.Tambahh (Kas has no operation Tambahh)"},
        {"call Kas.Tambah", "t.lapak:3: call Kas.Tambah: missing argument 1: Tambah takes (number)"},
        {"call Kas.Tambah lima", "t.lapak:3: call Kas.Tambah: argument 1 is not a number: lima (Tambah takes (number))"},
        {"call Kas.Tambah 1 2", "t.lapak:3: call Kas.Tambah: too many arguments: Tambah takes (number)"},
        {"call Kas.Mix 2.5 true x", "argument 1 is not a whole number: 2.5"},
        {"call Kas.Mix 2 mungkin x", "argument 2 is not a true or false: mungkin"},
        {"call Kas.Spawn now", "too many arguments: Spawn takes ()"},
        {"click Kas.saldo", "t.lapak:3: click Kas.saldo: not a button"},
        {"click @Rak1", "t.lapak:3: click @Rak1: not a button"},
        {"type /Canvas/Hud/Tombol Budi", "t.lapak:3: type /Canvas/Hud/Tombol: not a text input"},
    };
    for (const auto& c : cases) {
        Fixture fx;
        const auto r = runScript(fx.scene, std::string("set Kas.saldo 1\nframes 1\n") + c.line + "\n");
        EXPECT_EQ(r.code, 2) << c.line;
        EXPECT_TRUE(has(r.err, c.message)) << c.line << " -> " << r.err;
        EXPECT_EQ(fx.scene.time().frameCount, 0u) << c.line;
        EXPECT_EQ(fx.kas->saldo, 500.0f) << c.line;  // not even the first line ran
        EXPECT_FALSE(has(r.out, "script ok")) << c.line;
    }
}

TEST(ScriptDriver, FailedExpectationStopsWithLinePathExpectedAndFound) {
    Fixture fx;
    // The wait runs and the second line fails, so the set on the third must not be reached: saldo
    // stays 500. The code is 1, since the script itself was well formed.
    const auto r = runScript(fx.scene, "wait 1\nexpect Kas.saldo == 600\nset Kas.saldo 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "t.lapak:2: expected Kas.saldo == 600, found 500\n");
    EXPECT_EQ(fx.kas->saldo, 500.0f);
    EXPECT_FALSE(has(r.out, "script ok"));

    Fixture fx2;
    // An empty expected value is shown as a pair of quotes, so the message does not seem to lack
    // its right-hand side.
    EXPECT_EQ(runScript(fx2.scene, "expect Kas.nama == \"\"\n").err, "t.lapak:1: expected Kas.nama == \"\", found TOKO LAPAK\n");
}

TEST(ScriptDriver, ObjectsThatAppearLaterAreCheckedWhenReached) {
    Fixture fx;
    // A path that ends at a missing object reads as none instead of being an error, so a script
    // can ask whether something is there yet. The same path names the object once Spawn has made
    // it.
    auto r = runScript(fx.scene, R"(expect @Barang(Clone) == none
get @Barang(Clone)
call Kas.Spawn
expect @Barang(Clone) != none
expect @Barang(Clone):Gudang.levelGudang == 9
expect Gudang[3].levelGudang == 9
)");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "@Barang(Clone) = none\n"));

    Fixture fx2;
    // Asking for a field of the missing object is an error, but only when the line is reached,
    // because an earlier line might have created it. Hence code 2 after two frames, not before the
    // first.
    r = runScript(fx2.scene, "frames 2\nexpect @Barang(Clone).active == true\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "t.lapak:2: unknown path @Barang(Clone).active (no object named Barang(Clone))\n");
    EXPECT_EQ(fx2.scene.time().frameCount, 2u);  // found out at run time

    Fixture fx3;
    // A reference that is none in the middle of a path is an error too, and the message names the
    // part that was empty rather than the whole path.
    r = runScript(fx3.scene, "get Kas.kosong.name\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(has(r.err, "t.lapak:1: unknown path Kas.kosong.name (Kas.kosong is none)")) << r.err;
}

// A reference is set to what a path names when the line runs, as a load ties things together.
TEST(ScriptDriver, SetTiesAReferenceToWhatAPathNames) {
    Fixture fx;
    // Ties the reference, reads a field through it to show where it points, then clears it again
    // with none.
    auto r = runScript(fx.scene, "set Kas.kosong @Rak2\nexpect Kas.kosong.name == Rak2\nset Kas.kosong none\n"
                                 "expect Kas.kosong == none\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // Two ways to fail: the path finds nothing, or it finds an object that does not have the kind
    // of thing the reference holds.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"set Kas.kosong @Tidak", "set Kas.kosong: @Tidak is not there"},
        {"set Kas.label @Rak2", "set Kas.label: @Rak2 is not what it refers to"},
    };
    for (const auto& c : cases) {
        Fixture bad;
        r = runScript(bad.scene, std::string(c.line) + "\n");
        EXPECT_NE(r.code, 0) << c.line;
        EXPECT_TRUE(has(r.err, c.message)) << c.line << " -> " << r.err;
    }
}

TEST(ScriptDriver, ClickAndTypeActAsAPlayerWould) {
    // A button can be named by its object, by object and component, or pressed through its click
    // operation, and each counts one click. The refusals give code 1, because the path is right
    // and only the button's state stands in the way. The last case shows that "through" passes
    // over what covers a button but not over the button being switched off.
    struct Case {
        const char* line;
        int code;
        int clicks;
        const char* err;
    } cases[] = {
        {"click /Canvas/Hud/Tombol", 0, 1, ""},
        {"click /Canvas/Hud/Tombol:Button", 0, 1, ""},
        {"call /Canvas/Hud/Tombol:Button.click", 0, 1, ""},
        {"click /Canvas/Hud/Mati", 1, 0, "t.lapak:1: click /Canvas/Hud/Mati: the button is hidden"},
        {"click @Kunci", 1, 0, "t.lapak:1: click @Kunci: the button is not interactable"},
        {"click /Canvas/Panel/Tutup", 1, 0, "click /Canvas/Panel/Tutup: the button is not interactable (a group above"},
        {"click /Canvas/Hud/Tombol through", 0, 1, ""},
        {"click @Kunci through", 1, 0, "t.lapak:1: click @Kunci: the button is not interactable"},
    };
    for (const auto& c : cases) {
        Fixture fx;
        const auto r = runScript(fx.scene, std::string(c.line) + "\n");
        EXPECT_EQ(r.code, c.code) << c.line << ": " << r.err;
        EXPECT_EQ(fx.clicks, c.clicks) << c.line;
        EXPECT_TRUE(has(r.err, c.err)) << c.line << " -> " << r.err;
    }

    Fixture fx;
    // The text is the rest of the line, so the name keeps its space without quotes.
    auto r = runScript(fx.scene, "type /Canvas/Hud/Nama Budi Santoso\nexpect /Canvas/Hud/Nama:TextInput.text == Budi Santoso\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(fx.typed, (std::vector<std::string>{"Budi Santoso"}));
    // The same fixture is used again on purpose: the count of one typed text below is the one from
    // the first script, so a second entry would show that the hidden field took input.
    fx.scene.findPath("/Canvas/Hud/Nama")->setActive(false);
    r = runScript(fx.scene, "type /Canvas/Hud/Nama Ani\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "the text input is hidden")) << r.err;
    EXPECT_EQ(fx.typed.size(), 1u);
}

// A click lands at the button's centre as a finger would: whatever lies over it there takes
// the press instead, and the script stops saying what. `through` means to press it anyway.
TEST(ScriptDriver, ClickLandsWhereAFingerWould) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> setup;
        const char* line;
        int code, clicks;
        const char* err;
    } cases[] = {
        {"a card over it", [](Fixture& fx) {
             // The card is 300 by 200 around (150, 120), so it spans x 0 to 300 and y 20 to 220
             // and lies over the button's centre at (100, 100).
             auto& card = fx.scene.create("Kartu", fx.scene.findPath("/Canvas"));
             card.add<eng::RectTransform>().place({0, 0}, {150, 120}, {300, 200});
             card.add<eng::Image>();
         },
         "click /Canvas/Hud/Tombol", 1, 0,
         "t.lapak:1: click /Canvas/Hud/Tombol: the button is covered by /Canvas/Kartu, which would take the press at its centre (100, 100)"},
        {"a card over it, through", [](Fixture& fx) {
             auto& card = fx.scene.create("Kartu", fx.scene.findPath("/Canvas"));
             card.add<eng::RectTransform>().place({0, 0}, {150, 120}, {300, 200});
             card.add<eng::Image>();
         },
         "click /Canvas/Hud/Tombol through", 0, 1, ""},
        {"another button over it", [](Fixture& fx) {
             auto& other = fx.scene.create("Lain", fx.scene.findPath("/Canvas"));
             // Only 40 units wide, from 80 to 120 on both axes, yet it takes the press: what
             // counts is the one point at the centre, not how much of the button shows.
             other.add<eng::RectTransform>().place({0, 0}, {100, 100}, {40, 40});
             other.add<eng::Button>();
         },
         "click /Canvas/Hud/Tombol", 1, 0, "the button is covered by /Canvas/Lain"},
        {"its own label over it", [](Fixture& fx) {
             // A child of the button drawn over it is still part of the button, so the press
             // reaches the button and is not reported as covered.
             auto& label = fx.scene.create("Label", fx.scene.findPath("/Canvas/Hud/Tombol"));
             label.add<eng::RectTransform>().stretch();
             label.add<eng::Image>();
         },
         "click /Canvas/Hud/Tombol", 0, 1, ""},
        {"a card that lets the pointer through", [](Fixture& fx) {
             auto& card = fx.scene.create("Kartu", fx.scene.findPath("/Canvas"));
             card.add<eng::RectTransform>().place({0, 0}, {150, 120}, {300, 200});
             // The same card in the same place, but the pointer passes through it, so it no longer
             // hides the button.
             card.add<eng::Image>().raycastTarget = false;
         },
         "click /Canvas/Hud/Tombol", 0, 1, ""},
        {"a hidden card", [](Fixture& fx) {
             auto& card = fx.scene.create("Kartu", fx.scene.findPath("/Canvas"));
             card.add<eng::RectTransform>().place({0, 0}, {150, 120}, {300, 200});
             card.add<eng::Image>();
             // An inactive card takes no press, although its rectangle still lies over the centre.
             card.setActive(false);
         },
         "click /Canvas/Hud/Tombol", 0, 1, ""},
        {"a canvas drawn above", [](Fixture& fx) {
             auto& top = fx.scene.create("Iklan");
             // The card sits on a second canvas, and the higher sort order puts it in front of the
             // button's own canvas; the two share no parent.
             top.add<eng::Canvas>().sortOrder = 10;
             auto& card = fx.scene.create("Kartu", &top);
             card.add<eng::RectTransform>().stretch();
             card.add<eng::Image>();
         },
         "click @Tombol", 1, 0, "the button is covered by /Iklan/Kartu"},
        {"off the screen", [](Fixture& fx) {
             // The centre moves to x = -500, left of the screen. Nothing at all is hit there,
             // which has a message of its own instead of naming a cover.
             fx.scene.findPath("/Canvas/Hud/Tombol")->get<eng::RectTransform>()->anchoredPosition = {-500, 100};
         },
         "click @Tombol", 1, 0, "the button is not under the pointer at its centre (-500, 100): nothing there takes a press"},
        {"on no canvas", [](Fixture& fx) { fx.scene.create("Lepas").add<eng::Button>(); }, "click @Lepas", 1, 0,
         "click @Lepas: the button is on no canvas"},
    };
    for (const auto& c : cases) {
        Fixture fx;
        // The setup changes the scene before the driver sees it; the flush that follows brings the
        // new objects in before the script is checked.
        c.setup(fx);
        fx.scene.flushCreated();
        const auto r = runScript(fx.scene, std::string(c.line) + "\n");
        EXPECT_EQ(r.code, c.code) << c.name << ": " << r.err;
        EXPECT_EQ(fx.clicks, c.clicks) << c.name;
        EXPECT_TRUE(has(r.err, c.err)) << c.name << " -> " << r.err;
    }

    // Typing taps the field first, so a covered field takes no text either.
    Fixture fx;
    auto& card = fx.scene.create("Kartu", fx.scene.findPath("/Canvas"));
    // An 80-unit card around (550, 100), spanning x 510 to 590 and y 60 to 140, over the point
    // where the field would be tapped.
    card.add<eng::RectTransform>().place({0, 0}, {550, 100}, {80, 80});
    card.add<eng::Image>();
    fx.scene.flushCreated();
    const auto r = runScript(fx.scene, "type /Canvas/Hud/Nama Budi\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "type /Canvas/Hud/Nama: the text input is covered by /Canvas/Kartu")) << r.err;
    EXPECT_TRUE(fx.typed.empty());
}

TEST(ScriptDriver, InputReachesTheFramesThatFollow) {
    Fixture fx;
    // A key with no state is a press of one frame, so E goes down once although three frames
    // follow. Shift is held across four frames and let go before the next two, which gives 4. The
    // axis name contains a space, so the number is taken from the end of the line.
    const auto r = runScript(fx.scene, R"(key E
frames 3
key LeftShift down
frames 4
key LeftShift up
frames 2
button Jump
axis Mouse X 0.25
frames 2
expect InputProbe.eDowns == 1
expect InputProbe.shiftFrames == 4
expect InputProbe.jumpFrames == 1
expect InputProbe.mouseX == 0.25
)");
    EXPECT_EQ(r.code, 0) << r.err;
}

// Held keys walk as a player's do: W down walks every frame until up, the up arrow walks too,
// opposite keys cancel, a press walks one frame, and Space holds the jump button.
TEST(ScriptDriver, HeldKeysDriveTheAxesUntilLetGo) {
    Fixture fx;
    // walkFrames grows to 5 with W, to 7 with the arrow, and to 8 with the single press near the
    // end. It counts forward frames only: the frame where S cancels the arrow, the one with S
    // alone at -1 and the one with A leave it at 7. An arrow pressed before W is let go keeps the
    // walk unbroken.
    const auto r = runScript(fx.scene, R"(key W down
frames 5
expect InputProbe.walkFrames == 5
key UpArrow down
key W up
frames 2
expect InputProbe.walkFrames == 7
key S down
frames 1
expect InputProbe.vertical == 0
key UpArrow up
frames 1
expect InputProbe.vertical == -1
key S up
key A down
frames 1
expect InputProbe.vertical == 0
expect InputProbe.horizontal == -1
key A up
key W press
frames 3
expect InputProbe.walkFrames == 8
expect InputProbe.vertical == 0
key Space down
frames 4
key Space up
frames 1
expect InputProbe.jumpFrames == 4
expect InputProbe.horizontal == 0
)");
    EXPECT_EQ(r.code, 0) << r.err;
}

// A replay's driver runs the recorded lines as they ran: a press that failed then (a hidden
// button) fails again and is told, and the lines after it still run.
TEST(ScriptDriver, AReplaysDriverGoesOnAfterAFailure) {
    Fixture fx;
    Script s;
    ScriptError e;
    ASSERT_TRUE(parseScript("click /Canvas/Hud/Mati\nclick /Canvas/Hud/Tombol\nframes 2\nclick /Canvas/Hud/Tombol\n", "t.lapak", s, e));
    std::ostringstream out, err;
    // Built by hand instead of through runScript, because goOnAfterFailures() has to be called on
    // the driver before its loop starts.
    ScriptDriver d(fx.scene, std::move(s), out, err);
    ASSERT_TRUE(d.check());
    d.goOnAfterFailures();
    while (d.beforeFrame()) fx.scene.step();
    EXPECT_EQ(d.exitCode(), ScriptDriver::kOk);
    EXPECT_EQ(d.failures(), 1);
    EXPECT_EQ(fx.clicks, 2);
    EXPECT_TRUE(has(err.str(), "t.lapak:1: click /Canvas/Hud/Mati: the button is hidden")) << err.str();
    EXPECT_EQ(fx.scene.time().frameCount, 2u);
}

TEST(ScriptDriver, QuitEndsTheScriptThere) {
    Fixture fx;
    // The expectation after quit would fail, as saldo is 500, so code 0 proves that the line was
    // not run. Its path still has to be a real one, since the whole script is checked first.
    const auto r = runScript(fx.scene, "frames 1\nquit\nexpect Kas.saldo == 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "script ok\n");
    EXPECT_EQ(fx.scene.time().frameCount, 1u);

    // A script with nothing but a comment is a success, not an error.
    Fixture empty;
    EXPECT_EQ(runScript(empty.scene, "# nothing to do\n").out, "script ok\n");
}

// Screenshots and benches need the window: headless the script is refused up front, and so is
// a picture that could not be written. With a window each screenshot is written on the spot.
TEST(ScriptDriver, ScreenshotAndBenchAreRefusedUpFrontWithoutAWindowOrAPlace) {
    const auto dir = std::filesystem::temp_directory_path() / ("lapak-shot-" + std::to_string(::getpid()));
    // The folder has to exist for two of the cases: one asks for a missing folder below it, the
    // other names the folder itself as the picture.
    std::filesystem::create_directories(dir);
    const std::string folder = dir.string();
    struct Case {
        std::string script;
        bool window;
        std::string err;
    } cases[] = {
        {"frames 2\nscreenshot shot.png\n", false, "t.lapak:2: screenshot needs the window (run without --headless)\n"},
        {"frames 2\nbench 60\n", false, "t.lapak:2: bench needs the window (run without --headless)\n"},
        {"screenshot " + folder + "/no/such/shot.png\n", true,
         "t.lapak:1: screenshot " + folder + "/no/such/shot.png: there is no folder " + folder + "/no/such\n"},
        {"screenshot " + folder + "\n", true, "t.lapak:1: screenshot " + folder + ": it is a folder\n"},
    };
    for (const auto& c : cases) {
        Fixture fx;
        Script s;
        ScriptError e;
        ASSERT_TRUE(parseScript(c.script, "t.lapak", s, e)) << c.script;
        std::ostringstream out, err;
        ScriptDriver d(fx.scene, std::move(s), out, err);
        // The handlers are what tells the driver that there is a window. Without them both
        // commands are refused, and with them the check goes on to look at the place to write to.
        if (c.window) {
            d.setScreenshotHandler([](const std::string&, std::string&) { return true; });
            d.setBenchHandler([](std::int64_t, int) {});
        }
        EXPECT_FALSE(d.check()) << c.script;
        EXPECT_EQ(d.exitCode(), ScriptDriver::kError) << c.script;
        EXPECT_EQ(err.str(), c.err) << c.script;
        // The first two scripts begin with two frames, so a count of 0 shows that the refusal came
        // from the check and not from reaching the line.
        EXPECT_EQ(fx.scene.time().frameCount, 0u) << c.script;
    }
    // A writable place passes, and the check leaves nothing behind.
    Fixture fx;
    Script s;
    ScriptError e;
    ASSERT_TRUE(parseScript("screenshot " + folder + "/ok.png\n", "t.lapak", s, e));
    std::ostringstream out, err;
    ScriptDriver d(fx.scene, std::move(s), out, err);
    // This handler writes no file, so an ok.png found below could only have been left by the check
    // itself.
    d.setScreenshotHandler([](const std::string&, std::string&) { return true; });
    EXPECT_TRUE(d.check()) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "ok.png"));
    std::filesystem::remove_all(dir);
}

namespace {

// Runs a script the way the window does: a draw request draws without stepping.
struct WindowedRun {
    Fixture fx;
    std::ostringstream out, err;
    int draws = 0;
    int run(ScriptDriver& d) {
        if (!d.check()) return d.exitCode();
        while (d.beforeFrame()) {
            // Taking the request also clears it. A turn spent on drawing does not step the scene,
            // so it adds to draws but not to the frame count.
            if (d.takeDrawRequest()) ++draws;
            else fx.scene.step();
        }
        return d.exitCode();
    }
};

ScriptDriver makeDriver(WindowedRun& w, const std::string& text) {
    Script s;
    ScriptError e;
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(parseScript(text, "t.lapak", s, e)) << e.message;
    return ScriptDriver(w.fx.scene, std::move(s), w.out, w.err);
}

}  // namespace

TEST(ScriptDriver, EachScreenshotIsWrittenBeforeTheNextLineRuns) {
    WindowedRun w;
    ScriptDriver d = makeDriver(w, "frames 2\nscreenshot \"a shot.png\"\nset Kas.saldo 7\nscreenshot b.png\nframes 1\n");
    struct Shot {
        std::string file;
        std::uint64_t frame;
        float saldo;
    };
    std::vector<Shot> shots;
    // Notes the frame and saldo at the moment of the call. The first picture sees 500 and the
    // second, after the set, 7, both at frame 2; a driver that put pictures off to the end of the
    // frame would give 7 twice.
    d.setScreenshotHandler([&](const std::string& f, std::string&) {
        shots.push_back({f, w.fx.scene.time().frameCount, w.fx.kas->saldo});
        return true;
    });
    EXPECT_EQ(w.run(d), 0) << w.err.str();
    ASSERT_EQ(shots.size(), 2u);  // two in one frame: two files, the second after the set
    EXPECT_EQ(shots[0].file, "a shot.png");
    EXPECT_EQ(shots[0].frame, 2u);
    EXPECT_EQ(shots[0].saldo, 500.0f);
    EXPECT_EQ(shots[1].file, "b.png");
    EXPECT_EQ(shots[1].frame, 2u);
    EXPECT_EQ(shots[1].saldo, 7.0f);
    // Screenshots go straight to their handler and ask for no draw from the loop.
    EXPECT_EQ(w.draws, 0);

    // A picture the window could not write fails the script at its line.
    WindowedRun bad;
    ScriptDriver d2 = makeDriver(bad, "screenshot x.png\nframes 5\n");
    // The reason set here ends up behind the line's own text in the message, and the five frames
    // after it do not run.
    d2.setScreenshotHandler([](const std::string&, std::string& why) {
        why = "disk full";
        return false;
    });
    EXPECT_EQ(bad.run(d2), ScriptDriver::kFailed);
    EXPECT_EQ(bad.err.str(), "t.lapak:1: screenshot x.png: disk full\n");
    EXPECT_EQ(bad.fx.scene.time().frameCount, 0u);
}

// A bench tells the window how many frames it runs, has one frame drawn before the first of
// them, and runs them like `frames`.
TEST(ScriptDriver, BenchRunsItsFramesAfterAFreshDraw) {
    WindowedRun w;
    ScriptDriver d = makeDriver(w, "frames 2\nbench 3\nframes 1\nbench 2\n");
    std::vector<std::pair<std::int64_t, int>> asked;
    std::vector<std::uint64_t> at;
    // Called at the bench line itself, before its frames. The first call comes after 2 frames; 3
    // bench frames and 1 plain one bring the count to 6 for the second, and its 2 frames end the
    // run at 8.
    d.setBenchHandler([&](std::int64_t frames, int line) {
        asked.emplace_back(frames, line);
        at.push_back(w.fx.scene.time().frameCount);
    });
    EXPECT_EQ(w.run(d), 0) << w.err.str();
    EXPECT_EQ(asked, (std::vector<std::pair<std::int64_t, int>>{{3, 2}, {2, 4}}));
    EXPECT_EQ(at, (std::vector<std::uint64_t>{2, 6}));
    // One draw for each bench, and the total of 8 frames shows that neither was counted as a
    // frame.
    EXPECT_EQ(w.draws, 2);
    EXPECT_EQ(w.fx.scene.time().frameCount, 8u);
}

// The same seed and script give the same run; another seed gives another.
TEST(ScriptDriver, SameSeedSameTrace) {
    const std::string script = R"(seed 7
frames 30
get Dadu.total
get Dadu.lastRoll
frames 45
get Dadu.total
get Dadu.lastRoll
seed 7
frames 1
get Dadu.lastRoll
)";
    // Each trace gets a new fixture, so nothing but the script can make two runs alike or
    // different.
    auto trace = [](const std::string& text) {
        Fixture fx;
        return runScript(fx.scene, text).out;
    };
    const std::string first = trace(script);
    EXPECT_EQ(first, trace(script));
    // Cuts the six characters "seed 7" off the front and puts another seed there. The second "seed
    // 7" near the end stays, so the difference has to come from the rolls before it.
    EXPECT_NE(first, trace("seed 8" + script.substr(6)));
    // Two runs that both failed at once would also match; this line shows that the script really
    // ran through.
    EXPECT_TRUE(has(first, "script ok"));
}

namespace {

// Writes down what an element hears from the pointer, frame by frame.
class Jejak final : public eng::Component {
    ENG_COMPONENT(Jejak)
public:
    std::vector<std::string> heard;
    bool destroyOnDrag = false;
    void onCreate() override {
        // PointerEvents has to be on the object before this runs, as the pointer is used without a
        // test for null; Pad adds it first.
        auto* pe = object().get<eng::PointerEvents>();
        // Makes a handler for one event: the outer call fixes the event's name, and the function
        // it returns is what the element calls with the point. Points are rounded to whole units
        // so that small floating errors along the way do not break the comparison.
        auto note = [this](const char* what) {
            return [this, what](glm::vec2 p) {
                heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
                                std::to_string(static_cast<int>(std::lround(p.y))) + " @" +
                                std::to_string(scene().time().frameCount));
                // The event is written down first, so the list shows the drag that removed the
                // object.
                if (destroyOnDrag && std::string(what) == "drag") scene().destroy(object());
            };
        };
        pe->onDown.add(note("down"));
        pe->onBeginDrag.add(note("begin"));
        pe->onDrag.add(note("drag"));
        pe->onUp.add(note("up"));
        pe->onEndDrag.add(note("end"));
        pe->onClick.add(note("click"));
    }
};

// A 100-unit pad centred at (200, 300) on a 1280x720 canvas.
struct Pad {
    Fixture fx;
    eng::SceneObject& pad = fx.scene.create("Pad", fx.scene.findPath("/Canvas/Hud"));
    Jejak* jejak = nullptr;
    Pad() {
        pad.add<eng::RectTransform>().place({0, 0}, {200, 300}, {100, 100});
        pad.add<eng::PointerEvents>();
        jejak = &pad.add<Jejak>();
        fx.scene.flushCreated();
    }
};

}  // namespace

TEST(ScriptDriver, DragPressesMovesAndLetsGoOverFrames) {
    Pad p;
    // The way is 100 units, so each of the five moves adds 20. The expectation on the next line
    // holds only if the finger was let go before that line ran.
    auto r = runScript(p.fx.scene, "drag /Canvas/Hud/Pad 300 300\nexpect /Canvas/Hud/Pad:PointerEvents.dragging == false\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // Pressed at the centre, one fifth of the way a frame, let go at the point before the next line.
    EXPECT_EQ(p.jejak->heard, (std::vector<std::string>{"down 200,300 @0", "begin 220,300 @1", "drag 220,300 @1",
                                                        "drag 240,300 @2", "drag 260,300 @3", "drag 280,300 @4",
                                                        "drag 300,300 @5", "up 300,300 @6", "end 300,300 @6"}));
    EXPECT_EQ(p.fx.scene.time().frameCount, 6u);

    // A few units is a click, not a drag; the script's end still lets go.
    Pad q;
    // Five units in all, one a frame, stays under the distance that starts a drag. So no begin or
    // drag is heard, and letting go counts as a click.
    r = runScript(q.fx.scene, "drag @Pad 205 300\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(q.jejak->heard, (std::vector<std::string>{"down 200,300 @0", "up 205,300 @6", "click 205,300 @6"}));
}

TEST(ScriptDriver, DragOntoAnElementLetsGoAtItsCentrePlusTheOffset) {
    Pad p;
    p.fx.scene.create("Sasaran", p.fx.scene.findPath("/Canvas/Hud")).add<eng::RectTransform>().place({0, 0}, {500, 100}, {40, 40});
    // The target's centre at (500, 100) plus the offset gives (551, 100). That is outside the
    // target's own box, which ends at x = 520: the target sets where the finger goes and need not
    // be under it.
    auto r = runScript(p.fx.scene, "drag @Pad onto @Sasaran 51 0\n");
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_FALSE(p.jejak->heard.empty());
    EXPECT_EQ(p.jejak->heard.back(), "end 551,100 @6");
    // A missing object and a plain field are both refused as targets with code 2, since neither
    // has a centre to drag to.
    for (const char* bad : {"drag @Pad onto @Tiada\n", "drag @Pad onto Kas.saldo\n"}) {
        Pad q;
        r = runScript(q.fx.scene, bad);
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("unknown path"), std::string::npos) << r.err;
    }
}

TEST(ScriptDriver, DragRefusesWhatAFingerCouldNotDrag) {
    // Code 2 is for what cannot be dragged at all: no PointerEvents, a field, an unknown name.
    // Code 1 is for an element that could be dragged but not now. Switching off PointerEvents
    // alone is reported as hidden, the same as an inactive object.
    struct Case {
        const char* script;
        int code;
        const char* err;
    } cases[] = {
        {"frames 1\ndrag /Canvas/Hud/Tombol 1 2\n", 2, "t.lapak:2: drag /Canvas/Hud/Tombol: not draggable (no PointerEvents)"},
        {"drag Kas.saldo 1 2\n", 2, "t.lapak:1: drag Kas.saldo: names a field, not an object"},
        {"set @Pad.active false\ndrag @Pad 1 2\n", 1, "t.lapak:2: drag @Pad: the element is hidden"},
        {"set /Canvas/Hud/Pad:PointerEvents.enabled false\ndrag @Pad 1 2\n", 1, "drag @Pad: the element is hidden"},
        {"drag @Padd 1 2\n", 2, "t.lapak:1: unknown path @Padd (no object named Padd)"},
    };
    for (const auto& c : cases) {
        Pad p;
        const auto r = runScript(p.fx.scene, c.script);
        EXPECT_EQ(r.code, c.code) << c.script;
        EXPECT_TRUE(has(r.err, c.err)) << c.script << " -> " << r.err;
        // No event at all may reach the element, not even a press that is taken back.
        EXPECT_TRUE(p.jejak->heard.empty()) << c.script;
    }

    // Something over the pad takes the finger instead.
    Pad covered;
    auto& card = covered.fx.scene.create("Kartu", covered.fx.scene.findPath("/Canvas"));
    // Only 20 units wide but right over the pad's centre, where the finger would go down.
    card.add<eng::RectTransform>().place({0, 0}, {200, 300}, {20, 20});
    card.add<eng::Image>();
    covered.fx.scene.flushCreated();
    auto r = runScript(covered.fx.scene, "drag @Pad 1 2\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "drag @Pad: the element is covered by /Canvas/Kartu")) << r.err;
    EXPECT_TRUE(covered.jejak->heard.empty());

    Pad p;
    // The group is on the pad's parent, so a block set higher up has to reach the elements below
    // it.
    p.fx.scene.findPath("/Canvas/Hud")->add<eng::CanvasGroup>().interactable = false;
    r = runScript(p.fx.scene, "drag @Pad 1 2\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(has(r.err, "drag @Pad: the element is not interactable")) << r.err;

    // The element goes away under the finger: the drag ends there and the script goes on.
    Pad gone;
    // Has the pad destroy itself at a drag event. A full drag takes 6 frames, so fewer than 6 at
    // the end shows that the driver stopped moving a finger that holds nothing, and code 0 that
    // this is not a failure.
    gone.jejak->destroyOnDrag = true;
    r = runScript(gone.fx.scene, "drag @Pad 400 300\nexpect @Pad == none\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_LT(gone.fx.scene.time().frameCount, 6u);
}
