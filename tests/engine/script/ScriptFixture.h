// A small scene for the script driver's tests: a record with fields of every kind and a few
// operations, some widgets in a canvas, three warehouses, and a dice that draws every frame.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/script/ScriptDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

namespace scriptfix {

// The object the scripts act on: `describe` publishes members under string names, and the
// operations change those same members, so a test can compare what a script reads with the C++
// side. `label`, `rak` and `tools` stay unset until `Fixture` wires them.
class Kas final : public eng::Component {
    ENG_COMPONENT(Kas)
public:
    float saldo = 500.0f;
    int level = 1;
    bool buka = false;
    std::string nama = "TOKO LAPAK";
    glm::vec3 posisi{1.0f, 2.0f, 3.0f};
    // `std::vector<bool>` hands out proxy objects instead of `bool&`, so code that handles list
    // elements by reference needs a separate path for this one.
    std::vector<bool> wallpaper{true, false, false};
    std::vector<float> harga{10.0f, 20.5f};
    std::vector<std::string> namaItem{"Radio", "Kipas"};
    eng::Ref<eng::Text> label;
    eng::Ref<eng::SceneObject> rak;
    // `Fixture` never assigns this, which gives scripts a published reference with no target.
    eng::Ref<eng::SceneObject> kosong;
    eng::RefList<eng::SceneObject> tools;
    // Not published by `describe`; a test reads it from C++ to see what `Mix` received.
    std::string mixed;

    void describe(eng::Fields& f) override {
        f.value("saldo", saldo);
        f.value("level", level);
        f.value("buka", buka);
        f.value("nama", nama);
        f.value("posisi", posisi);
        f.value("wallpaper", wallpaper);
        f.value("harga", harga);
        f.value("namaItem", namaItem);
        f.value("label", label);
        f.value("rak", rak);
        f.value("kosong", kosong);
        f.value("tools", tools);
        // Has no member behind it: the getter works from the current `saldo`, so 500 gives 1000,
        // and 1020 after `Tambah` with 10.
        f.prop<float>("saldoGanda", [this] { return saldo * 2.0f; });
        f.op("Tambah", "f", [this](const eng::Args& a) {
            saldo += a.number(0);
            return std::string();
        });
        f.op("Rename", "s", [this](const eng::Args& a) {
            nama = a.text(0);
            return std::string();
        });
        // The signature has one letter per argument, in the order of the indices read below, so
        // change both together. Arguments 7, true and "x" give "7/ya/x", which is both stored and
        // returned.
        f.op("Mix", "ibs", [this](const eng::Args& a) {
            mixed = std::to_string(a.integer(0)) + "/" + (a.flag(1) ? "ya" : "tidak") + "/" + a.text(2);
            return mixed;
        });
        // Depends on the "Barang" template that `Fixture` registers under exactly this name.
        f.op("Spawn", "", [this](const eng::Args&) {
            scene().instantiate("Barang");
            return std::string();
        });
    }
};

class Gudang final : public eng::Component {
    ENG_COMPONENT(Gudang)
public:
    int levelGudang = 0;
    void describe(eng::Fields& f) override { f.value("levelGudang", levelGudang); }
};

// Draws from the scene's random source every frame, so a trace shows the seed at work.
class Dadu final : public eng::Component {
    ENG_COMPONENT(Dadu)
public:
    float total = 0.0f;
    int lastRoll = 0;
    void onUpdate() override {
        // This draw and the next share the scene's one random sequence, so swapping them or adding
        // another changes the values a given seed produces.
        total += scene().random().value();
        lastRoll = scene().random().range(1, 7);
    }
    void describe(eng::Fields& f) override {
        f.value("total", total);
        f.value("lastRoll", lastRoll);
    }
};

// Records what the game saw of the input, frame by frame.
class InputProbe final : public eng::Component {
    ENG_COMPONENT(InputProbe)
public:
    int eDowns = 0;
    int shiftFrames = 0;
    int jumpFrames = 0;
    int walkFrames = 0;  // frames the player would walk forward
    float vertical = 0.0f;
    float horizontal = 0.0f;
    float mouseX = 0.0f;
    void onUpdate() override {
        const eng::Input& in = scene().input();
        // The counters add up over the run, at most one per update, while the axis members keep
        // just the latest frame's value.
        if (in.keyDown("E")) ++eDowns;
        if (in.key("LeftShift")) ++shiftFrames;
        if (in.button("Jump")) ++jumpFrames;
        vertical = in.axis("Vertical");
        horizontal = in.axis("Horizontal");
        // Strictly above zero, so standing still or moving backward is not counted.
        if (vertical > 0.0f) ++walkFrames;
        mouseX = in.axis("Mouse X");
    }
    void describe(eng::Fields& f) override {
        f.value("eDowns", eDowns);
        f.value("shiftFrames", shiftFrames);
        f.value("jumpFrames", jumpFrames);
        f.value("walkFrames", walkFrames);
        f.value("vertical", vertical);
        f.value("horizontal", horizontal);
        f.value("mouseX", mouseX);
    }
};

// The button handlers capture `this` and `kas` points into `scene`, so a fixture has to stay where
// it was built while the scene is in use.
struct Fixture {
    eng::Scene scene;
    Kas* kas = nullptr;
    // Shared by four buttons, of which only "Tombol" is neither inactive nor locked; a click that
    // is refused leaves the count as it was.
    int clicks = 0;
    std::vector<std::string> typed;

