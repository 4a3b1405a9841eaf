/*
 * Moves values between JSON and the fields that scene objects and components describe, and reads
 * JSON files with a plain reason for each failure. On the way in, applyJsonFields matches keys to
 * fields and applyOne picks a converter by the field's C++ type. Converters store a value once all
 * of it has passed, so a refused field keeps what it had; clamps and roundings travel back as
 * notes and are logged if the field was accepted. On the way out, fieldsToJson writes values in
 * forms the reader understands, with references as names.
 */
#include "engine/FieldsJson.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace eng {

namespace {

using nlohmann::json;

// ---- reading a file ----

// nlohmann's "[json.exception.parse_error.101] parse error at line 3, column 1: ..." without
// its bracketed prefix, on one line.
std::string parseReason(const json::parse_error& e) {
    std::string what = e.what();
    // rfind with position 0 can match at the very start alone, so this is a prefix test. The + 2
    // steps over the bracket and the space after it.
    if (const auto close = what.find("] "); what.rfind("[json.", 0) == 0 && close != std::string::npos)
        what = what.substr(close + 2);
    for (char& c : what)
        if (c == '\n' || c == '\r') c = ' ';
    return what;
}

// ---- JSON values into fields ----

const char* jsonKind(const json& j) {
    // The phrases are made to follow "got" in a warning, such as "expects text, got a list".
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true or false";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "a whole number";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "text";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

bool toBool(const json& j, bool& out) {
    // Nothing is converted: 0, 1 and "true" are refused, not read as a bool.
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

std::string numberText(double v) { return formatNumber(v); }

// One number of a field from data, against the field's type and range. False when it is no
// number or does not fit the type (1e20 in a whole number, 1e300 in a float); a fraction in a
// whole number is rounded and a value outside the range clamped, each with a note.
bool toNumber(const json& j, bool whole, const Field& field, double& out, std::vector<std::string>& notes,
              const std::string& at) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d)) return false;
    // The type's limits are tested before rounding, so 2147483647.5 is refused instead of being
    // rounded to a number no int can hold.
    const double limit = whole ? 2147483647.0 : static_cast<double>(std::numeric_limits<float>::max());
    if (d > limit || d < (whole ? -2147483648.0 : -limit)) return false;
    if (whole && d != std::floor(d)) {
        // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. Rounding comes before the
        // range test so that the range judges the number that will be stored.
        const double r = std::round(d);
        notes.push_back(at + "is a fraction (" + numberText(d) + ") for a whole number; " + numberText(r) + " is used");
        d = r;
    }
    if (field.ranged) {
        // For whole numbers the range shrinks to the integers inside it, so a clamped value is
        // whole too. With a range of 0.5 to 3.7 the bounds are 1 and 3: a 0 becomes 1 and a 9
        // becomes 3.
        const double lo = whole ? std::ceil(field.min) : field.min, hi = whole ? std::floor(field.max) : field.max;
        if (d < lo || d > hi) {
            const double c = d < lo ? lo : hi;
            notes.push_back(at + numberText(d) + " is " + (d < lo ? "below its minimum " : "above its maximum ") +
                            numberText(c) + "; " + numberText(c) + " is used");
            d = c;
        }
    }
    // The one place out is written, so a false result leaves the caller's value alone.
    out = d;
    return true;
}

// The same for the field types themselves.
struct NumberReader {
    // Both members are references, so a reader must not outlive the field and the notes it was
    // made with.
    const Field& field;
    std::vector<std::string>& notes;
    bool toInt(const json& j, int& out, const std::string& at = {}) const {
        double d = 0;
        if (!toNumber(j, true, field, d, notes, at)) return false;
        // toNumber has already rounded d and held it to the range of int, so the cast loses
        // nothing.
        out = static_cast<int>(d);
        return true;
    }
    bool toFloat(const json& j, float& out, const std::string& at = {}) const {
        double d = 0;
        if (!toNumber(j, false, field, d, notes, at)) return false;
        out = static_cast<float>(d);
        return true;
    }
};

