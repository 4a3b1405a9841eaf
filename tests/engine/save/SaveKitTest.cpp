// The save kit over a small scene: identities, template copies re-created, references
// resolved after every object exists, and a file that does not fit changing nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveKit.h"
#include "engine/save/Saveable.h"

namespace {

namespace fs = std::filesystem;
using namespace eng::save;

class Rumah final : public eng::Component {
    ENG_COMPONENT(Rumah)
public:
    float uang = 500.0f;
    int hari = 1;
    bool buka = false;
    std::string nama = "TOKO";
    std::vector<bool> wallpaper{true, false};
    std::vector<float> chance{0.5f, 0.5f};
    std::vector<std::string> catatan;
    glm::vec3 titik{0.0f};
    eng::Ref<eng::SceneObject> tangan;
    eng::RefList<eng::SceneObject> rak;
    float bukanSimpan = 7.0f;
    void describe(eng::Fields& f) override {
        f.saved("uang", uang).range(0, 1000000);
        f.saved("hari", hari).range(1, 100000);
        f.saved("buka", buka);
        f.saved("nama", nama);
        f.saved("wallpaper", wallpaper);
        f.saved("chance", chance);
        f.saved("catatan", catatan);
        f.saved("titik", titik);
        f.saved("tangan", tangan).runtime();  // set by play, saved all the same
        f.saved("rak", rak);
        f.value("bukanSimpan", bukanSimpan);
    }
};

class Barang final : public eng::Component {
    ENG_COMPONENT(Barang)
public:
    float harga = 0.0f;
    eng::Ref<Rumah> pemilik;
    void describe(eng::Fields& f) override {
        f.saved("harga", harga);
        f.saved("pemilik", pemilik);
    }
};

struct World {
    eng::Scene s;
    eng::SceneObject* rumah = nullptr;
    Rumah* r = nullptr;
    explicit World(int builtCopies = 0) {
        eng::devlog().setEcho(false);
        s.addTemplate("Barang", [](eng::Scene& sc) -> eng::SceneObject& {
            auto& o = sc.create("Barang");
            o.add<eng::Saveable>();
            o.add<Barang>();
            sc.create("Model", &o);  // a child the copy brings along
            return o;
        });
        rumah = &s.create("Rumah");
        rumah->add<eng::Saveable>();
        r = &rumah->add<Rumah>();
        s.create("Pintu", rumah);
        s.create("Pintu", rumah);  // two of one name: told apart by their place
        s.flushCreated();
        for (int i = 0; i < builtCopies; ++i) s.instantiate("Barang");
    }
    eng::SceneObject* copy(int n) {  // the n-th copy in scene order
        int k = 0;
        eng::SceneObject* found = nullptr;
        s.forEachObject(true, [&](eng::SceneObject& o) {
            if (!o.templateId.empty() && !o.destroyPending() && k++ == n) found = &o;
            return found == nullptr;
        });
        return found;
    }
    // A played state: two copies, one on a shelf of the house, references both ways.
    void play() {
        eng::SceneObject* a = s.instantiate("Barang");
        eng::SceneObject* b = s.instantiate("Barang");
        a->setParent(rumah->child(1));
        a->transform.localPosition = {1.5f, 0.25f, -2.0f};
        // Turned about a slanted axis: written to eight digits, it must read back as written.
        a->transform.localRotation = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f)));
        a->get<Barang>()->harga = 0.1f;
        a->get<Barang>()->pemilik = r;
        b->get<Barang>()->harga = 1234.5f;
        b->setActive(false);
        r->uang = 77.25f;
        r->hari = 9;
        r->buka = true;
        r->nama = "Toko \"Baru\"";
        r->catatan = {"satu", ""};
        r->titik = {1, 2, 3};
        r->tangan = b;
        r->rak.items = {a, nullptr, rumah};
        r->bukanSimpan = 99.0f;
        rumah->transform.localPosition = {3, 0, 4};
    }
};

std::string load(World& w, const std::string& payload) {
    Loader loader(w.s);
    std::string why;
    if (!loader.prepare(payload, why)) return why;
    loader.commit();
    w.s.step();
    return {};
}

