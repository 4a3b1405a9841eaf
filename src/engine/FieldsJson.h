// Fields to and from JSON through the field registry: designer data and the save kit name a
// field in one place only, its describe().
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Inspect.h"

namespace eng {

// Reads and parses a JSON file. A missing, unreadable, empty, truncated or corrupt file gives
// false and a one-line reason (without the path, which the caller already has); `out` is then
// left as it was.
bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

// The longest list designer data may give; a longer one is refused.
inline constexpr std::size_t kMaxDataList = 4096;

// The one rule for designer data, shared by every loader:
// - an unknown key is a developer-log warning and is ignored ("why" and "about" are notes);
// - a number outside its range is clamped, a fraction for a whole number rounded, each with a
//   warning; a number that does not fit its type (1e20 for a whole number, 1e300 for a float)
//   or a value of the wrong type is refused with a warning and the old value stays.

// Sets every known field of `thing` whose JSON value has the field's type, in the order the
// fields are declared (a slider's range before its value), numbers clamped to the field's
// declared range. Fields marked runtime, materials and clips are refused. Every warning names
// `where` and the key. Returns how many fields were applied.
// References are written as names: "Obj" for an object, "Obj:Type" for a component, null or
// "none" for empty; they resolve in the scene of `thing` (a scene object or component).
int applyJsonFields(Inspectable& thing, const nlohmann::json& object, const std::string& where);

// Warns (naming `where`) about each key of `object` that is not in `known`.
void warnUnknownKeys(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& where);
// A number for a hand-read value under the same rule: true with `out` clamped into [min, max]
// (and rounded when `whole`), a warning naming `where` for each change; false when it is no
// number or does not fit.
bool dataNumber(const nlohmann::json& j, double min, double max, bool whole, double& out, const std::string& where);

// The fields of `thing` as a JSON object (only the persisted ones when asked): plain values and
// lists as they are, references, templates, materials and clips as their names (null when empty).
nlohmann::json fieldsToJson(Inspectable& thing, bool persistedOnly);

}  // namespace eng