bool toString(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// out points at the x of a glm vector, whose components lie one after another. n must not exceed
// 4, the size of tmp. The numbers are gathered there first, so a bad third item does not leave the
// first two changed.
bool toVec(const json& j, float* out, std::size_t n, const NumberReader& read) {
    if (!j.is_array() || j.size() != n) return false;
    float tmp[4];
    for (std::size_t i = 0; i < n; ++i)
        if (!read.toFloat(j[i], tmp[i], "item " + std::to_string(i + 1) + " ")) return false;
    std::copy(tmp, tmp + n, out);
    return true;
}

// A whole list or nothing: one bad element (or a list longer than data may give) keeps the old list.
template <class T, class F>
bool toList(const json& j, std::vector<T>& out, F each) {
    // The length is tested before reserve, so an overlong list costs no memory here.
    if (!j.is_array() || j.size() > kMaxDataList) return false;
    std::vector<T> tmp;
    tmp.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T v{};
        // Items are counted from 1 in messages, so index 0 is reported as "item 1".
        if (!each(j[i], v, "item " + std::to_string(i + 1) + " ")) return false;
        tmp.push_back(v);
    }
    out = std::move(tmp);
    return true;
}

bool toTemplate(const json& j, TemplateRef& out) {
    // Null and the text "none" both give the empty reference. Other names are taken as they are,
    // without looking up whether such a template exists.
    if (j.is_null()) return out = TemplateRef{}, true;
    if (!j.is_string()) return false;
    const std::string id = j.get<std::string>();
    out = TemplateRef{id == "none" ? std::string() : id};
    return true;
}

Scene* sceneOf(Inspectable& thing) {
    if (auto* o = dynamic_cast<SceneObject*>(&thing)) return &o->scene();
    // scene() goes through the owning object, so a component not yet attached must give null here.
    // Without a scene plain values can still be applied, but names of objects cannot be resolved.
    if (auto* c = dynamic_cast<Component*>(&thing); c && c->attached()) return &c->scene();
    return nullptr;
}

// Points `ref` at the thing a name gives: "Obj", "Obj:Type", or an object whose component of
// the right type is wanted. Null or "none" clears it.
bool assignByName(RefBase& ref, const json& j, Scene* scene, std::string& why) {
    // Clearing comes before the scene test, so a reference can be emptied even when there is no
    // scene to search.
    if (j.is_null() || (j.is_string() && j.get<std::string>() == "none")) {
        ref.clear();
        return true;
    }
    if (!j.is_string()) {
        why = std::string("expects a name, got ") + jsonKind(j);
        return false;
    }
    const std::string name = j.get<std::string>();
    if (!scene) {
        why = "has no scene to find '" + name + "' in";
        return false;
    }
    // The last colon divides object from type, so "A:B:Type" means the object "A:B" and its
    // component "Type". An object name that holds a colon therefore needs a type after it.
    const auto colon = name.rfind(':');
    SceneObject* obj = scene->findByName(colon == std::string::npos ? name : name.substr(0, colon));
    if (!obj) {
        why = "names '" + name + "', which is not in the scene";
        return false;
    }
    if (colon != std::string::npos) {
        // With a type given, just that component is tried; a missing one ends in the same "wrong
        // type" reason below.
        Component* c = obj->componentByType(name.substr(colon + 1));
        if (c && ref.assign(c)) return true;
    } else {
        // The reference itself decides what it accepts. The object is offered first, then its
        // components in order, and the first one accepted wins, so a name without a type is
        // ambiguous when several components would fit.
        if (ref.assign(obj)) return true;
        for (auto& c : obj->components())
            if (ref.assign(c.get())) return true;
    }
    why = "names '" + name + "', which is of the wrong type";
    return false;
}

