// Fields to and from JSON through the field registry: designer data and the save kit name a
// field in one place only, its describe().
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Inspect.h"

namespace eng {

// Reads and parses a JSON file. A missing, unreadable, empty, truncated or corrupt file gives
// false and a one-line reason (without the path, which the caller already has); `out` is then
// left as it was.
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

// Sets every known field of `thing` whose JSON value has the field's type, in the order the
// fields are declared (a slider's range before its value). An unknown key, a value of the wrong
// type or a field that data cannot set is a developer-log warning naming `where` and the key,
// and that field keeps its value. Returns how many fields were applied.
// References are written as names: "Obj" for an object, "Obj:Type" for a component, null or
// "none" for empty; they resolve in the scene of `thing` (a scene object or component).
int applyJsonFields(Inspectable& thing, const nlohmann::json& object, const std::string& where);

// The fields of `thing` as a JSON object (only the persisted ones when asked): plain values and
// lists as they are, references, templates, materials and clips as their names (null when empty).
nlohmann::json fieldsToJson(Inspectable& thing, bool persistedOnly);

}  // namespace eng