TEST(SaveKit, AStateSavedLoadedIntoAFreshSceneAndSavedAgainIsTheSame) {
    World a;
    a.play();
    const std::string first = capture(a.s);

    World b;
    ASSERT_EQ(load(b, first), "");
    EXPECT_EQ(capture(b.s), first);

    eng::SceneObject* x = b.copy(0);
    eng::SceneObject* y = b.copy(1);
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->name, "Barang(Clone)");
    EXPECT_EQ(x->parent(), b.rumah->child(1));  // the second of the two "Pintu"
    EXPECT_EQ(x->transform.localPosition, glm::vec3(1.5f, 0.25f, -2.0f));
    EXPECT_EQ(x->get<Barang>()->harga, 0.1f);
    EXPECT_EQ(x->get<Barang>()->pemilik.get(), b.r);
    EXPECT_FALSE(y->activeSelf());
    EXPECT_EQ(y->get<Barang>()->harga, 1234.5f);
    EXPECT_EQ(b.r->tangan.get(), y);
    ASSERT_EQ(b.r->rak.size(), 3u);
    EXPECT_EQ(b.r->rak[0], x);
    EXPECT_EQ(b.r->rak[1], nullptr);
    EXPECT_EQ(b.r->rak[2], b.rumah);
    EXPECT_EQ(b.r->nama, "Toko \"Baru\"");
    EXPECT_EQ(b.r->catatan, (std::vector<std::string>{"satu", ""}));
    EXPECT_EQ(b.r->titik, glm::vec3(1, 2, 3));
    EXPECT_EQ(b.rumah->transform.localPosition, glm::vec3(3, 0, 4));
    EXPECT_EQ(b.r->bukanSimpan, 7.0f);  // not persisted: the scene's value
    ASSERT_EQ(x->children().size(), 1u);  // the template's own child, once

    // New copies after a load take numbers past the loaded ones.
    b.s.instantiate("Barang");
    const std::string again = capture(b.s);
    EXPECT_NE(again.find("\"#d3\""), std::string::npos);
}

TEST(SaveKit, PropertiesAreWrittenInTheirDeclaredOrder) {
    World a;
    const std::string p = capture(a.s);
    const char* order[] = {"\"uang\"", "\"hari\"", "\"buka\"", "\"nama\"", "\"wallpaper\"", "\"chance\"",
                           "\"catatan\"", "\"titik\"", "\"tangan\"", "\"rak\""};
    std::size_t at = 0;
    for (const char* name : order) {
        const std::size_t next = p.find(name, at);
        ASSERT_NE(next, std::string::npos) << name << " in " << p;
        at = next;
    }
    EXPECT_EQ(p.find("bukanSimpan"), std::string::npos);
}

// A saved state edited by hand, by an older or newer build.
TEST(SaveKit, SkipsWhatItDoesNotKnowKeepsWhatIsMissingAndDropsWhatIsGone) {
    World a;
    a.play();
    Json doc = Json::parse(capture(a.s));
    Json& rumah = doc["objects"][0]["components"]["Rumah"];
    rumah.erase("hari");               // missing: the scene's value stays
    rumah["dihapus"] = {1, 2, 3};      // a property this build does not have
    rumah["uang"] = 5e6;               // past its range: clamped, with a line
    rumah["tangan"] = "#d99";          // a copy that is not in the file
    rumah["rak"] = Json::array({"/Rumah/Jendela", "#d1", nullptr});
    doc["objects"][0]["components"]["Hilang"] = {{"x", 1}};  // a component this object lacks
    doc["objects"].push_back({{"id", "/Menara"}, {"components", {{"Rumah", {{"uang", 1}}}}}});  // an object gone
    doc["objects"].push_back({{"id", "#d7"}, {"template", "Kursi"}});  // a template gone
    doc["objects"][0]["rotation"] = {2, 0, 0, 0};  // no rotation as it stands: made one

    World b;
    eng::devlog().clear();
    b.r->hari = 42;
    ASSERT_EQ(load(b, doc.dump()), "");
    EXPECT_EQ(b.r->hari, 42);
    EXPECT_EQ(b.r->uang, 1000000.0f);
    EXPECT_EQ(b.r->tangan.get(), nullptr);
    ASSERT_EQ(b.r->rak.size(), 3u);
    EXPECT_EQ(b.r->rak[0], nullptr);
    EXPECT_NE(b.r->rak[1], nullptr);
    EXPECT_TRUE(eng::devlog().contains("#d99 is no longer there; the reference is dropped"));
    EXPECT_TRUE(eng::devlog().contains("/Rumah/Jendela is no longer there"));
    EXPECT_TRUE(eng::devlog().contains("template 'Kursi', which is gone; it is dropped"));
    EXPECT_TRUE(eng::devlog().contains("is outside 0..1000000"));
    EXPECT_EQ(b.copy(2), nullptr);  // two copies, not three
    EXPECT_EQ(b.rumah->transform.localRotation, glm::quat(1, 0, 0, 0));
}