// Writes one JSON value into one field; the reason when it does not fit.
// Clamps and roundings go to `notes`.
std::optional<std::string> applyOne(const Field& field, const json& j, Scene* scene, std::vector<std::string>& notes) {
    // Filled by assignByName and read in the two reference branches. The reasons here have no
    // subject, because applyJsonFields puts the field's name in front.
    std::string why;
    const NumberReader read{field, notes};
    auto wrong = [&](const char* expected) {
        // Tested first, since "expects a list of numbers, got a list" would not tell the reader
        // that the length is the trouble.
        if (j.is_array() && j.size() > kMaxDataList)
            return std::optional<std::string>("is a list of " + std::to_string(j.size()) + ", longer than data may give (" +
                                              std::to_string(kMaxDataList) + ")");
        // The ending marks numbers refused for their size: 1e20 for an int gives "expects a whole
        // number, got a number that does not fit".
        return std::optional<std::string>(std::string("expects ") + expected + ", got " + jsonKind(j) +
                                          (j.is_number() ? " that does not fit" : ""));
    };
    // These wrappers give the converters the one signature toList calls. Those for bool, text and
    // templates drop the position text because they make no notes.
    const auto asInt = [&](const json& e, int& v, const std::string& at) { return read.toInt(e, v, at); };
    const auto asFloat = [&](const json& e, float& v, const std::string& at) { return read.toFloat(e, v, at); };
    const auto asBool = [](const json& e, bool& v, const std::string&) { return toBool(e, v); };
    const auto asString = [](const json& e, std::string& v, const std::string&) { return toString(e, v); };
    const auto asTemplate = [](const json& e, TemplateRef& v, const std::string&) { return toTemplate(e, v); };
    auto readOnly = [] { return std::optional<std::string>("is read-only"); };
    // The field is const, so each alternative arrives const and decay_t strips that before the
    // types are compared. Because of if constexpr, each branch is compiled just for its own type,
    // which lets the bodies use p in ways the others could not.
    return std::visit(
        [&](auto& p) -> std::optional<std::string> {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, bool*>) {
                return toBool(j, *p) ? std::nullopt : wrong("true or false");
            } else if constexpr (std::is_same_v<P, int*>) {
                return read.toInt(j, *p) ? std::nullopt : wrong("a whole number");
            } else if constexpr (std::is_same_v<P, float*>) {
                return read.toFloat(j, *p) ? std::nullopt : wrong("a number");
            } else if constexpr (std::is_same_v<P, std::string*>) {
                return toString(j, *p) ? std::nullopt : wrong("text");
            } else if constexpr (std::is_same_v<P, glm::vec2*>) {
                // Passing the address of x lets one function fill vectors of 2, 3 and 4 numbers.
                return toVec(j, &p->x, 2, read) ? std::nullopt : wrong("a list of 2 numbers");
            } else if constexpr (std::is_same_v<P, glm::vec3*>) {
                return toVec(j, &p->x, 3, read) ? std::nullopt : wrong("a list of 3 numbers");
            } else if constexpr (std::is_same_v<P, glm::vec4*>) {
                return toVec(j, &p->x, 4, read) ? std::nullopt : wrong("a list of 4 numbers");
            } else if constexpr (std::is_same_v<P, std::vector<bool>*>) {
                return toList<bool>(j, *p, asBool) ? std::nullopt : wrong("a list of true or false");
            } else if constexpr (std::is_same_v<P, std::vector<int>*>) {
                return toList<int>(j, *p, asInt) ? std::nullopt : wrong("a list of whole numbers");
            } else if constexpr (std::is_same_v<P, std::vector<float>*>) {
                return toList<float>(j, *p, asFloat) ? std::nullopt : wrong("a list of numbers");
            } else if constexpr (std::is_same_v<P, std::vector<std::string>*>) {
                return toList<std::string>(j, *p, asString) ? std::nullopt : wrong("a list of texts");
            } else if constexpr (std::is_same_v<P, TemplateRef*>) {
                return toTemplate(j, *p) ? std::nullopt : wrong("a template name");
            } else if constexpr (std::is_same_v<P, std::vector<TemplateRef>*>) {
                return toList<TemplateRef>(j, *p, asTemplate) ? std::nullopt : wrong("a list of template names");
            } else if constexpr (std::is_same_v<P, RefBase*>) {
                // The reference is changed in place. On failure why holds the reason, and the
                // reference was offered nothing it accepted.
                if (assignByName(*p, j, scene, why)) return std::nullopt;
                return why;
            } else if constexpr (std::is_same_v<P, RefListBase*>) {
                if (!j.is_array() || j.size() > kMaxDataList) return wrong("a list of names");
                // On a bad name the list is put back as it was.
                std::vector<Inspectable*> old;
                // The present targets are saved before the resize, because the new names are
                // written straight into the list's own items.
                for (std::size_t i = 0; i < p->count(); ++i) old.push_back(p->item(i).target());
                p->resizeTo(j.size());
                for (std::size_t i = 0; i < j.size(); ++i) {
                    if (assignByName(p->item(i), j[i], scene, why)) continue;
                    // Puts back the old length first, then the old targets, since the failed list
                    // may have been shorter or longer. If the second of three names is unknown,
                    // the old list returns and the reason starts with "item 2 names".
                    p->resizeTo(old.size());
                    for (std::size_t k = 0; k < old.size(); ++k) p->item(k).assign(old[k]);
                    return "item " + std::to_string(i + 1) + " " + why;
                }
                return std::nullopt;
            } else if constexpr (std::is_same_v<P, Property<bool>>) {
                bool v = false;
                // A property without a setter is read-only, and that is reported before the value
                // is looked at. In these property branches the value is converted into a local
                // first, so the setter runs once and with an accepted value.
                if (!p.set) return readOnly();
                if (!toBool(j, v)) return wrong("true or false");
                p.set(v);
                return std::nullopt;
            } else if constexpr (std::is_same_v<P, Property<int>>) {
                int v = 0;
                if (!p.set) return readOnly();
                if (!read.toInt(j, v)) return wrong("a whole number");
                p.set(v);
                return std::nullopt;
            } else if constexpr (std::is_same_v<P, Property<float>>) {
                float v = 0;
                if (!p.set) return readOnly();
                if (!read.toFloat(j, v)) return wrong("a number");
                p.set(v);
                return std::nullopt;
            } else if constexpr (std::is_same_v<P, Property<std::string>>) {
                std::string v;
                if (!p.set) return readOnly();
                if (!toString(j, v)) return wrong("text");
                p.set(v);
                return std::nullopt;
            } else {
                // Materials and clips come from code, not from data.
                return std::optional<std::string>("cannot be set from data");
            }
        },
        field.ptr);
}

