/*
 * Tests the way between JSON data and component fields: reading a file, applying its keys to what
 * describe() declares, and writing the fields out again. Two small components declare the fields,
 * one for the different types and one for ranges and runtime marks. The fixture gives each test an
 * empty scene, a scratch folder and a cleared log. applyJsonFields returns how many fields it set,
 * and the tests hold that count against the values and the log lines, since a refused key must
 * leave its field alone and say so.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/ui/Widgets.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Holds fields of many types, with starting values that differ from what the tests apply, so a
// field that was set can be told from one that was left.
class Record final : public eng::Component {
    ENG_COMPONENT(Record)
public:
    float uangPemain = 500.0f;
    int levelPemain = 1;
    bool clover = false;
    std::string namaToko = "TOKO LAPAK";
    std::vector<bool> wallpaper{true, false};
    std::vector<int> harga{10, 20};
    std::vector<float> chance{0.7f, 0.3f};
    std::vector<std::string> nama;
    glm::vec3 posisi{0.0f};
    eng::Ref<eng::SceneObject> sistem;
    eng::Ref<eng::Text> textUang;
    eng::RefList<eng::SceneObject> rak;
    eng::TemplateRef uangPlus{"UangPlus"};
    std::vector<eng::TemplateRef> barang;
    eng::MaterialPtr langit;
    float jam = 7.0f;

    // The names given here are the JSON keys, and the order is the order in which data is applied.
    // Fields declared with saved() appear in both kinds of output; those declared with value() or
    // prop() are left out when only saved fields are asked for. A field added here also changes
    // the counts 17 and 15 in the round trip test.
    void describe(eng::Fields& f) override {
        f.saved("uangPemain", uangPemain);
        f.saved("levelPemain", levelPemain);
        f.saved("clover", clover);
        f.saved("namaToko", namaToko);
        f.saved("wallpaper", wallpaper);
        f.value("harga", harga);
        f.value("chance", chance);
        f.value("nama", nama);
        f.saved("posisi", posisi);
        f.value("sistem", sistem);
        f.value("textUang", textUang);
        f.value("rak", rak);
        f.value("uangPlus", uangPlus);
        f.value("barang", barang);
        f.value("langit", langit);
        // Read and written through functions, so its key need not match the member: data for
        // jamProp ends up in jam.
        f.prop<float>("jamProp", [this] { return jam; }, [this](float v) { jam = v; });
        // Has no setter, so it can be written out but data for it is refused.
        f.prop<int>("hari", [] { return 1; });
    }
};

// Fields with the ranges and runtime marks designer data meets.
class Lot final : public eng::Component {
    ENG_COMPONENT(Lot)
public:
    int jumlah = 3;
    float harga = 100.0f;
    std::vector<int> chanceJumlahItem{3, 6};
    glm::vec3 posisi{0.0f};
    bool canMove = true;
    float volume = 0.5f;
    float bebas = 0.0f;

    // A range on a list or a vector holds for each element by itself. The runtime mark keeps data
    // out of canMove, though findField still finds it.
    void describe(eng::Fields& f) override {
        f.value("jumlah", jumlah).range(0, 30);
        f.value("harga", harga).range(0, 1e6);
        f.value("chanceJumlahItem", chanceJumlahItem).range(0, 30);
        f.value("posisi", posisi).range(-500, 500);
        f.value("canMove", canMove).runtime();
        f.prop<float>("volume", [this] { return volume; }, [this](float v) { volume = v; }).range(0, 1);
        f.value("bebas", bebas);
    }
};

class FieldsJson : public ::testing::Test {
protected:
    // The log is shared by the whole process, so lines from an earlier test would upset the
    // counts. The process id in the folder name keeps test processes running side by side from
    // removing each other's files.
    void SetUp() override {
        eng::devlog().setEcho(false);
        eng::devlog().clear();
        dir = fs::path(::testing::TempDir()) / ("fieldsjson_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps the bytes exactly as given, which the zero byte and bad encoding cases
    // need. The stream is a temporary that closes at the end of its statement, so the file is
    // complete before its path is returned.
    std::string write(const std::string& name, const std::string& bytes) {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path dir;
    eng::Scene scene;
};

TEST_F(FieldsJson, ReadsAGoodFile) {
    json doc;
    std::string error;
    // The text opens with the UTF-8 byte order mark, which has to be skipped before parsing. The
    // unknown key "why" is no concern of the reader, which only parses.
    ASSERT_TRUE(eng::readJsonFile(write("ok.json", "\xEF\xBB\xBF{\"uangPemain\": 750, \"why\": \"a richer start\"}\n"),
                                  doc, error))
        << error;
    EXPECT_EQ(doc["uangPemain"], 750);
}

TEST_F(FieldsJson, BadFilesGiveOneLineReasonsAndLeaveTheOutputAlone) {
    const std::string good = R"({"uangPemain": 750, "namaToko": "TOKO BARU", "wallpaper": [true, true]})";
    struct Case {
        std::string name;
        std::string path;
        std::string reasonHas;
    };
    fs::create_directories(dir / "folder.json");
    // Truncated means the text stopped before it was complete, corrupt that something in it is
    // wrong. Half of the good text is therefore truncated, while the good text with a second
    // closing brace is corrupt. In the encoding case the byte C3 opens a two-byte character and 28
    // cannot continue it.
    const std::vector<Case> cases{
        {"missing", (dir / "nothing.json").string(), "not found"},
        {"folder", (dir / "folder.json").string(), "folder"},
        {"empty", write("empty.json", ""), "empty"},
        {"blank", write("blank.json", "  \n\t "), "empty"},
        {"truncated", write("truncated.json", good.substr(0, good.size() / 2)), "truncated"},
        {"truncated in a text", write("cut.json", R"({"namaToko": "TOKO BA)"), "truncated"},
        {"corrupt value", write("corrupt.json", R"({"uangPemain": 7x0})"), "corrupt"},
        {"bytes overwritten", write("zeros.json", std::string("{\"uangPemain\": ") + std::string(6, '\0') + "}"),
         "corrupt"},
        {"junk after", write("junk.json", good + " }"), "corrupt"},
        {"bad text encoding", write("utf8.json", "{\"namaToko\": \"\xC3\x28\"}"), "corrupt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so a reader that clears or half fills its output on failure is
        // caught.
        json doc = {{"sentinel", 1}};
        std::string error;
        EXPECT_FALSE(eng::readJsonFile(c.path, doc, error));
        EXPECT_NE(error.find(c.reasonHas), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(doc, (json{{"sentinel", 1}}));
    }
    // A truncated file names where the input ran out.
    json doc;
    std::string error;
    eng::readJsonFile(write("t.json", "{\n  \"a\": [1,\n"), doc, error);
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST_F(FieldsJson, UnreadableFile) {
    // A socket is there and is no folder, yet no one opens it, root included (permission bits
    // would not stop root, and CI runs as root).
    const std::string path = (dir / "socket.json").string();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path must be strictly shorter than the field, because the copy below takes the closing
    // zero byte as well. A long temporary folder name fails here rather than writing past the end.
    ASSERT_LT(path.size(), sizeof addr.sun_path) << path;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    json doc = {{"sentinel", 1}};
    std::string error;
    EXPECT_FALSE(eng::readJsonFile(path, doc, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_EQ(doc, (json{{"sentinel", 1}}));
    ::close(fd);
    // A link whose file is gone reads as a missing file.
    fs::create_symlink(dir / "gone.json", dir / "dangling.json");
    EXPECT_FALSE(eng::readJsonFile((dir / "dangling.json").string(), doc, error));
    EXPECT_NE(error.find("not found"), std::string::npos) << error;
}

TEST_F(FieldsJson, AppliesKnownFieldsOfTheRightType) {
    auto& sistem = scene.create("Sistem");
    auto& rec = sistem.add<Record>();
    // The objects that the data names are made before it is applied, because a name the scene does
    // not hold is refused.
    auto& label = scene.create("TextUang").add<eng::Text>();
    auto& rak1 = scene.create("Rak1");
    auto& rak2 = scene.create("Rak2");
    // Every entry is a pair that begins with a string, so the JSON library builds an object from
    // the outer braces. Inner lists such as the two names under "nama" become arrays.
    const json data = {{"uangPemain", 1250.5},
                       {"levelPemain", 3.0},  // a whole number written as a real still fits
                       {"clover", true},
                       {"namaToko", "TOKO MAJU"},
                       {"wallpaper", {true, true, false}},
                       {"harga", {100, 300}},
                       {"chance", {1, 0.5}},
                       {"nama", {"Kursi", "Meja"}},
                       {"posisi", {1, 2.5, -3}},
                       {"sistem", "sistem"},       // names ignore letter case
                       {"textUang", "TextUang"},   // an object's component of the right type
                       {"rak", {"Rak1", nullptr, "rak2"}},
                       {"uangPlus", nullptr},
                       {"barang", {"ItemKursi", "none"}},
                       {"jamProp", 9}};
    // All 15 keys must be taken. A list counts as one field, however many elements it has.
    EXPECT_EQ(eng::applyJsonFields(rec, data, "gamevariable.json"), static_cast<int>(data.size()));
    EXPECT_EQ(rec.uangPemain, 1250.5f);
    EXPECT_EQ(rec.levelPemain, 3);
    EXPECT_TRUE(rec.clover);
    EXPECT_EQ(rec.namaToko, "TOKO MAJU");
    EXPECT_EQ(rec.wallpaper, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(rec.harga, (std::vector<int>{100, 300}));
    EXPECT_EQ(rec.chance, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(rec.nama, (std::vector<std::string>{"Kursi", "Meja"}));
    EXPECT_EQ(rec.posisi, glm::vec3(1, 2.5f, -3));
    EXPECT_EQ(rec.sistem.get(), &sistem);
    EXPECT_EQ(rec.textUang.get(), &label);
    // The null keeps its place as an empty entry, so the second rack stays at index 2 and does not
    // move up.
    ASSERT_EQ(rec.rak.size(), 3u);
    EXPECT_EQ(rec.rak[0], &rak1);
    EXPECT_EQ(rec.rak[1], nullptr);
    EXPECT_EQ(rec.rak[2], &rak2);
    // Null empties a template reference, and so does the word "none" in the list below.
    EXPECT_TRUE(rec.uangPlus.empty());
    ASSERT_EQ(rec.barang.size(), 2u);
    EXPECT_EQ(rec.barang[0].id, "ItemKursi");
    EXPECT_TRUE(rec.barang[1].empty());
    EXPECT_EQ(rec.jam, 9.0f);
}

TEST_F(FieldsJson, WrongTypesAndUnknownKeysAreWarnedAndKeepTheirValues) {
    auto& rec = scene.create("Sistem").add<Record>();
    scene.create("Rak1");
    // With one entry in place, a refused list that wrongly cleared the old one would show.
    rec.rak.push_back(nullptr);
    const Record defaults;
    struct Case {
        const char* key;
        json value;
    };
    // Values are not converted between types: text is no number, true is no number and 1 is no
    // truth value. 1e300 is beyond a float and 3000000000 beyond a 32-bit int, whose limit is
    // 2147483647. One bad element refuses its whole list. Rak1 exists but has no Text, so it fails
    // for textUang, while Hantu is not in the scene at all.
    const std::vector<Case> cases{
        {"uangPemain", "500"},          {"uangPemain", nullptr},    {"uangPemain", 1e300},
        {"levelPemain", -1e20},         {"levelPemain", 1e20},      {"levelPemain", 3000000000ull},
        {"levelPemain", true},          {"clover", 1},              {"namaToko", 5},
        {"wallpaper", {true, 1}},       {"wallpaper", true},        {"harga", {1, "2"}},
        {"posisi", {1, 2}},             {"posisi", {1, 2, "x"}},    {"sistem", "Hantu"},
        {"sistem", 3},                  {"textUang", "Rak1"},       {"rak", {"Rak1", "Hantu"}},
        {"rak", "Rak1"},                {"uangPlus", 7},            {"barang", {"A", 1}},
        {"langit", "Kayu"},             {"hari", 3},                {"jamProp", "jam 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        // Cleared for each case, so the single line expected below can only come from this key.
        eng::devlog().clear();
        EXPECT_EQ(eng::applyJsonFields(rec, json{{c.key, c.value}}, "data/test.json"), 0);
        ASSERT_EQ(eng::devlog().lines().size(), 1u);
        const std::string& line = eng::devlog().lines()[0];
        EXPECT_NE(line.find("data/test.json"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("'") + c.key + "'"), std::string::npos) << line;
    }
    EXPECT_EQ(rec.uangPemain, defaults.uangPemain);
    EXPECT_EQ(rec.levelPemain, defaults.levelPemain);
    EXPECT_EQ(rec.clover, defaults.clover);
    EXPECT_EQ(rec.namaToko, defaults.namaToko);
    EXPECT_EQ(rec.wallpaper, defaults.wallpaper);
    EXPECT_EQ(rec.harga, defaults.harga);
    EXPECT_EQ(rec.posisi, defaults.posisi);
    EXPECT_FALSE(rec.sistem);
    ASSERT_EQ(rec.rak.size(), 1u);  // the bad list left the old one
    EXPECT_EQ(rec.uangPlus.id, "UangPlus");
    EXPECT_TRUE(rec.barang.empty());
    EXPECT_EQ(rec.jam, 7.0f);

    // Unknown keys are named; the good fields beside them still apply.
    eng::devlog().clear();
    // One key is misspelt and one is right, so the count is 1: an unknown key does not stop the
    // rest of the file.
    EXPECT_EQ(eng::applyJsonFields(rec, json{{"uangPemian", 1}, {"uangPemain", 9}}, "gv.json"), 1);
    EXPECT_EQ(rec.uangPemain, 9.0f);
    EXPECT_TRUE(eng::devlog().contains("gv.json: unknown field 'uangPemian'"));
    // Not an object at all.
    eng::devlog().clear();
    EXPECT_EQ(eng::applyJsonFields(rec, json::array({1, 2}), "gv.json"), 0);
    EXPECT_TRUE(eng::devlog().contains("gv.json"));
}

// There are three outcomes. A number outside its range is moved to the nearest limit, and a
// fraction for a whole number is rounded; both count as applied and are logged. A value that does
// not fit its type at all is refused, counts 0 and leaves the field as it was.
TEST_F(FieldsJson, NumbersAreClampedToTheirRangeRoundedOrRefused) {
    struct Case {
        const char* key;
        json value;
        int applied;
        std::string logged;  // empty: nothing logged
    };
    // Fitting the type comes before the range: 2000000 fits an int and becomes 30, but 1e20 does
    // not and is refused instead of being brought down to 30. Items are numbered from 1 in the
    // messages, so the 1e4 in the middle of posisi is item 2. The key "why" is kept for notes and
    // passes without a count or a line.
    const std::vector<Case> cases{
        {"jumlah", 12, 1, ""},
        {"jumlah", 2000000, 1, "'jumlah' 2000000 is above its maximum 30; 30 is used"},
        {"jumlah", -4, 1, "'jumlah' -4 is below its minimum 0; 0 is used"},
        {"jumlah", 2.5, 1, "'jumlah' is a fraction (2.5) for a whole number; 3 is used"},
        {"jumlah", 1e20, 0, "'jumlah' expects a whole number, got a number that does not fit; it keeps its value"},
        {"harga", 1e300, 0, "'harga' expects a number, got a number that does not fit"},
        {"harga", std::numeric_limits<double>::quiet_NaN(), 0, "'harga' expects a number, got a number that does not fit"},
        {"harga", std::numeric_limits<double>::infinity(), 0, "'harga' expects a number, got a number that does not fit"},
        {"harga", -0.5, 1, "'harga' -0.5 is below its minimum 0"},
        {"chanceJumlahItem", {2000000, 2000001}, 1, "'chanceJumlahItem' item 1 2000000 is above its maximum 30"},
        {"chanceJumlahItem", {1, 2.5}, 1, "'chanceJumlahItem' item 2 is a fraction"},
        {"chanceJumlahItem", json(std::vector<int>(5000, 1)), 0, "is a list of 5000, longer than data may give"},
        {"posisi", {0, 1e4, 0}, 1, "'posisi' item 2 10000 is above its maximum 500"},
        {"canMove", false, 0, "'canMove' is runtime state, not designer data"},
        {"volume", 3, 1, "'volume' 3 is above its maximum 1"},
        {"bebas", 1e30, 1, ""},  // no range declared: any float that fits
        {"why", "a note beside the values", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump().substr(0, 40));
        // A new component for each row, so no row starts from values that an earlier one changed.
        auto& lot = scene.create("Lot").add<Lot>();
        eng::devlog().clear();
        EXPECT_EQ(eng::applyJsonFields(lot, json{{c.key, c.value}}, "data/town.json"), c.applied);
        if (c.logged.empty()) {
            EXPECT_TRUE(eng::devlog().lines().empty()) << eng::devlog().lines()[0];
        } else {
            ASSERT_FALSE(eng::devlog().lines().empty());  // one line per value changed
            // Only the first line is compared, because a list can log several: 2000000 and 2000001
            // are both above 30.
            EXPECT_NE(eng::devlog().lines()[0].find(c.logged), std::string::npos) << eng::devlog().lines()[0];
            EXPECT_NE(eng::devlog().lines()[0].find("data/town.json"), std::string::npos);
        }
    }
    // The table compared counts and messages; this looks at the values that end up in the fields.
    auto& lot = scene.create("Lot").add<Lot>();
    eng::applyJsonFields(lot, json{{"jumlah", 2000000}, {"chanceJumlahItem", {2000000, 2000001}}, {"canMove", false},
                                   {"volume", -1}, {"posisi", {-1e4, 2, 3}}},
                         "t");
    EXPECT_EQ(lot.jumlah, 30);
    EXPECT_EQ(lot.chanceJumlahItem, (std::vector<int>{30, 30}));
    EXPECT_TRUE(lot.canMove);
    EXPECT_EQ(lot.volume, 0.0f);
    EXPECT_EQ(lot.posisi, glm::vec3(-500, 2, 3));
    // A list refused for a bad element keeps its old value and logs only the refusal.
    eng::devlog().clear();
    // 99 alone would be brought down to 30 with a line of its own. Since "x" refuses the list,
    // that line must not appear, so clamping may only be reported once every element has proved
    // usable.
    EXPECT_EQ(eng::applyJsonFields(lot, json{{"chanceJumlahItem", {99, "x"}}}, "t"), 0);
    EXPECT_EQ(lot.chanceJumlahItem, (std::vector<int>{30, 30}));
    EXPECT_EQ(eng::devlog().lines().size(), 1u);
}

TEST_F(FieldsJson, ScriptSetIsNotClampedByTheDataRange) {
    auto& lot = scene.create("Lot").add<Lot>();
    std::string why;
    // parseField is the way in for text, and it sets 500 although the declared maximum is 30.
    // Limits belong to data files; the field found by name only carries them along.
    ASSERT_TRUE(eng::parseField(*eng::findField(lot, "jumlah"), "500", &why)) << why;
    EXPECT_EQ(lot.jumlah, 500);
    const auto f = eng::findField(lot, "jumlah");
    EXPECT_TRUE(f->ranged);
    EXPECT_EQ(f->min, 0.0);
    EXPECT_EQ(f->max, 30.0);
    EXPECT_TRUE(eng::findField(lot, "canMove")->runtime);
}

TEST_F(FieldsJson, HandReadValuesShareTheRule) {
    double v = 0;
    // Code that reads JSON without a component passes the limits and a label itself. The label
    // opens the log line in place of the file and field name, and the clamped number comes back
    // through v.
    EXPECT_TRUE(eng::dataNumber(json(2000000), 0, 30, true, v, "town.json warehouse 1 \"chanceJumlahItem\""));
    EXPECT_EQ(v, 30.0);
    EXPECT_TRUE(eng::devlog().contains("town.json warehouse 1 \"chanceJumlahItem\" 2000000 is above its maximum 30"));
    // Too large for the type and text in place of a number are refused here just as they are for
    // fields.
    EXPECT_FALSE(eng::dataNumber(json(1e300), 0, 30, false, v, "w"));
    EXPECT_FALSE(eng::dataNumber(json("7"), 0, 30, false, v, "w"));
    eng::devlog().clear();
    // Of the three keys, "level" is on the list of known ones and "why" is the note key, so only
    // the misspelt one is reported.
    eng::warnUnknownKeys(json{{"level", 1}, {"levle", 2}, {"why", "note"}}, {"level"}, "town.json warehouse 2");
    ASSERT_EQ(eng::devlog().lines().size(), 1u);
    EXPECT_TRUE(eng::devlog().contains("town.json warehouse 2: unknown key \"levle\"; ignored"));
}

TEST_F(FieldsJson, AppliesInDeclarationOrder) {
    // A slider's range goes before its value, whatever order the file has.
    auto& slider = scene.create("Musik").add<eng::Slider>();
    // 5 lies between 2 and 10, so it has to come through unchanged once both limits are in place.
    EXPECT_EQ(eng::applyJsonFields(slider, json{{"value", 5}, {"maxValue", 10}, {"minValue", 2}}, "s"), 3);
    EXPECT_EQ(slider.minValue(), 2.0f);
    EXPECT_EQ(slider.maxValue(), 10.0f);
    EXPECT_EQ(slider.value(), 5.0f);
}

TEST_F(FieldsJson, WritesFieldsAndReadsThemBack) {
    auto& sistem = scene.create("Sistem");
    auto& rec = sistem.add<Record>();
    auto& label = scene.create("TextUang").add<eng::Text>();
    // 0.1 has no exact binary form, which makes it a good probe for digits lost or added on the
    // way through text.
    rec.uangPemain = 0.1f;
    rec.levelPemain = 4;
    rec.namaToko = "TOKO \"MAJU\" \xC3\xA9";
    rec.posisi = {1.5f, 0, -2};
    rec.sistem = &sistem;
    rec.textUang = &label;
    rec.rak.push_back(&sistem);
    rec.rak.push_back(nullptr);
    rec.barang = {{"ItemKursi"}, {}};
    rec.langit = eng::makeMaterial("SkyPagi", glm::vec4(1));

    const json saved = eng::fieldsToJson(rec, true);
    // The float is written as 0.1 and not as 0.10000000149, its value when widened to a double.
    // Only the six fields declared with saved() are present.
    EXPECT_EQ(saved, (json{{"uangPemain", 0.1},
                           {"levelPemain", 4},
                           {"clover", false},
                           {"namaToko", "TOKO \"MAJU\" \xC3\xA9"},
                           {"wallpaper", {true, false}},
                           {"posisi", {1.5, 0, -2}}}));
    const json all = eng::fieldsToJson(rec, false);
    EXPECT_EQ(all["sistem"], "Sistem");
    // A component reference is written as the object's name, a colon and the component's type; the
    // copy further down finds the same label from it.
    EXPECT_EQ(all["textUang"], "TextUang:Text");
    // The empty entry is written as null, so the entries after it would keep their places when
    // read back.
    EXPECT_EQ(all["rak"], (json{"Sistem", nullptr}));
    EXPECT_EQ(all["uangPlus"], "UangPlus");
    EXPECT_EQ(all["barang"], (json{"ItemKursi", nullptr}));
    EXPECT_EQ(all["langit"], "SkyPagi");
    EXPECT_EQ(all["jamProp"], 7);
    EXPECT_EQ(all["hari"], 1);
    // One key for each of the 17 entries in describe(), the read-only one included.
    EXPECT_EQ(all.size(), 17u);

    // Through a file and onto a fresh copy: the same fields come back.
    const std::string path = write("save.json", all.dump(2));
    json loaded;
    std::string error;
    ASSERT_TRUE(eng::readJsonFile(path, loaded, error)) << error;
    // Lives in the same scene as the original, so the names in the file lead to the same objects.
    auto& copy = scene.create("Copy").add<Record>();
    eng::devlog().clear();
    // Everything but the read-only "hari" and the material, which data cannot set.
    EXPECT_EQ(eng::applyJsonFields(copy, loaded, "save.json"), 15);
    // One line each for the two refused keys, 17 less 15.
    EXPECT_EQ(eng::devlog().lines().size(), 2u);
    json back = eng::fieldsToJson(copy, false);
    // The copy never received the material, so its value is filled in by hand before comparing.
    // "hari" needs no such help, as its getter returns 1 for every record.
    back["langit"] = all["langit"];
    EXPECT_EQ(back, all);
    EXPECT_EQ(copy.uangPemain, 0.1f);
    EXPECT_EQ(copy.textUang.get(), &label);
}

// JSON has no way to write infinity or not-a-number. Null stands in for them, also inside a list;
// read back into a number field it is refused, so that field keeps the value it has.
TEST_F(FieldsJson, FloatsThatJsonCannotHoldBecomeNull) {
    auto& rec = scene.create("Sistem").add<Record>();
    rec.uangPemain = std::numeric_limits<float>::infinity();
    rec.chance = {std::numeric_limits<float>::quiet_NaN()};
    const json j = eng::fieldsToJson(rec, false);
    EXPECT_TRUE(j["uangPemain"].is_null());
    EXPECT_TRUE(j["chance"][0].is_null());
    EXPECT_NO_THROW((void)j.dump());
}

}  // namespace
