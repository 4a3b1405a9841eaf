// The effect templates: an empty root with the particle emitters of data/effects.json placed
// over the thing it is attached to (boxes, bags and items at the bottom of their model, the
// bid mark just over the rival's head), and for the bid mark a small glowing model built here.
#include "content/Effects.h"
#include "content/TownBuilders.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "content/DataDir.h"
#include "content/HudItem.h"
#include "content/TemplateIds.h"
#include "content/TownKit.h"
#include "engine/FieldsJson.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Particles.h"
#include "engine/render/Primitives.h"

namespace lapak {

namespace {

using eng::ParticleSystem;
using glm::vec3;
using glm::vec4;

// No effect needs more; a longer list in the file is cut with a warning.
constexpr std::size_t kMaxEmitters = 8;
// How far from its root an emitter may sit, metres on each axis.
constexpr double kMaxOffset = 5.0;

struct Emitter {
    std::string name;
    vec3 at{0.0f};
    nlohmann::json fields;  // checked once at load: applying them again warns of nothing
};
using Looks = std::map<std::string, std::vector<Emitter>>;

// The turning glints' centre: a glowing "!" with a dark rim, between the head and the name.
void bidMark(eng::Scene& scene, eng::SceneObject& root) {
    // The root sits just over the head and the rival's name floats some 0.4 above it: the
    // mark fits in between. Tapering stem and dot, big enough to read from the player's spot,
    // with a dark rim (a grown copy turned inside out) so it reads against a bright sky as well.
    const vec4 gold{1.0f, 0.74f, 0.12f, 1.0f};
    const glm::mat4 stem = glm::rotate(town::at({0.0f, 0.23f, 0.0f}, 45.0f), 3.14159265f, vec3(1.0f, 0.0f, 0.0f));
    const glm::mat4 dot = town::at({0.0f, 0.05f, 0.0f}, 45.0f);
    eng::Mesh mark;
    mark.append(eng::prim::cone(0.07f, 0.22f, 4, gold), stem);
    mark.append(eng::prim::box({0.075f, 0.075f, 0.075f}, gold), dot);
    mark.flatShade();
    eng::Mesh rim;
    rim.append(eng::prim::cone(0.07f, 0.22f, 4), glm::scale(stem, vec3(1.35f, 1.15f, 1.35f)));
    rim.append(eng::prim::box({0.075f, 0.075f, 0.075f}), glm::scale(dot, vec3(1.35f)));
    for (std::size_t i = 0; i + 2 < rim.indices.size(); i += 3) std::swap(rim.indices[i + 1], rim.indices[i + 2]);

    auto mat = eng::makeMaterial("fx bid", vec4(1.0f));
    mat->emission = {0.45f, 0.28f, 0.02f, 1.0f};
    auto& markObj = scene.create("Tanda Seru", &root);
    auto& r = markObj.add<eng::MeshRenderer>();
    r.mesh = eng::prim::share(std::move(mark));
    r.materials = {mat};
    r.castShadows = false;
    auto rimMat = eng::makeMaterial("fx bid tepi", {0.3f, 0.14f, 0.02f, 1.0f});
    rimMat->unlit = true;
    auto& rimObj = scene.create("Tepi", &markObj);
    auto& rr = rimObj.add<eng::MeshRenderer>();
    rr.mesh = eng::prim::share(std::move(rim));
    rr.materials = {rimMat};
    rr.castShadows = false;
}

// The fields of one emitter as the particle system takes them: applied once to a scratch
// system (every warning said here, once), then only the settable keys given are kept.
nlohmann::json checkedFields(eng::Scene& scratch, const nlohmann::json& given, const std::string& where) {
    ParticleSystem& ps = scratch.create("scratch").add<ParticleSystem>();
    eng::applyJsonFields(ps, given, where);
    // A name the system does not know leaves its shape or sprite as it was; say so here.
    for (const std::string key : {"shape", "sprite"}) {
        const auto it = given.is_object() ? given.find(key) : given.end();
        if (it == given.end() || !it->is_string()) continue;  // a wrong type is warned of above
        const std::string n = it->get<std::string>();
        const bool known = key == "shape" ? ParticleSystem::shapeFromName(n).has_value()
                                          : ParticleSystem::spriteFromName(n).has_value();
        if (!known) eng::devlog().warn(where + ": field '" + key + "' has no shape or sprite \"" + n + "\"; it keeps its value");
    }
    const nlohmann::json now = eng::fieldsToJson(ps, false);
    nlohmann::json out = nlohmann::json::object();
    if (!given.is_object()) return out;
    for (const eng::Field& f : eng::allFields(ps))
        if (!f.runtime && given.contains(f.name)) out[f.name] = now[f.name];
    return out;
}

bool readEmitter(eng::Scene& scratch, const nlohmann::json& e, const std::string& where, Emitter& out) {
    if (!e.is_object()) {
        eng::devlog().warn(where + ": an emitter must be an object; skipped");
        return false;
    }
    eng::warnUnknownKeys(e, {"name", "at", "fields"}, where);
    if (const auto n = e.find("name"); n != e.end() && n->is_string()) out.name = n->get<std::string>();
    if (out.name.empty()) out.name = "Partikel";
    if (const auto at = e.find("at"); at != e.end()) {
        if (at->is_array() && at->size() == 3) {
            for (int i = 0; i < 3; ++i) {
                double v = 0.0;
                if (eng::dataNumber((*at)[static_cast<std::size_t>(i)], -kMaxOffset, kMaxOffset, false, v,
                                    where + " at"))
                    out.at[i] = static_cast<float>(v);
            }
        } else {
            eng::devlog().warn(where + ": \"at\" must be three numbers; the emitter sits at the root");
        }
    }
    const auto fields = e.find("fields");
    out.fields = checkedFields(scratch, fields != e.end() ? *fields : nlohmann::json::object(), where);
    return true;
}

// The effects the game attaches; any other template in the file is not one of its looks.
const std::vector<std::string>& knownEffects() {
    static const std::vector<std::string> ids{kTemplatePartikelBuka, kTemplatePartikelBau, kTemplateFxBid,
                                              kTemplatePartikelRusak, kTemplatePartikelKotor, kTemplatePartikelSemprot,
                                              kTemplatePartikelBauToko};
    return ids;
}

Looks readLooks(const std::string& path) {
    Looks looks;
    nlohmann::json doc;
    std::string error;
    if (!eng::readJsonFile(path, doc, error)) {
        eng::devlog().warn("designer data " + path + ": " + error + "; the effects show no particles");
        return looks;
    }
    const auto list = doc.is_object() ? doc.find("effects") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        eng::devlog().warn("designer data " + path + ": no \"effects\" list; the effects show no particles");
        return looks;
    }
    eng::warnUnknownKeys(doc, {"effects"}, "designer data " + path);
    eng::Scene scratch;  // where each emitter's fields are tried once
    for (std::size_t i = 0; i < list->size() && i < eng::kMaxDataList; ++i) {
        const auto& fx = (*list)[i];
        const std::string where = "designer data " + path + " effect " + std::to_string(i + 1);
        const auto id = fx.is_object() ? fx.find("template") : fx.end();
        if (id == fx.end() || !id->is_string()) {
            eng::devlog().warn(where + ": no \"template\" name; skipped");
            continue;
        }
        const std::string name = id->get<std::string>();
        const auto& known = knownEffects();
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            eng::devlog().warn(where + ": \"" + name + "\" is not an effect the game uses; ignored");
            continue;
        }
        if (looks.count(name)) {
            eng::devlog().warn(where + ": \"" + name + "\" again; the first one counts");
            continue;
        }
        eng::warnUnknownKeys(fx, {"template", "emitters"}, where);
        std::vector<Emitter>& emitters = looks[name];
        const auto ems = fx.find("emitters");
        if (ems == fx.end() || !ems->is_array()) {
            eng::devlog().warn(where + " (" + name + "): no \"emitters\" list; it shows no particles");
            continue;
        }
        if (ems->size() > kMaxEmitters)
            eng::devlog().warn(where + " (" + name + "): more than " + std::to_string(kMaxEmitters) +
                               " emitters; the rest are ignored");
        for (std::size_t k = 0; k < ems->size() && k < kMaxEmitters; ++k) {
            Emitter e;
            if (readEmitter(scratch, (*ems)[k], where + " (" + name + ") emitter " + std::to_string(k + 1), e))
                emitters.push_back(std::move(e));
        }
    }
    for (const std::string& id : knownEffects())
        if (!looks.count(id)) eng::devlog().warn("designer data " + path + ": no effect \"" + id + "\"; it shows no particles");
    return looks;
}