// ---- fields into JSON ----

// The float as the shortest decimal that reads back as the same float (0.1, not 0.100000001).
json floatJson(float v) {
    // JSON has no way to write infinity or NaN, so they become null. Read back, null is refused
    // for a number and the field keeps its value.
    if (!std::isfinite(v)) return nullptr;
    return std::strtod(formatNumber(v).c_str(), nullptr);
}

std::string thingName(Inspectable* t) {
    if (auto* o = dynamic_cast<SceneObject*>(t)) return o->name;
    // The "Object:Type" form is what assignByName splits, so a reference written out can be read
    // in again. The component must be attached, as its object's name is needed.
    if (auto* c = dynamic_cast<Component*>(t)) return c->object().name + ":" + c->typeName();
    return t->typeName();
}

// An empty reference is written as null, which assignByName takes as a request to clear.
json refJson(Inspectable* t) { return t ? json(thingName(t)) : json(nullptr); }

template <class T>
json namedJson(const std::shared_ptr<T>& p) {
    return p ? json(p->name) : json(nullptr);
}

json fieldJson(const Field& field) {
    return std::visit(
        [](auto& p) -> json {
            using P = std::decay_t<decltype(p)>;
            // These types have a direct JSON form. Floats are left out, alone and in lists,
            // because they must pass through floatJson to keep their short decimals.
            if constexpr (std::is_same_v<P, bool*> || std::is_same_v<P, int*> || std::is_same_v<P, std::string*> ||
                          std::is_same_v<P, std::vector<bool>*> || std::is_same_v<P, std::vector<int>*> ||
                          std::is_same_v<P, std::vector<std::string>*>) {
                return json(*p);
            } else if constexpr (std::is_same_v<P, float*>) {
                return floatJson(*p);
            } else if constexpr (std::is_same_v<P, std::vector<float>*>) {
                json a = json::array();
                for (float v : *p) a.push_back(floatJson(v));
                return a;
            } else if constexpr (std::is_same_v<P, glm::vec2*> || std::is_same_v<P, glm::vec3*> ||
                                 std::is_same_v<P, glm::vec4*>) {
                json a = json::array();
                // length() is the number of components, so this one branch serves all three vector
                // sizes.
                for (int i = 0; i < p->length(); ++i) a.push_back(floatJson((*p)[i]));
                return a;
            } else if constexpr (std::is_same_v<P, RefBase*>) {
                return refJson(p->target());
            } else if constexpr (std::is_same_v<P, RefListBase*>) {
                json a = json::array();
                for (std::size_t i = 0; i < p->count(); ++i) a.push_back(refJson(p->item(i).target()));
                return a;
            } else if constexpr (std::is_same_v<P, TemplateRef*>) {
                // An empty template becomes null rather than empty text, and toTemplate turns null
                // back into an empty reference.
                return p->empty() ? json(nullptr) : json(p->id);
            } else if constexpr (std::is_same_v<P, std::vector<TemplateRef>*>) {
                json a = json::array();
                for (const auto& t : *p) a.push_back(t.empty() ? json(nullptr) : json(t.id));
                return a;
            } else if constexpr (std::is_same_v<P, MaterialPtr*> || std::is_same_v<P, AudioClipPtr*>) {
                // Materials and clips are written by name for the reader's information; applyOne
                // refuses to set them from data.
                return namedJson(*p);
            } else if constexpr (std::is_same_v<P, std::vector<MaterialPtr>*> ||
                                 std::is_same_v<P, std::vector<AudioClipPtr>*>) {
                json a = json::array();
                for (const auto& m : *p) a.push_back(namedJson(m));
                return a;
            } else if constexpr (std::is_same_v<P, Property<float>>) {
                return floatJson(p.get());
            } else {
                // What remains are properties, whose getter runs at this moment, so the JSON holds
                // the value as it is now.
                return json(p.get());  // the other computed fields
            }
        },
        field.ptr);
}