    Fixture() {
        auto& sistem = scene.create("Sistem");
        kas = &sistem.add<Kas>();
        sistem.add<Dadu>();
        sistem.add<InputProbe>();

        // A 1280x720 canvas: the HUD's widgets side by side in a row, a locked panel over the right.
        auto& canvas = scene.create("Canvas");
        canvas.add<eng::Canvas>();
        auto& hud = scene.create("Hud", &canvas);
        auto& waktu = scene.create("TextWaktu", &hud);
        auto& text = waktu.add<eng::Text>();
        text.text = "07:00";
        kas->label = &text;

        // Positions 150 apart with a width of 100 leave gaps of 50 between neighbours. The
        // explicit reference return type matters, since a plain `auto` return would yield the
        // object by value.
        auto widget = [&](const char* name, eng::SceneObject& parent, float x) -> eng::SceneObject& {
            auto& o = scene.create(name, &parent);
            o.add<eng::RectTransform>().place({0, 0}, {x, 100}, {100, 60});
            return o;
        };
        widget("Tombol", hud, 100).add<eng::Button>().onClick.add([this] { ++clicks; });
        auto& mati = widget("Mati", hud, 250);
        mati.add<eng::Button>().onClick.add([this] { ++clicks; });
        mati.setActive(false);
        auto& kb = widget("Kunci", hud, 400).add<eng::Button>();
        // Here the lock is on the button itself, whereas "Tutup" keeps its own setting and is
        // locked through its parent's group.
        kb.interactable = false;
        kb.onClick.add([this] { ++clicks; });
        widget("Nama", hud, 550).add<eng::TextInput>().onValueChanged.add([this](const std::string& t) { typed.push_back(t); });

        auto& panel = scene.create("Panel", &canvas);
        panel.add<eng::RectTransform>().place({0, 0}, {1000, 360}, {500, 720});
        panel.add<eng::CanvasGroup>().interactable = false;
        widget("Tutup", panel, 1000).add<eng::Button>().onClick.add([this] { ++clicks; });

        // Names and levels both count from 1, so "Gudang 3" has level 3.
        for (int i = 0; i < 3; ++i) scene.create("Gudang " + std::to_string(i + 1)).add<Gudang>().levelGudang = i + 1;

        auto& rak1 = scene.create("Rak1");
        auto& rak2 = scene.create("Rak2");
        rak2.layer = 8;
        kas->rak = &rak1;
        kas->tools.push_back(&rak1);
        kas->tools.push_back(&rak2);
        // An empty last slot makes the list three long with two targets, so readers meet a null
        // element.
        kas->tools.push_back(nullptr);

        scene.addTemplate("Barang", [](eng::Scene& s) -> eng::SceneObject& {
            auto& o = s.create("Barang");
            // Level 9 lies outside the 1 to 3 used above, which tells a spawned object from the
            // initial warehouses.
            o.add<Gudang>().levelGudang = 9;
            return o;
        });
        // Comes last so that whatever it sets off finds the references, handlers and levels
        // already in place.
        scene.flushCreated();
    }
};

struct RunResult {
    int code = 0;
    std::string out;
    std::string err;
};

// Parses, checks and runs a script to its end on the scene, as the program does.
inline RunResult runScript(eng::Scene& scene, const std::string& text) {
    using namespace eng::script;
    RunResult r;
    Script s;
    ScriptError e;
    // A parse failure returns before a driver exists, so no frame is stepped and `out` stays
    // empty.
    if (!parseScript(text, "t.lapak", s, e)) {
        r.code = ScriptDriver::kError;
        r.err = errorLine("t.lapak", e.line, e.message) + "\n";
        return r;
    }
    // Declared before the driver, so they are destroyed after it and outlive its use of them.
    std::ostringstream out, err;
    ScriptDriver d(scene, std::move(s), out, err);
    // When the check fails no frame runs, yet the exit code and both streams are still collected
    // below. Otherwise `beforeFrame` precedes each step, and a false result on its first call
    // means zero frames.
    if (d.check())
        while (d.beforeFrame()) scene.step();
    r.code = d.exitCode();
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace scriptfix
