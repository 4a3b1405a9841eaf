/*
 * Checks how a path in a script finds its object, component, field or operation in a live scene.
 * Path text goes through `parsePath` and then `resolvePath`, or `resolveOp` for operations, and
 * the answer is a status, a reason and a target that can be read as text or written through its
 * field. Each test builds its own fixture scene, so changes made by one do not reach another. Much
 * of the weight is on the difference between `Absent`, which may change as the scene runs, and
 * `Wrong`, which will not.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "engine/script/ScriptPath.h"

using namespace eng::script;

namespace {

// Parses and resolves in one go. A path that does not parse fails the calling test, so an `Absent`
// or `Wrong` result is about the scene and not about spelling. `checking` asks for the milder look
// used before the first frame.
Resolution resolve(eng::Scene& scene, const std::string& text, bool checking = false) {
    PathSpec p;
    std::string why;
    EXPECT_TRUE(parsePath(text, p, why)) << why;
    return resolvePath(scene, p, checking);
}

}  // namespace

TEST(ScriptPath, ReadsWhatEachPathNames) {
    scriptfix::Fixture fx;
    // Indices count from zero, and a component without one means the first: `Gudang` reads 1 and
    // `Gudang[2]`, the third, reads 3. A path may stop at a reference or an empty element, which
    // is then found and reads as `none`; going on past an empty one is a different matter, covered
    // by the next test.
    const std::pair<const char*, const char*> cases[] = {
        {"Kas.saldo", "500"},
        {"Kas.nama", "TOKO LAPAK"},
        {"Kas.buka", "false"},
        {"Kas.posisi", "(1, 2, 3)"},
        {"Kas.wallpaper", "[true, false, false]"},
        {"Kas.wallpaper[0]", "true"},
        {"Kas.harga[1]", "20.5"},
        {"Kas.namaItem[1]", "Kipas"},
        {"Kas.harga.count", "2"},
        {"Kas.saldoGanda", "1000"},
        {"Gudang.levelGudang", "1"},
        {"Gudang[2].levelGudang", "3"},
        {"Kas.label.text", "07:00"},                   // through a reference to a component
        {"Kas.label.active", "true"},                  // a component reads its object's fields
        {"Kas.label.enabled", "true"},
        {"Kas.rak.name", "Rak1"},                      // through a reference to an object
        {"Kas.tools[1].layer", "8"},                   // a list element, then on
        {"Kas.tools[2]", "none"},                      // an empty element
        {"Kas.kosong", "none"},
        {"Kas.label", "TextWaktu:Text"},
        {"@textwaktu", "TextWaktu"},                   // letter case ignored
        {"@Gudang 2:Gudang.levelGudang", "2"},
        {"/Canvas/Hud/TextWaktu.active", "true"},
        {"/Canvas/Hud/TextWaktu:Text.text", "07:00"},
        {"/Canvas/Hud/Mati.active", "false"},          // inactive objects are found too
        {"/Canvas/Hud.childCount", "5"},
    };
    for (const auto& [path, want] : cases) {
        Resolution r = resolve(fx.scene, path);
        ASSERT_EQ(r.status, Resolution::Found) << path << ": " << r.why;
        EXPECT_EQ(targetText(r.target), want) << path;
    }
}

TEST(ScriptPath, TellsMissingNowFromWrongForGood) {
    scriptfix::Fixture fx;
    // The rule behind the statuses: a misspelled field, an unknown type or a step the value's type
    // cannot take is `Wrong`. A missing object, an empty reference or an index past the end is
    // `Absent`, since a later frame may fill it. So `Kas.saldo[0]` is `Wrong` because a number is
    // never a list, but `Kas.tools[3]` is `Absent` because the list might grow.
    struct Case {
        const char* path;
        Resolution::Status status;
        const char* why;
    } cases[] = {
        {"Kass.saldo", Resolution::Wrong, "no component Kass in the scene"},
        // A type the program has, with none in the scene yet (a template's copy may bring one).
        {"Toggle.isOn", Resolution::Absent, "no component Toggle in the scene"},
        {"Kas.saldoo", Resolution::Wrong, "Kas has no field saldoo"},
        {"Kas.saldo.x", Resolution::Wrong, "Kas.saldo is not a reference"},
        {"Kas.saldo[0]", Resolution::Wrong, "Kas.saldo is not a list"},
        {"Kas.label:Slider", Resolution::Wrong, "object TextWaktu has no Slider"},
        {"@Rak1.nope", Resolution::Wrong, "object Rak1 has no field nope"},
        {"@Barang(Clone)", Resolution::Absent, "no object named Barang(Clone)"},
        {"/Canvas/Hud/Gone.active", Resolution::Absent, "no object at /Canvas/Hud/Gone"},
        {"Kas.kosong.name", Resolution::Absent, "Kas.kosong is none"},
        {"Kas.tools[2].name", Resolution::Absent, "Kas.tools[2] is none"},
        {"Kas.tools[3]", Resolution::Absent, "Kas.tools has 3 items, no [3]"},
        {"Gudang[3].levelGudang", Resolution::Absent, "3 Gudang in the scene"},
    };
    for (const Case& c : cases) {
        Resolution r = resolve(fx.scene, c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.why, c.why) << c.path;
    }
    // Before the first frame a later component index is checked against the first one.
    EXPECT_EQ(resolve(fx.scene, "Gudang[3].levelGudang", true).status, Resolution::Found);
    // Checking still catches a bad field name: the first `Gudang` stands for the fourth, which
    // does not exist yet, and it has no `levelGudangg`. Without `checking` the missing fourth
    // component would make this `Absent`.
    EXPECT_EQ(resolve(fx.scene, "Gudang[3].levelGudangg", true).status, Resolution::Wrong);
}

TEST(ScriptPath, FindsTemplateCopiesOnceTheyExistAndForgetsDestroyedOnes) {
    scriptfix::Fixture fx;
    EXPECT_EQ(resolve(fx.scene, "@Barang(Clone):Gudang.levelGudang").status, Resolution::Absent);
    eng::SceneObject* copy = fx.scene.instantiate("Barang");
    ASSERT_NE(copy, nullptr);
    Resolution r = resolve(fx.scene, "@Barang(Clone):Gudang.levelGudang");
    ASSERT_EQ(r.status, Resolution::Found) << r.why;
    EXPECT_EQ(targetText(r.target), "9");
    // The copy brings a `Gudang` of its own, the fourth in the scene, so index 3 now resolves,
    // with no frame run in between.
    EXPECT_EQ(resolve(fx.scene, "Gudang[3].levelGudang").status, Resolution::Found);

    // A field is left pointing at the object before it is destroyed. After the step the path must
    // report `none` instead of following the old pointer.
    fx.kas->rak = copy;
    fx.scene.destroy(*copy);
    fx.scene.step();
    EXPECT_EQ(resolve(fx.scene, "@Barang(Clone)").status, Resolution::Absent);
    EXPECT_EQ(resolve(fx.scene, "Kas.rak.name").why, "Kas.rak is none");
}

TEST(ScriptPath, ListElementsWriteInPlace) {
    scriptfix::Fixture fx;
    Resolution r = resolve(fx.scene, "Kas.wallpaper[2]");
    // `std::vector<bool>` packs its elements as bits, so there is no `bool` to point at. The field
    // handed out has to write through to the list itself, and the comparison with the whole list
    // shows that only the last element changed.
    ASSERT_TRUE(r.target.field);
    std::string why;
    ASSERT_TRUE(eng::parseField(*r.target.field, "true", &why)) << why;
    EXPECT_EQ(fx.kas->wallpaper, (std::vector<bool>{true, false, true}));

    r = resolve(fx.scene, "Kas.tools[0]");
    ASSERT_TRUE(eng::parseField(*r.target.field, "none", &why)) << why;
    // Writing `none` empties the element but does not remove it: the list keeps its three places,
    // so later indices still mean the same items.
    EXPECT_EQ(fx.kas->tools[0], nullptr);
    EXPECT_EQ(fx.kas->tools.size(), 3u);
}

TEST(ScriptPath, Operations) {
    scriptfix::Fixture fx;
    PathSpec p;
    std::string why;
    ASSERT_TRUE(parsePath("Kas.Tambah", p, why));
    // The last step is taken as the operation's name and what comes before it as the owner. When
    // the name is not found, `owner` carries the status and the reason.
    OpResolution r = resolveOp(fx.scene, p);
    ASSERT_TRUE(r.op);
    EXPECT_STREQ(r.op->signature, "f");

    ASSERT_TRUE(parsePath("/Canvas/Hud/Tombol:Button.click", p, why));
    EXPECT_TRUE(resolveOp(fx.scene, p).op);

    ASSERT_TRUE(parsePath("Kas.Tambahh", p, why));
    r = resolveOp(fx.scene, p);
    EXPECT_EQ(r.owner.status, Resolution::Wrong);
    EXPECT_EQ(r.owner.why, "Kas has no operation Tambahh");

    // A path with no step after its head names an owner but no operation, so it is `Wrong` even
    // though `Kas` exists.
    ASSERT_TRUE(parsePath("Kas", p, why));
    EXPECT_EQ(resolveOp(fx.scene, p).owner.status, Resolution::Wrong);
}