// These two keys let data files carry remarks. They are exempt from the unknown-key warnings, but
// a field that really had such a name would still be applied.
bool isNoteKey(const std::string& key) { return key == "why" || key == "about"; }

}  // namespace

bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error_code the call does not throw, so a path that cannot be examined ends in an
    // error text like the other failures.
    const auto status = fs::status(path, ec);
    if (!fs::exists(status)) {
        error = "file not found";
        return false;
    }
    // Tested before opening, because on Linux a folder can be opened for reading and fail only at
    // the first read, with a less helpful reason.
    if (fs::is_directory(status)) {
        error = "is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    // A file of nothing but blanks counts as empty. Without this test the parser would run out of
    // input and the file would be called truncated.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        error = "empty file";
        return false;
    }
    try {
        // Parsed into a local, so an exception leaves the caller's out as it was.
        json parsed = json::parse(text);
        out = std::move(parsed);
        return true;
    } catch (const json::parse_error& e) {
        // The parser wanting more than the file holds is what a write cut short looks like.
        const bool cutShort = e.byte > text.size();
        // Running out of input puts the error one past the end. The 7 bytes {"a": 1 make the
        // parser ask for an eighth, so 8 > 7 and the file is "truncated"; {"a": } fails on its
        // seventh and last byte, so it is "corrupt".
        error = (cutShort ? "truncated: " : "corrupt: ") + parseReason(e);
        return false;
    } catch (const json::exception& e) {
        error = std::string("corrupt: ") + e.what();
        return false;
    }
}

