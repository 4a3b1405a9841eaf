/*
 * Exercises access to a component's members by name and as text: eng::findField looks a field up,
 * formatField prints it, parseField sets it from a string and followField goes to the object it
 * refers to, while findOp gives an operation that runs on string arguments. Everything registers
 * its members in describe(), and the Inspect fixture puts a new instance on a scene object for
 * each test. Values go in as text or by plain assignment and are then checked from the other side,
 * so a test sees both the registry and the C++ member behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace {

// Reset sits in a base class so that describe() has an inherited method to bind: &Base::Reset is
// registered with a derived this.
struct Base : eng::Component {
    int resets = 0;
    void Reset() { ++resets; }
};

// One field of every kind the registry knows.
class Everything final : public Base {
    ENG_COMPONENT(Everything)
public:
    bool flag = false;
    int count = 0;
    float amount = 0.0f;
    std::string label;
    glm::vec2 v2{0.0f};
    glm::vec3 v3{0.0f};
    glm::vec4 v4{0.0f};
    std::vector<bool> flags;
    std::vector<int> counts;
    std::vector<float> amounts;
    std::vector<std::string> labels;
    eng::Ref<eng::SceneObject> target;
    eng::Ref<Everything> peer;
    eng::RefList<eng::SceneObject> targets;
    eng::TemplateRef popup;
    std::vector<eng::TemplateRef> popups;
    eng::MaterialPtr material;
    std::vector<eng::MaterialPtr> materials;
    eng::AudioClipPtr clip;
    std::vector<eng::AudioClipPtr> clips;
    // Reached only through the getter and setter of "hiddenProp", so a refused text must stop
    // before the setter runs for this to stay 0.
    int hidden = 0;
    // Registered with a getter and no setter, which is what makes parsing into "readOnly" fail.
    std::string readOnlyText = "fixed";

    // The strings given here are the exact, case-sensitive keys of the lookups. Fields added with
    // saved() report persisted, those added with value() do not. A field added or removed here
    // also changes the total of 22 that the lookup test expects.
    void describe(eng::Fields& f) override {
        f.saved("flag", flag);
        f.saved("count", count);
        f.saved("amount", amount);
        f.saved("label", label);
        f.value("v2", v2);
        f.value("v3", v3);
        f.value("v4", v4);
        f.saved("flags", flags);
        f.value("counts", counts);
        f.value("amounts", amounts);
        f.value("labels", labels);
        f.value("target", target);
        f.value("peer", peer);
        f.value("targets", targets);
        f.value("popup", popup);
        f.value("popups", popups);
        f.value("material", material);
        f.value("materials", materials);
        f.value("clip", clip);
        f.value("clips", clips);
        f.prop<int>("hiddenProp", [this] { return hidden; }, [this](int v) { hidden = v; });
        f.prop<std::string>("readOnly", [this] { return readOnlyText; });
        // A hand-written operation states its own signature and fetches its arguments itself.
        // number(0) throws on a missing or non-numeric argument before the addition happens, so
        // amount is then left alone.
        f.op("Tambah", "f", [this](const eng::Args& a) {
            amount += a.number(0);
            return std::string();
        });
        f.op("Catat", this, &Everything::Catat);
        f.op("Jumlah", this, &Everything::Jumlah);
        f.op("Kosong", this, &Everything::Kosong);
        f.op("Nama", this, &Everything::Nama);
        f.op("Reset", this, &Base::Reset);
        // A static function needs no object, so it is bound without this.
        f.op("Dua", &Everything::Dua);
    }

    // Bound operations: the parameter types are the signature.
    std::string Catat(float a, const std::string& text, glm::vec3 p, int n, bool b) {
        // Each parameter ends up in a member, so a test can tell from the members whether the body
        // ran and which text reached which parameter.
        amount = a;
        v3 = p;
        count = n;
        flag = b;
        label = text;
        return label + "!";
    }
    int Jumlah(int a, int b) const { return a + b; }
    bool Kosong() const { return label.empty(); }
    // Dividing by 4 gives a fraction that a float holds exactly: "abcdef" has 6 characters, and 6
    // / 4 prints as 1.5.
    float Nama(std::string s) { return static_cast<float>(s.size()) / 4.0f; }
    static std::string Dua(float x) { return std::to_string(static_cast<int>(x * 2)); }
};

class Inspect : public ::testing::Test {
protected:
    eng::Scene scene;
    // Initialised from scene, so it has to stay declared after it. The reference is to a component
    // on an object of that scene.
    Everything& e = scene.create("Sistem").add<Everything>();
    // The lookup result is dereferenced unchecked, here and in parse, so the name must be one that
    // describe() registers.
    std::string format(const char* name) { return eng::formatField(*eng::findField(e, name)); }
    bool parse(const char* name, const std::string& text, std::string* why = nullptr) {
        return eng::parseField(*eng::findField(e, name), text, why);
    }
    // Same as parse, but for an inspectable other than the fixture's component, such as the scene
    // object itself.
    static bool parse_on(eng::Inspectable& thing, const char* name, const std::string& text) {
        return eng::parseField(*eng::findField(thing, name), text, nullptr);
    }
};

TEST_F(Inspect, FindsFieldsAndOperationsByName) {
    auto f = eng::findField(e, "amount");
    ASSERT_TRUE(f);
    EXPECT_STREQ(f->name, "amount");
    EXPECT_TRUE(f->persisted);
    EXPECT_FALSE(eng::findField(e, "v2")->persisted);
    EXPECT_FALSE(eng::findField(e, "Amount"));  // names are exact
    EXPECT_FALSE(eng::findField(e, "nothing"));
    // Operations are not part of this total; it counts the saved, value and prop entries.
    EXPECT_EQ(eng::allFields(e).size(), 22u);

    auto op = eng::findOp(e, "Tambah");
    ASSERT_TRUE(op);
    EXPECT_STREQ(op->signature, "f");
    op->fn(eng::Args({"2.5"}));
    EXPECT_EQ(e.amount, 2.5f);
    EXPECT_THROW(op->fn(eng::Args({"x"})), eng::ArgError);
    EXPECT_THROW(op->fn(eng::Args{}), eng::ArgError);
    // Fields and operations are looked up apart: "amount" is a field, so it finds no operation.
    EXPECT_FALSE(eng::findOp(e, "amount"));
}

TEST_F(Inspect, BoundOperationsTakeTheirSignatureFromTheFunction) {
    struct Case {
        const char* op;
        const char* signature;
        std::vector<std::string> args;
        std::string printed;
    };
    // One glm::vec3 takes three numbers, so the five parameters of Catat read as fsfffib and use
    // seven texts: 1.5, teks, then 1 2 3 for the point, -4 and true. The order of the rows
    // matters: Kosong prints false because Catat has just set the label to "teks". Reset returns
    // nothing and prints as empty text.
    const std::vector<Case> cases{
        {"Catat", "fsfffib", {"1.5", "teks", "1", "2", "3", "-4", "true"}, "teks!"},
        {"Jumlah", "ii", {"2", "40"}, "42"},
        {"Kosong", "", {}, "false"},
        {"Nama", "s", {"abcdef"}, "1.5"},
        {"Reset", "", {}, ""},
        {"Dua", "f", {"2.5"}, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        auto op = eng::findOp(e, c.op);
        ASSERT_TRUE(op);
        EXPECT_STREQ(op->signature, c.signature);
        EXPECT_EQ(op->fn(eng::Args(c.args)), c.printed);
    }
    // These values come from the first row; the operations after it do not write to amount, v3,
    // count or flag.
    EXPECT_EQ(e.amount, 1.5f);
    EXPECT_EQ(e.v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(e.count, -4);
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.resets, 1);
    // Arguments are still checked one by one, and a bad one stops the call before it runs.
    auto op = eng::findOp(e, "Catat");
    // The bad texts are the second number of the point, then a fraction for the int, then a list
    // that ends after two of seven. The first call would have set count to 4, so the -4 checked
    // below shows that the body did not run.
    EXPECT_THROW(op->fn(eng::Args({"1", "t", "1", "x", "3", "4", "true"})), eng::ArgError);
    EXPECT_THROW(op->fn(eng::Args({"1", "t", "1", "2", "3", "4.5", "true"})), eng::ArgError);
    EXPECT_THROW(op->fn(eng::Args({"1", "t"})), eng::ArgError);
    EXPECT_EQ(e.count, -4);
}

TEST_F(Inspect, EveryWritableKindRoundTripsThroughText) {
    struct Case {
        const char* field;
        std::string text;
    };
    // Each text is already in the form that formatField prints, since the first print is compared
    // with it directly. An input such as " 0 " for a flag parses but prints differently, so it
    // does not belong here.
    const std::vector<Case> cases{
        {"flag", "true"},
        {"count", "-42"},
        {"amount", "0.1"},
        {"amount", "1234567"},
        {"amount", "1.5e-07"},
        {"amount", "-0.33333334"},
        {"label", "TOKO LAPAK, 1,234 Rz"},
        {"label", ""},
        {"v2", "(1.5, -2)"},
        {"v3", "(0, 0.25, 1000000)"},
        {"v4", "(1, 0, 0.5, 1)"},
        {"flags", "[true, false, false]"},
        {"flags", "[]"},
        {"counts", "[100, 300, -7]"},
        {"amounts", "[0.5, 12.25, 3]"},
        {"labels", "[Kursi, 1,234 Rz, Meja Kayu]"},
        {"labels", "[]"},
        {"popup", "UangPlus"},
        {"popup", "none"},
        {"popups", "[ItemKursi, none, ItemMeja]"},
        {"hiddenProp", "7"},
        {"target", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        std::string why;
        ASSERT_TRUE(parse(c.field, c.text, &why)) << why;
        // The field's own output is parsed and printed a second time, which shows that the printed
        // form is stable as well as readable.
        const std::string once = format(c.field);
        EXPECT_EQ(once, c.text);
        ASSERT_TRUE(parse(c.field, once, &why)) << why;
        EXPECT_EQ(format(c.field), once);
    }
    // Floats print with just the digits that read back as the same float.
    e.amount = 0.1f;
    const float before = e.amount;
    ASSERT_TRUE(parse("amount", format("amount")));
    EXPECT_EQ(e.amount, before);
    // 16777216 is 2 to the power 24, and it must print as plain digits without an exponent.
    e.amount = 16777216.0f;
    EXPECT_EQ(format("amount"), "16777216");
}

TEST_F(Inspect, TextThatDoesNotFitIsRefusedAndTheFieldKeepsItsValue) {
    // Known values come first, so that a partial write would show. "(9, 8, x)" would leave 9 and 8
    // in v3 if each number were stored as soon as it was read.
    e.count = 5;
    e.amount = 2.0f;
    e.flag = true;
    e.v3 = {1, 2, 3};
    e.counts = {1};
    struct Case {
        const char* field;
        const char* text;
    };
    // A reference is not set by name: "Sistem" is refused although an object with that name
    // exists. The same goes for materials and clips, and a list of references refuses even "[]".
    for (const Case& c : std::vector<Case>{{"count", "1.5"},
                                           {"count", "abc"},
                                           {"count", "1e20"},  // does not fit an int
                                           {"count", "-3000000000"},
                                           {"count", ""},
                                           {"amount", "1e300"},  // does not fit a float
                                           {"amount", "nan"},
                                           {"amount", "inf"},
                                           {"amount", "12abc"},
                                           {"flag", "yes"},
                                           {"v3", "(1, 2)"},
                                           {"v3", "(1, 2, 3, 4)"},
                                           {"v3", "(1, x, 3)"},
                                           {"v3", "(9, 8, x)"},  // all or nothing
                                           {"counts", "[1, 2.5]"},
                                           {"hiddenProp", "99999999999"},
                                           {"readOnly", "x"},
                                           {"target", "Sistem"},
                                           {"targets", "[]"},
                                           {"material", "Kayu"},
                                           {"clip", "uang"}}) {
        std::string why;
        EXPECT_FALSE(parse(c.field, c.text, &why)) << c.field << " = " << c.text;
        EXPECT_FALSE(why.empty()) << c.field;
    }
    EXPECT_EQ(e.count, 5);
    EXPECT_EQ(e.amount, 2.0f);
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(e.counts, std::vector<int>{1});
    EXPECT_EQ(e.hidden, 0);
    // Edges that do fit.
    EXPECT_TRUE(parse("count", "2147483647"));
    EXPECT_EQ(e.count, 2147483647);
    EXPECT_TRUE(parse("count", "-2147483648"));
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // spelled as one negated int literal.
    EXPECT_EQ(e.count, -2147483647 - 1);
    // Spaces around the text are ignored, and 0 counts as false.
    EXPECT_TRUE(parse("flag", " 0 "));
    EXPECT_FALSE(e.flag);
}

TEST_F(Inspect, ReferencesReadNoneOnceTheirTargetIsDestroyed) {
    auto& shelf = scene.create("Rak");
    auto& other = scene.create("Lain").add<Everything>();
    e.target = &shelf;
    e.peer = &other;
    e.targets.push_back(&shelf);
    // A null entry keeps its place in the list and prints as none.
    e.targets.push_back(nullptr);
    e.popup = {"UangPlus"};
    e.material = eng::makeMaterial("Kayu", glm::vec4(1));
    e.materials = {e.material, nullptr};
    e.clip = std::make_shared<eng::AudioClip>();
    e.clip->name = "uang";
    EXPECT_EQ(format("target"), "Rak");
    // A reference to a component prints the name of its object, a colon and the component's type.
    EXPECT_EQ(format("peer"), "Lain:Everything");
    EXPECT_EQ(format("targets"), "[Rak, none]");
    EXPECT_EQ(format("material"), "Kayu");
    EXPECT_EQ(format("materials"), "[Kayu, none]");
    EXPECT_EQ(format("clip"), "uang");
    EXPECT_EQ(format("clips"), "[]");
    EXPECT_EQ(eng::followField(*eng::findField(e, "target")), &shelf);
    EXPECT_EQ(eng::followIndex(*eng::findField(e, "targets"), 0), &shelf);
    // The list has two entries; an index past the end gives null instead of failing.
    EXPECT_EQ(eng::followIndex(*eng::findField(e, "targets"), 5), nullptr);
    EXPECT_EQ(eng::followField(*eng::findField(e, "amount")), nullptr);

    scene.destroy(shelf);
    scene.destroy(other.object());
    // The checks below read the references after a step has followed the destroy calls; what they
    // read between the two is not tested.
    scene.step();
    EXPECT_EQ(format("target"), "none");
    EXPECT_EQ(format("peer"), "none");
    // A list keeps the slots of destroyed objects, so positions do not shift and the length stays
    // two.
    EXPECT_EQ(format("targets"), "[none, none]");
    EXPECT_FALSE(e.target);
    EXPECT_EQ(eng::followField(*eng::findField(e, "target")), nullptr);
    // "none" clears a live reference.
    e.target = &e.object();
    EXPECT_TRUE(parse("target", "none"));
    EXPECT_FALSE(e.target);
}

TEST_F(Inspect, SceneObjectsDescribeThemselves) {
    auto& obj = e.object();
    // A scene object goes through the same field functions as a component. Writing "active"
    // changes its own flag, and "activeInHierarchy" follows it.
    EXPECT_TRUE(parse_on(obj, "active", "false"));
    EXPECT_FALSE(obj.activeSelf());
    EXPECT_EQ(eng::formatField(*eng::findField(obj, "activeInHierarchy")), "false");
    EXPECT_TRUE(parse_on(obj, "position", "(1, 2, 3)"));
    EXPECT_EQ(obj.transform.localPosition, glm::vec3(1, 2, 3));
    // The number of children can be looked up but not set through text.
    EXPECT_FALSE(parse_on(obj, "childCount", "3"));
}

}  // namespace