eng::SceneObject& makeLook(eng::Scene& scene, const std::string& id, const std::vector<Emitter>& emitters) {
    auto& root = scene.create(id);
    if (id == kTemplateFxBid) bidMark(scene, root);
    for (const Emitter& e : emitters) {
        auto& o = scene.create(e.name, &root);
        o.transform.localPosition = e.at;
        eng::applyJsonFields(o.add<ParticleSystem>(), e.fields, "effect " + id);
    }
    return root;
}

}  // namespace

int addEffectTemplates(eng::Scene& scene, const std::string& path) {
    const Looks looks = readLooks(path);
    for (const std::string& id : knownEffects()) {
        const auto it = looks.find(id);
        // Without data the two condition looks keep the plain models the HUD registered earlier.
        if (it == looks.end() && (id == kTemplatePartikelRusak || id == kTemplatePartikelKotor)) continue;
        std::vector<Emitter> emitters = it != looks.end() ? it->second : std::vector<Emitter>{};
        scene.addTemplate(id, [id, emitters = std::move(emitters)](eng::Scene& s) -> eng::SceneObject& {
            return makeLook(s, id, emitters);
        });
    }
    return static_cast<int>(looks.size());
}

void buildEffects(eng::Scene& scene, TownWiring&) { addEffectTemplates(scene, dataDir() + "/effects.json"); }

}  // namespace lapak
