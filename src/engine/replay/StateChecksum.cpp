/*
 * Cuts the scene's state into named hashes, so a difference between two runs can be traced to the
 * field behind it. stateParts takes the captured save document apart by object and field, then
 * adds the position of each NavAgent it finds; totalOf folds the list into one number. The list's
 * order enters the total, so runs that are compared have to yield their parts in the same order.
 */
#include "engine/replay/StateChecksum.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/replay/ReplayFile.h"
#include "engine/save/SaveKit.h"

namespace eng::replay {

namespace {

using Json = nlohmann::ordered_json;

// Rounded to a thousandth, so builds that differ in the last bit of a float agree.
void roundNumbers(Json& j) {
    // Integers stay as they are. 1.23456 becomes 1234.56, is rounded to 1235 and ends as 1.235.
    if (j.is_number_float()) {
        j = std::round(j.get<double>() * 1000.0) / 1000.0;
    } else if (j.is_structured()) {
        for (auto& v : j) roundNumbers(v);
    }
}

std::uint64_t hashOf(Json j) {
    roundNumbers(j);
    return fnv1a(j.dump());
}

}  // namespace

Parts stateParts(Scene& scene) {
    Parts parts;
    // Parsing with exceptions off gives a discarded value on bad text; the check below then skips
    // the objects and only characters are listed.
    const Json doc = Json::parse(save::capture(scene), nullptr, false);
    if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array()) {
        for (const Json& o : doc["objects"]) {
            const std::string id = o.value("id", std::string("?"));
            Json place = Json::object();
            for (const char* k : {"template", "parent", "active", "position", "rotation"})
                if (o.contains(k)) place[k] = o[k];
            parts.emplace_back(id + " place", hashOf(place));
            if (!o.contains("components") || !o["components"].is_object()) continue;
            for (const auto& [comp, props] : o["components"].items()) {
                if (!props.is_object()) continue;
                for (const auto& [field, value] : props.items()) parts.emplace_back(id + " " + comp + "." + field, hashOf(value));
            }
        }
    }
    // Characters are not all saved (buyers, thieves, passers-by): their walk is checked here.
    int n = 0;
    // n keeps characters of the same name apart and follows the order of the search.
    for (NavAgent* agent : scene.findObjectsOfType<NavAgent>(false)) {
        const glm::vec3 p = agent->object().transform.position();
        char buf[96];
        // Whole hundredths: 1.234 gives 123.4 and is written as 123.
        std::snprintf(buf, sizeof buf, "%ld,%ld,%ld", std::lround(p.x * 100.0f), std::lround(p.y * 100.0f), std::lround(p.z * 100.0f));
        parts.emplace_back("character " + std::to_string(n++) + " " + agent->object().name + " position", fnv1a(buf));
    }
    return parts;
}

std::uint64_t totalOf(const Parts& parts) {
    std::uint64_t h = fnv1a("");
    for (const auto& [name, hash] : parts) {
        h = fnv1a(name, h);
        char buf[24];
        std::snprintf(buf, sizeof buf, ":%016llx;", static_cast<unsigned long long>(hash));
        h = fnv1a(buf, h);
    }
    return h;
}

}  // namespace eng::replay