void warnUnknownKeys(const nlohmann::json& object, std::initializer_list<const char*> known, const std::string& where) {
    // A value that is not an object is left without a warning here. Just the object's own keys are
    // checked, not those of objects nested in it.
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
        if (isNoteKey(key)) continue;
        bool found = false;
        for (const char* k : known) found = found || key == k;
        if (!found) devlog().warn(where + ": unknown key \"" + key + "\"; ignored");
    }
}

bool dataNumber(const nlohmann::json& j, double min, double max, bool whole, double& out, const std::string& where) {
    // A throwaway field carries the range, so loose numbers get the same rounding and clamping as
    // real fields. With a range of 0 to 10, a 12 returns true with 10 in out and one warning. On
    // false nothing is logged, which leaves the message to the caller.
    Field range;
    range.ranged = true;
    range.min = min;
    range.max = max;
    std::vector<std::string> notes;
    if (!toNumber(j, whole, range, out, notes, {})) return false;
    for (const auto& note : notes) devlog().warn(where + " " + note);
    return true;
}

int applyJsonFields(Inspectable& thing, const nlohmann::json& object, const std::string& where) {
    if (!object.is_object()) {
        devlog().warn(where + ": expected an object of fields, got " + jsonKind(object));
        return 0;
    }
    // May be null for a thing outside a scene; that matters just to references, which then report
    // that there is no scene to search.
    Scene* scene = sceneOf(thing);
    std::set<std::string> known;
    int applied = 0;
    for (const Field& f : allFields(thing)) {
        // Names are recorded before the tests below, so runtime fields and fields absent from the
        // data still count as known in the last loop.
        if (!known.insert(f.name).second) continue;  // a repeated name: the first declaration counts
        const auto it = object.find(f.name);
        if (it == object.end()) continue;
        const std::string field = where + ": field '" + f.name + "' ";
        // Checked before applyOne, so data cannot overwrite state the running game owns, whatever
        // the value's type.
        if (f.runtime) {
            devlog().warn(field + "is runtime state, not designer data; it keeps its value");
            continue;
        }
        std::vector<std::string> notes;
        // An empty optional means success. On a refusal the notes are dropped: for a list of ints,
        // [1.5, "x"] logs the bad second item but not the rounding of the first, as neither was
        // stored.
        if (auto why = applyOne(f, *it, scene, notes)) {
            devlog().warn(field + *why + "; it keeps its value");
            continue;
        }
        for (const auto& note : notes) devlog().warn(field + note);
        // A clamped or rounded value counts as applied; refused and runtime fields do not.
        ++applied;
    }
    // Runs last because the set of known names is complete only after all the fields have been
    // visited.
    for (const auto& [key, value] : object.items())
        if (!known.count(key) && !isNoteKey(key))
            devlog().warn(where + ": unknown field '" + key + "' (" + thing.typeName() + "); ignored");
    return applied;
}

nlohmann::json fieldsToJson(Inspectable& thing, bool persistedOnly) {
    json out = json::object();
    for (const Field& f : allFields(thing)) {
        if (persistedOnly && !f.persisted) continue;
        // The first of two fields with the same name is kept, as in applyJsonFields, so both
        // directions agree on which one the name means.
        if (out.contains(f.name)) continue;
        // nlohmann's default object sorts its keys, so the output follows the alphabet and not the
        // order in which the fields were described.
        out[f.name] = fieldJson(f);
    }
    return out;
}

}  // namespace eng
