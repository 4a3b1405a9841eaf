// libFuzzer target: any bytes as a save file, through the header check and the save kit into a
// small scene with every kind of saved field. It must never crash or leak, and a file the kit
// accepts must load and save again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/save/SaveFile.h"
#include "engine/save/SaveKit.h"
#include "engine/save/Saveable.h"

namespace {

class Catatan final : public eng::Component {
    ENG_COMPONENT(Catatan)
public:
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;
    glm::vec3 v{0.0f};
    std::vector<bool> lb;
    std::vector<int> li;
    std::vector<float> lf;
    std::vector<std::string> ls;
    eng::Ref<eng::SceneObject> ref;
    eng::Ref<Catatan> other;
    eng::RefList<eng::SceneObject> refs;
    eng::TemplateRef templ;
    void describe(eng::Fields& fl) override {
        fl.saved("b", b);
        fl.saved("i", i).range(-5, 1000);
        fl.saved("f", f).range(0, 1e6);
        fl.saved("s", s);
        fl.saved("v", v);
        fl.saved("lb", lb);
        fl.saved("li", li);
        fl.saved("lf", lf);
        fl.saved("ls", ls);
        fl.saved("ref", ref);
        fl.saved("other", other);
        fl.saved("refs", refs);
        fl.saved("templ", templ);
    }
};

void build(eng::Scene& scene) {
    scene.addTemplate("Barang", [](eng::Scene& s) -> eng::SceneObject& {
        auto& o = s.create("Barang");
        o.add<eng::Saveable>();
        o.add<Catatan>();
        s.create("Model", &o);
        return o;
    });
    auto& rumah = scene.create("Rumah");
    rumah.add<eng::Saveable>();
    rumah.add<Catatan>();
    scene.create("Rak", &rumah).add<eng::Saveable>();
    scene.create("Rak", &rumah);
    scene.flushCreated();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::devlog().setEcho(false);
    eng::devlog().clear();
    std::string payload;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // Both ways in: as a whole file, and as a payload behind a header that passes.
    const bool framed = eng::save::decode(file, payload) == eng::save::Decoded::Ok;
    if (!framed) payload.assign(file);
    eng::Scene scene;
    build(scene);
    eng::save::Loader loader(scene);
    std::string why;
    if (loader.prepare(payload, why)) {
        loader.commit();
        scene.step();
        const std::string again = eng::save::capture(scene);
        eng::save::Loader second(scene);
        if (!second.prepare(again, why)) __builtin_trap();  // what the kit wrote, it reads
    }
    return 0;
}
