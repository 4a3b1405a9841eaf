// The save kit: the objects marked Saveable as one payload, and back. Every saved object has an
// identity (a template's copy "#d<n>", a built object its path); a copy is recorded with its
// template id and re-created on load; references are written as identities and resolved once
// every object exists. Property names and order come from each component's describe().
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Life.h"

namespace eng {
class Scene;
class SceneObject;
}

namespace eng::save {

using Json = nlohmann::ordered_json;

// The payload of every Saveable object in the scene, with the game's own `meta` record.
// Copies without an identity get the next free one here.
std::string capture(Scene& scene, const Json& meta = Json::object());

// A load in two steps, so a file that does not fit changes nothing: prepare() re-creates the
// saved copies and checks every record against the scene's fields; commit() writes them, drops
// the copies the scene was built with, and resolves references; abandon() takes the new copies
// away again. Unknown objects, components and properties are skipped; missing ones keep the
// scene's values; references to what is no longer there are dropped with a developer-log line.
class Loader {
public:
    explicit Loader(Scene& scene) : scene_(scene) {}
    ~Loader() { abandon(); }
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    bool prepare(const std::string& payload, std::string& why);
    void commit();
    void abandon();
    const Json& meta() const { return meta_; }

private:
    Scene& scene_;
    Json doc_;
    Json meta_;
    std::vector<Ref<SceneObject>> made_;  // re-created copies, by record; empty where dropped
    bool prepared_ = false;
};

}  // namespace eng::save