TEST(SaveKit, AFileThatDoesNotFitChangesNothing) {
    World a;
    a.play();
    const Json good = Json::parse(capture(a.s));
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
    } cases[] = {
        {"a whole number as text", [](Json& d) { d["objects"][0]["components"]["Rumah"]["hari"] = "9"; }},
        {"a flag as a number", [](Json& d) { d["objects"][0]["components"]["Rumah"]["buka"] = 1; }},
        {"a list of a wrong kind", [](Json& d) { d["objects"][0]["components"]["Rumah"]["chance"] = {"a"}; }},
        {"a reference as a number", [](Json& d) { d["objects"][1]["components"]["Barang"]["pemilik"] = 3; }},
        {"a float past any float", [](Json& d) { d["objects"][1]["components"]["Barang"]["harga"] = 1e300; }},
        {"a point of two numbers", [](Json& d) { d["objects"][0]["components"]["Rumah"]["titik"] = {1, 2}; }},
        {"no list of objects", [](Json& d) { d.erase("objects"); }},
        {"an object without id", [](Json& d) { d["objects"][1].erase("id"); }},
        {"a position of text", [](Json& d) { d["objects"][1]["position"] = {"x", 0, 0}; }},
        {"two copies of one id", [](Json& d) { d["objects"][2]["id"] = d["objects"][1]["id"]; }},
        {"a copy without a copy's id", [](Json& d) { d["objects"][1]["id"] = "/Rumah"; }},
        {"the payload a list", [](Json& d) { d = Json::array({1, 2}); }},
    };
    for (const auto& c : cases) {
        Json doc = good;
        c.edit(doc);
        World b;
        Loader loader(b.s);
        std::string why;
        EXPECT_FALSE(loader.prepare(doc.dump(), why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        loader.abandon();
        b.s.step();
        EXPECT_EQ(b.copy(0), nullptr) << c.what;  // the copies made to check it are gone
        EXPECT_EQ(b.r->uang, 500.0f) << c.what;
        EXPECT_EQ(b.r->hari, 1) << c.what;
    }
}

TEST(SaveKit, TheCopiesTheSceneWasBuiltWithGiveWayToTheSavedOnes) {
    World a;
    a.play();
    const std::string saved = capture(a.s);
    World b(3);
    ASSERT_EQ(load(b, saved), "");
    EXPECT_NE(b.copy(1), nullptr);
    EXPECT_EQ(b.copy(2), nullptr);
    EXPECT_EQ(capture(b.s), saved);
}

// Mutated, cut and random files never crash the loader and always end in a documented outcome;
// a good backup behind a damaged file is what loads.
TEST(SaveKit, SeededMutationsEndInADocumentedOutcome) {
    World a;
    a.play();
    const std::string payload = capture(a.s);
    const std::string good = encode(payload);
    const fs::path dir = fs::temp_directory_path() / ("lapak_savekit_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(20261224);
    int backups = 0, loaded = 0;
    for (int round = 0; round < 300; ++round) {
        std::string file;
        const int kind = round % 5;
        if (kind == 0) {  // flipped bytes
            file = good;
            for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k) file[rng() % file.size()] ^= static_cast<char>(1 + rng() % 255);
        } else if (kind == 1) {  // cut short
            file = good.substr(0, rng() % good.size());
        } else if (kind == 2) {  // random bytes, sometimes behind a good magic word
            file.resize(rng() % 400);
            for (char& c : file) c = static_cast<char>(rng());
            if (rng() % 2) file = good.substr(0, 8) + file;
        } else {  // a payload changed under a checksum that passes: the parser and the kit see it
            std::string p = payload;
            for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k) {
                const std::size_t at = rng() % p.size();
                if (kind == 3) p[at] = "{}[]\",:0123456789aez-.#/ "[rng() % 26];
                else p.erase(at, rng() % 20);
            }
            file = encode(p);
        }
        {
            SaveStore writer(dir.string());
            std::string why;
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::ofstream(writer.backupPath(), std::ios::binary) << good;
            std::ofstream(writer.currentPath(), std::ios::binary) << file;
        }
        World b;
        SaveStore store(dir.string());
        Loader loader(b.s);
        const auto result = store.load([&](const std::string& p, std::string& why) { return loader.prepare(p, why); });
        // Damage never reads as a newer game's save (the checksum covers the header too), so the
        // good backup behind it always loads.
        ASSERT_TRUE(result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::LoadedBackup)
            << "round " << round << " kind " << kind;
        loader.commit();
        b.s.step();
        if (result.outcome == LoadOutcome::LoadedBackup) {
            ++backups;
            EXPECT_EQ(capture(b.s), payload) << "round " << round;  // the backup, whole
        } else {
            ++loaded;
        }
    }
    EXPECT_GT(backups, 200);
    fs::remove_all(dir);
    (void)loaded;
}

}  // namespace
