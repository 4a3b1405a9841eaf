/*
 * Turns the marked objects of a scene into a JSON payload, and puts such a payload back into a
 * scene. capture numbers the copies made from templates, then writes a record per marked object,
 * built objects first and copies after them. Loading takes two steps on one Loader: prepare parses
 * the payload, checks its layout, instantiates the saved copies switched off and tries the
 * component values without writing them; commit then removes the scene's earlier copies, sets
 * parents and transforms, writes the values and sets the active flags last. Keys names objects by
 * the same rule on both sides, which ties records and references to objects. Reader serves both
 * steps through its `apply` flag.
 */
#include "engine/save/SaveKit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/FieldsJson.h"
#include "engine/Inspect.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/save/Saveable.h"

namespace eng::save {

namespace {

// Bounds on what a file may hold, whatever its header says.
constexpr std::size_t kMaxObjects = 100000;
// Limits the components in one record, and also the "#n" index that componentFor takes from a key.
constexpr std::size_t kMaxComponents = 64;

// Null for an object without a Saveable. Such an object gets no record of its own, but a saved
// reference can still point at it through its path.
Saveable* mark(const SceneObject& o) { return o.get<Saveable>(); }
bool isCopy(const SceneObject& o) { return !o.templateId.empty(); }

// Copy numbers: "d17" -> 17; 0 for anything else.
std::uint64_t copyNumber(const std::string& id) {
    // "d" alone or an empty id gives 0. "d0" also comes out as 0, so 0 can stand for "no number
    // yet" and real numbers start at 1.
    if (id.size() < 2 || id[0] != 'd') return 0;
    std::uint64_t n = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        // The bound is tested before the multiplication: n is at most 10^12 here, so the next
        // value is at most 10^13 + 9 and the 64-bit number cannot wrap, however many digits the
        // text has.
        if (id[i] < '0' || id[i] > '9' || n > 1'000'000'000'000ull) return 0;
        n = n * 10 + static_cast<std::uint64_t>(id[i] - '0');
    }
    return n;
}

// An object's identity: "#id" for a marked object that has one, else its path with a
// "[k]" after a name that an earlier sibling shares, so every object has its own.
class Keys {
public:
    // Names are worked out once and remembered, so a Keys is good only while ids, names and
    // parents stay as they are. capture, prepare and commit each make their own, after the changes
    // that would alter a name.
    explicit Keys(const Scene& scene) : scene_(scene) {}
    // The returned reference stays good while more names are added, because an unordered_map does
    // not move its elements when it grows.
    const std::string& of(SceneObject& o) {
        if (auto it = memo_.find(&o); it != memo_.end()) return it->second;
        std::string key;
        if (Saveable* s = mark(o); s && !s->id.empty()) {
            key = "#" + s->id;
        } else {
            // For example, two roots named "Crate" become "/Crate" and "/Crate[1]", and a child
            // "Lid" of the second is "/Crate[1]/Lid".
            key = (o.parent() ? pathOf(*o.parent()) : std::string()) + "/" + o.name + suffix(o);
        }
        return memo_.emplace(&o, std::move(key)).first->second;
    }
    // A component is its object's identity, a colon and its type name; Reader::resolve takes this
    // apart again. A null target, a component that is not attached, or any other kind of target
    // gives an empty string, which refJson writes as null.
    std::string of(Inspectable* t) {
        if (!t) return {};
        if (auto* o = dynamic_cast<SceneObject*>(t)) return of(*o);
        if (auto* c = dynamic_cast<Component*>(t); c && c->attached()) return of(c->object()) + ":" + c->typeName();
        return {};
    }

private:
    // The plain path, even through a marked object (a child of a copy is not saved by itself).
    const std::string& pathOf(SceneObject& o) {
        // Kept apart from memo_, because a marked object has two names: "#id" when it is meant
        // itself, and its plain path when it is only a step on the way to a child.
        if (auto it = paths_.find(&o); it != paths_.end()) return it->second;
        std::string p = (o.parent() ? pathOf(*o.parent()) : std::string()) + "/" + o.name + suffix(o);
        return paths_.emplace(&o, std::move(p)).first->second;
    }
    std::string suffix(SceneObject& o) {
        const SceneObject* parent = o.parent();
        auto& index = siblings_[parent];
        // Empty means "not counted yet": a parent's list holds at least `o` itself, so a counted
        // index is never empty. Counting all the siblings at once saves walking the list again for
        // each of them.
        if (index.empty()) {
            const auto& list = parent ? parent->children() : scene_.roots();
            std::unordered_map<std::string, int> seen;
            // The post-increment gives each sibling the number of earlier ones with its name:
            // Crate, Lamp, Crate get 0, 0, 1, and only the last one shows a suffix.
            for (SceneObject* s : list) index[s] = seen[s->name]++;
        }
        const int k = index[&o];
        return k > 0 ? "[" + std::to_string(k) + "]" : std::string();
    }
    const Scene& scene_;
    std::unordered_map<const SceneObject*, std::string> memo_, paths_;
    std::unordered_map<const SceneObject*, std::unordered_map<const SceneObject*, int>> siblings_;
};

// ---- writing ----

// A float as the double of its shortest decimal form ("0.1", not 0.100000001), which reads
// back as the same float, so a loaded game writes the same digits again.
Json floatJson(float v) {
    if (!std::isfinite(v)) return nullptr;  // read back as "keep the scene's value"
    // Ample for the shortest form of any float, which takes about 15 characters at the longest, so
    // the result of to_chars needs no check for lack of room.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    return d;
}

// Null is written rather than left out, so that loading clears a reference which was empty when
// saved, even if the scene was built with one there.
Json refJson(Keys& keys, Inspectable* t) {
    const std::string k = keys.of(t);
    return k.empty() ? Json(nullptr) : Json(k);
}

// The JSON form of one field, chosen by the pointer type it holds. nullopt means "leave the
// property out of the record", which differs from a JSON null: null is written, and has a meaning
// of its own when read.
std::optional<Json> valueJson(const Field& field, Keys& keys) {
    return std::visit(
        [&](auto& p) -> std::optional<Json> {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, bool*> || std::is_same_v<P, int*> || std::is_same_v<P, std::string*> ||
                          std::is_same_v<P, std::vector<bool>*> || std::is_same_v<P, std::vector<int>*> ||
                          std::is_same_v<P, std::vector<std::string>*>) {
                return Json(*p);
            } else if constexpr (std::is_same_v<P, float*>) {
                return floatJson(*p);
            } else if constexpr (std::is_same_v<P, std::vector<float>*>) {
                Json a = Json::array();
                for (float v : *p) a.push_back(floatJson(v));
                return a;
            } else if constexpr (std::is_same_v<P, glm::vec2*> || std::is_same_v<P, glm::vec3*> ||
                                 std::is_same_v<P, glm::vec4*>) {
                Json a = Json::array();
                for (int i = 0; i < p->length(); ++i) a.push_back(floatJson((*p)[i]));
                return a;
            } else if constexpr (std::is_same_v<P, RefBase*>) {
                return refJson(keys, p->target());
            } else if constexpr (std::is_same_v<P, RefListBase*>) {
                Json a = Json::array();
                for (std::size_t i = 0; i < p->count(); ++i) a.push_back(refJson(keys, p->item(i).target()));
                return a;
            } else if constexpr (std::is_same_v<P, TemplateRef*>) {
                return p->empty() ? Json(nullptr) : Json(p->id);
            } else if constexpr (std::is_same_v<P, std::vector<TemplateRef>*>) {
                Json a = Json::array();
                for (const auto& t : *p) a.push_back(t.empty() ? Json(nullptr) : Json(t.id));
                return a;
            } else if constexpr (std::is_same_v<P, Property<float>>) {
                // A Property has no storage to point at, so its value goes through the getter here
                // and through the setter in Reader::read.
                return floatJson(p.get());
            } else if constexpr (std::is_same_v<P, Property<bool>> || std::is_same_v<P, Property<int>> ||
                                 std::is_same_v<P, Property<std::string>>) {
                return Json(p.get());
            } else {
                return std::nullopt;  // materials and clips come from code, never from a save
            }
        },
        field.ptr);
}

Json vecJson(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(floatJson(v[i]));
    return a;
}

// Component records are keyed by type; a second component of one type on one object is "Type#2".
std::string componentKey(const SceneObject& o, const Component& c) {
    // Counts the components of the same type that come before `c`: the first gives "Type", the one
    // after it "Type#2". The number depends on the order of the components on the object;
    // componentFor does the reverse.
    int n = 0;
    for (const auto& other : o.components()) {
        if (other.get() == &c) break;
        if (std::string_view(other->typeName()) == c.typeName()) ++n;
    }
    return n == 0 ? std::string(c.typeName()) : std::string(c.typeName()) + "#" + std::to_string(n + 1);
}

// ---- reading ----

const char* kindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "text";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "something else";
    }
}

// Reads one JSON value into one field. With `apply` false it only checks the value and `objects`
// may be null; with `apply` true it writes, and `objects` must be set if the field holds
// references. `field` and `where` are references, so both must outlive the Reader. After a false
// result `why` says what was expected.
struct Reader {
    const Field& field;
    const std::string& where;
    bool apply;
    std::unordered_map<std::string, SceneObject*>* objects = nullptr;
    std::string why;

    bool fail(const char* expected, const Json& j) {
        why = std::string("expects ") + expected + ", got " + kindOf(j);
        return false;
    }
    // A number of the field's type; clamped into the field's range (a log line), as designer
    // data is, so a hand-edited file cannot push a value where the game does not go.
    bool number(const Json& j, bool whole, double& out) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        // The limits of the target type are tested before the cast in toInt or toFloat, since
        // casting a double that does not fit is undefined. A value beyond them is refused, whereas
        // one that fits but leaves the field's own range is clamped below.
        const double limit = whole ? 2147483647.0 : static_cast<double>(std::numeric_limits<float>::max());
        if (!std::isfinite(d) || d > limit || d < (whole ? -2147483648.0 : -limit)) return false;
        // A whole-number field accepts a fraction and rounds it, halves away from zero: 2.5
        // becomes 3 and 2.4 becomes 2.
        if (whole) d = std::round(d);
        if (field.ranged && (d < field.min || d > field.max)) {
            // For whole numbers the bounds are pulled inwards to whole values, so clamping cannot
            // bring a fraction back. With a range of 0.5..3.5, a 9 becomes 3 and a 0 becomes 1.
            const double c = std::clamp(d, whole ? std::ceil(field.min) : field.min, whole ? std::floor(field.max) : field.max);
            // The same value passes here twice, in prepare and in commit; warning only when it is
            // applied logs it once.
            if (apply)
                devlog().warn(where + ": " + formatNumber(d) + " is outside " + formatNumber(field.min) + ".." +
                              formatNumber(field.max) + "; " + formatNumber(c) + " is used");
            d = c;
        }
        out = d;
        return true;
    }
    bool toInt(const Json& j, int& out) {
        double d = 0;
        if (!number(j, true, d)) return false;
        out = static_cast<int>(d);
        return true;
    }
    bool toFloat(const Json& j, float& out) {
        double d = 0;
        if (!number(j, false, d)) return false;
        out = static_cast<float>(d);
        return true;
    }
    template <class T, class F>
    bool list(const Json& j, std::vector<T>* target, F each, const char* expected) {
        // The size is checked before the temporary list is allocated, so an overlong list in the
        // file costs no second allocation.
        if (!j.is_array() || j.size() > kMaxDataList) return fail(expected, j);
        std::vector<T> tmp(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A plain local is filled and then stored, because an element of std::vector<bool> is
            // a proxy and cannot be passed to `each` as a bool&.
            T v{};
            if (!each(j[i], v)) return fail(expected, j[i]);
            tmp[i] = v;
        }
        // The target is replaced only after every element was accepted: a list such as [1, 2, "x"]
        // fails and leaves the old list whole.
        if (apply) *target = std::move(tmp);
        return true;
    }
    // Needs exactly N numbers and gathers them in `tmp` first, so a bad third component does not
    // leave the first two written. `target` is the x member, with the others directly behind it.
    template <int N>
    bool vec(const Json& j, float* target) {
        if (!j.is_array() || j.size() != N) return fail("a list of numbers", j);
        float tmp[N];
        for (int i = 0; i < N; ++i)
            if (!toFloat(j[static_cast<std::size_t>(i)], tmp[i])) return fail("a list of numbers", j);
        if (apply) std::copy(tmp, tmp + N, target);
        return true;
    }
    Inspectable* resolve(const std::string& key) {
        // Finds what a key from Keys::of names, or null. The text after the last colon counts as a
        // component type only if such a type exists, so an object whose own name has a colon in it
        // is still looked up by its whole key.
        const auto colon = key.rfind(':');
        std::string objectKey = key, type;
        if (colon != std::string::npos && isComponentType(key.substr(colon + 1))) {
            objectKey = key.substr(0, colon);
            type = key.substr(colon + 1);
        }
        const auto it = objects->find(objectKey);
        if (it == objects->end()) return nullptr;
        if (type.empty()) return it->second;
        return it->second->componentByType(type);
    }
    bool ref(const Json& j, RefBase& r) {
        if (!j.is_null() && !j.is_string()) return fail("a reference", j);
        // When only checking, the shape is all that can be judged: prepare passes no object map,
        // and the objects a key may name are gathered in commit.
        if (!apply) return true;
        if (j.is_null()) {
            r.clear();
            return true;
        }
        const std::string key = j.get<std::string>();
        Inspectable* t = resolve(key);
        // A target that is gone or does not fit the reference's type is no reason to refuse the
        // save. The reference is cleared, so it does not go on pointing at whatever the scene was
        // built with.
        if (!t || !r.assign(t)) {
            devlog().warn(where + ": " + key + (t ? " is of another type" : " is no longer there") + "; the reference is dropped");
            r.clear();
        }
        return true;
    }

    bool read(const Json& j) {
        if (j.is_null() && (std::holds_alternative<float*>(field.ptr) || std::holds_alternative<Property<float>>(field.ptr)))
            return true;  // a number that was not finite when saved: the scene's value stays
        // In these helpers the comma makes the result true once the value is taken; without it,
        // reading `false` or an empty text could not be told from a failure.
        const auto asBool = [](const Json& e, bool& v) { return e.is_boolean() && (v = e.get<bool>(), true); };
        const auto asString = [](const Json& e, std::string& v) { return e.is_string() && (v = e.get<std::string>(), true); };
        const auto asTemplate = [](const Json& e, TemplateRef& v) {
            if (e.is_null()) return v = TemplateRef{}, true;
            return e.is_string() && (v = TemplateRef{e.get<std::string>()}, true);
        };
        return std::visit(
            [&](auto& p) -> bool {
                using P = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<P, bool*>) {
                    bool v = false;
                    if (!asBool(j, v)) return fail("true or false", j);
                    if (apply) *p = v;
                    return true;
                } else if constexpr (std::is_same_v<P, int*>) {
                    int v = 0;
                    if (!toInt(j, v)) return fail("a whole number", j);
                    if (apply) *p = v;
                    return true;
                } else if constexpr (std::is_same_v<P, float*>) {
                    float v = 0;
                    if (!toFloat(j, v)) return fail("a number", j);
                    if (apply) *p = v;
                    return true;
                } else if constexpr (std::is_same_v<P, std::string*>) {
                    std::string v;
                    if (!asString(j, v)) return fail("text", j);
                    if (apply) *p = std::move(v);
                    return true;
                } else if constexpr (std::is_same_v<P, glm::vec2*>) {
                    return vec<2>(j, &p->x);
                } else if constexpr (std::is_same_v<P, glm::vec3*>) {
                    return vec<3>(j, &p->x);
                } else if constexpr (std::is_same_v<P, glm::vec4*>) {
                    return vec<4>(j, &p->x);
                } else if constexpr (std::is_same_v<P, std::vector<bool>*>) {
                    return list<bool>(j, p, asBool, "a list of true or false");
                } else if constexpr (std::is_same_v<P, std::vector<int>*>) {
                    return list<int>(j, p, [&](const Json& e, int& v) { return toInt(e, v); }, "a list of whole numbers");
                } else if constexpr (std::is_same_v<P, std::vector<float>*>) {
                    // A null element is a float that was not finite when saved. The list is
                    // replaced as a whole, so there is no scene value to keep for that place, and
                    // 0 fills it to leave the later elements at their positions.
                    return list<float>(j, p, [&](const Json& e, float& v) { return e.is_null() ? (v = 0, true) : toFloat(e, v); },
                                       "a list of numbers");
                } else if constexpr (std::is_same_v<P, std::vector<std::string>*>) {
                    return list<std::string>(j, p, asString, "a list of texts");
                } else if constexpr (std::is_same_v<P, TemplateRef*>) {
                    TemplateRef v;
                    if (!asTemplate(j, v)) return fail("a template name", j);
                    if (apply) *p = v;
                    return true;
                } else if constexpr (std::is_same_v<P, std::vector<TemplateRef>*>) {
                    return list<TemplateRef>(j, p, asTemplate, "a list of template names");
                } else if constexpr (std::is_same_v<P, RefBase*>) {
                    return ref(j, *p);
                } else if constexpr (std::is_same_v<P, RefListBase*>) {
                    if (!j.is_array() || j.size() > kMaxDataList) return fail("a list of references", j);
                    // All elements are checked before resizeTo changes the list, so a wrong one
                    // leaves the old references alone. It also means that the ref calls below
                    // cannot fail, which is why their results are not looked at.
                    for (const auto& e : j)
                        if (!e.is_null() && !e.is_string()) return fail("a list of references", j);
                    if (!apply) return true;
                    p->resizeTo(j.size());
                    for (std::size_t i = 0; i < j.size(); ++i) ref(j[i], p->item(i));
                    return true;
                } else if constexpr (std::is_same_v<P, Property<bool>>) {
                    bool v = false;
                    if (!asBool(j, v)) return fail("true or false", j);
                    // A property without a setter is still checked for its kind, but nothing is
                    // written.
                    if (apply && p.set) p.set(v);
                    return true;
                } else if constexpr (std::is_same_v<P, Property<int>>) {
                    int v = 0;
                    if (!toInt(j, v)) return fail("a whole number", j);
                    if (apply && p.set) p.set(v);
                    return true;
                } else if constexpr (std::is_same_v<P, Property<float>>) {
                    float v = 0;
                    if (!toFloat(j, v)) return fail("a number", j);
                    if (apply && p.set) p.set(v);
                    return true;
                } else if constexpr (std::is_same_v<P, Property<std::string>>) {
                    std::string v;
                    if (!asString(j, v)) return fail("text", j);
                    if (apply && p.set) p.set(v);
                    return true;
                } else {
                    return true;  // never written, so nothing to read
                }
            },
            field.ptr);
    }
};

bool numbers(const Json& j, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    // Written as "not less than" so that a NaN, which fails every comparison, is refused as well.
    // The bound lies well inside a float's range, so the later get<float>() cannot overflow.
    for (const auto& e : j)
        if (!e.is_number() || !(std::abs(e.get<double>()) < 1e30)) return false;
    return true;
}

// The layout of one record, before anything in it is matched to the scene.
bool checkRecord(const Json& r, std::size_t index, std::string& why) {
    // Counted from 1 in messages: the first record of the list is "object 1".
    const std::string at = "object " + std::to_string(index + 1);
    if (!r.is_object()) return why = at + " is " + kindOf(r) + ", not an object", false;
    const auto id = r.find("id");
    // The id is the one member each record must have. The code after this check reads r["id"] from
    // a const Json without looking first, and that is undefined for a missing key.
    if (id == r.end() || !id->is_string() || id->get<std::string>().empty()) return why = at + " has no id", false;
    // A template marks the record of a copy; a record without one is about an object built with
    // the scene. The members below may be absent, and only a present one of the wrong kind is
    // refused.
    if (auto t = r.find("template"); t != r.end() && !t->is_string()) return why = at + ": template is not text", false;
    if (auto p = r.find("parent"); p != r.end() && !p->is_null() && !p->is_string())
        return why = at + ": parent is not a reference", false;
    if (auto a = r.find("active"); a != r.end() && !a->is_boolean()) return why = at + ": active is not true or false", false;
    if (auto p = r.find("position"); p != r.end() && !numbers(*p, 3)) return why = at + ": position is not 3 numbers", false;
    if (auto p = r.find("rotation"); p != r.end() && !numbers(*p, 4)) return why = at + ": rotation is not 4 numbers", false;
    if (auto c = r.find("components"); c != r.end()) {
        if (!c->is_object() || c->size() > kMaxComponents) return why = at + ": components is not an object", false;
        for (const auto& [type, fields] : c->items())
            if (!fields.is_object()) return why = at + ": " + type + " is not an object of properties", false;
    }
    return true;
}

// "Type#2" gives index 1 and a bare "Type" index 0. For text after the '#' that is not a number
// atoi returns 0, the index becomes -1 and the result is null, which the caller treats as a
// component that is no longer there.
Component* componentFor(SceneObject& o, const std::string& key) {
    const auto hash = key.find('#');
    const std::string type = key.substr(0, hash);
    int index = 0;
    if (hash != std::string::npos) index = std::atoi(key.c_str() + hash + 1) - 1;
    if (index < 0 || index > static_cast<int>(kMaxComponents)) return nullptr;
    return o.componentByType(type, index);
}

// Reads (apply) or checks (not) every known property of every component record of one object.
bool readComponents(SceneObject& o, const Json& record, const std::string& id, bool apply,
                    std::unordered_map<std::string, SceneObject*>* objects, std::string& why) {
    const auto comps = record.find("components");
    // A component or property that the object no longer has is passed over, so older saves still
    // load after a type has changed. A value of the wrong kind for a property that does exist ends
    // the reading with false.
    if (comps == record.end()) return true;
    for (const auto& [key, props] : comps->items()) {
        Component* c = componentFor(o, key);
        if (!c) {
            if (apply) devlog().info("save: " + id + " has no " + key + " now; its record is skipped");
            continue;
        }
        // Must stay alive through the inner loop, as each Reader refers to an element of it.
        std::vector<Field> fields = allFields(*c);
        for (const auto& [property, value] : props.items()) {
            const std::string& name = property;  // a plain name the search below can capture
            // A property counts as known only if it is persisted today; one that was saved before
            // and has since lost that flag is ignored.
            const auto f = std::find_if(fields.begin(), fields.end(),
                                        [&](const Field& fl) { return fl.persisted && name == fl.name; });
            if (f == fields.end()) continue;  // a property this build no longer has
            const std::string where = "save: " + id + " " + key + "." + name;
            Reader r{*f, where, apply, objects, {}};
            if (!r.read(value)) {
                why = where + " " + r.why;
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Gives the payload text for the scene. It also changes the scene: copies without a number receive
// one in their Saveable, and keep it for later saves.
std::string capture(Scene& scene, const Json& meta) {
    std::vector<SceneObject*> built, copies;
    std::uint64_t next = 0;
    scene.forEachObject(true, [&](SceneObject& o) {
        // An object waiting to be destroyed is left out; otherwise it would come back when the
        // save is loaded.
        if (o.destroyPending()) return true;
        if (Saveable* s = mark(o)) {
            (isCopy(o) ? copies : built).push_back(&o);
            // Finds the highest number in use, so that new ones start above it: with d3 and d7 in
            // the scene, the next new copy becomes d8.
            if (isCopy(o)) next = std::max(next, copyNumber(s->id));
        }
        return true;
    });
    // New copies take the next numbers in scene order; the file lists copies by number, so a
    // loaded game saves the same file again.
    for (SceneObject* o : copies)
        if (Saveable* s = mark(*o); copyNumber(s->id) == 0) s->id = "d" + std::to_string(++next);
    // Sorted by number and not by text, so d9 comes before d10.
    std::stable_sort(copies.begin(), copies.end(),
                     [](SceneObject* a, SceneObject* b) { return copyNumber(mark(*a)->id) < copyNumber(mark(*b)->id); });

    // Made only after the numbering above. Keys remembers the first name it works out, and a copy
    // without an id would be named by its path instead of "#d8".
    Keys keys(scene);
    // Whether a component type persists anything, asked once per type: most components on a
    // saved object (renderers, colliders, bodies) have nothing to save.
    std::unordered_map<std::string_view, bool> persists;
    // The answer from the first component of a type is used for all others of it, so whether a
    // field is persisted has to depend on the type and not on the instance. The map's keys are
    // views, so the text from typeName must outlast this call.
    auto mayPersist = [&](Component& c) {
        auto it = persists.find(c.typeName());
        if (it != persists.end()) return it->second;
        bool any = false;
        for (const Field& f : allFields(c)) any = any || f.persisted;
        return persists.emplace(c.typeName(), any).first->second;
    };
    Json doc = Json::object();
    doc["format"] = 1;
    doc["meta"] = meta;
    Json objects = Json::array();
    auto write = [&](SceneObject& o, bool copy) {
        Json r = Json::object();
        r["id"] = keys.of(o);
        // Only copies carry a template and parent, since they have to be made again and put in
        // place; a built object already stands where the scene put it.
        if (copy) {
            r["template"] = o.templateId;
            r["parent"] = o.parent() ? Json(keys.of(*o.parent())) : Json(nullptr);
        }
        // A built object's active flag is saved only if its Saveable asks for it, and commit tests
        // the same flag before using the value.
        if (copy || mark(o)->saveActive) r["active"] = o.activeSelf();
        r["position"] = vecJson(&o.transform.localPosition.x, 3);
        const glm::quat q = o.transform.localRotation;
        // The order w, x, y, z is spelled out, because the order in which glm stores a quaternion
        // depends on its configuration. commit hands the numbers to the constructor in this same
        // order.
        const float wxyz[4] = {q.w, q.x, q.y, q.z};
        r["rotation"] = vecJson(wxyz, 4);
        Json comps = Json::object();
        for (const auto& c : o.components()) {
            if (!mayPersist(*c)) continue;
            Json props = Json::object();
            bool any = false;
            for (const Field& f : allFields(*c)) {
                // If two persisted fields share a name, the first is written; readComponents also
                // searches from the front, so it finds the same one.
                if (!f.persisted || props.contains(f.name)) continue;
                if (auto v = valueJson(f, keys)) {
                    props[f.name] = std::move(*v);
                    any = true;
                }
            }
            if (any) comps[componentKey(o, *c)] = std::move(props);
        }
        if (!comps.empty()) r["components"] = std::move(comps);
        objects.push_back(std::move(r));
    };
    for (SceneObject* o : built) write(*o, false);
    for (SceneObject* o : copies) write(*o, true);
    doc["objects"] = std::move(objects);
    return doc.dump();
}

// Checks a payload against the scene and makes its copies, switched off, while the objects already
// there keep their values. On true the copies wait for commit, or for abandon to remove them; on
// false `why` has the reason and none of them are kept.
bool Loader::prepare(const std::string& payload, std::string& why) {
    // Removes what an earlier prepare made and never committed, so those copies do not pile up. It
    // also clears prepared_, so commit does nothing if this attempt fails.
    abandon();
    try {
        doc_ = Json::parse(payload);
    } catch (const Json::exception& e) {
        why = std::string("unparsable: ") + e.what();
        return false;
    }
    if (!doc_.is_object()) return why = "the payload is not an object", false;
    const auto objects = doc_.find("objects");
    if (objects == doc_.end() || !objects->is_array()) return why = "the payload has no list of objects", false;
    if (objects->size() > kMaxObjects) return why = "the payload lists too many objects", false;
    meta_ = Json::object();
    if (auto m = doc_.find("meta"); m != doc_.end()) {
        if (!m->is_object()) return why = "meta is not an object", false;
        meta_ = *m;
    }
    // All layouts are checked before the first copy is made, so a failure up to this point has
    // nothing to undo.
    for (std::size_t i = 0; i < objects->size(); ++i)
        if (!checkRecord((*objects)[i], i, why)) return false;

    // The copies first, so every record can be checked against real components.
    std::unordered_map<std::string, SceneObject*> byKey;
    // Runs parallel to the record list: made_[i] is the copy for record i, and stays empty for
    // built objects and for copies that could not be made.
    made_.assign(objects->size(), Ref<SceneObject>());
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const Json& r = (*objects)[i];
        const auto t = r.find("template");
        if (t == r.end()) continue;
        const std::string id = r["id"].get<std::string>();
        // "#d17" passes; "#17", "d17" and "#d0" do not. An id without a number would also be
        // numbered anew by the next capture.
        if (id.size() < 2 || id[0] != '#' || copyNumber(id.substr(1)) == 0) {
            abandon();
            return why = "object " + std::to_string(i + 1) + ": a copy's id '" + id + "' is not #d<number>", false;
        }
        if (byKey.count(id)) {
            abandon();
            return why = "two objects share the id " + id, false;
        }
        const std::string templ = t->get<std::string>();
        if (!scene_.hasTemplate(templ)) {
            devlog().warn("save: " + id + " was made from template '" + templ + "', which is gone; it is dropped");
            // The id is entered even without an object, so that a second record using it is still
            // reported as a duplicate.
            byKey[id] = nullptr;
            continue;
        }
        SceneObject* copy = scene_.instantiate(templ);
        if (!copy) continue;
        copy->setActive(false);  // out of the world until it is committed
        Saveable* s = copy->get<Saveable>();
        // The template may lack a Saveable, but the copy needs one: it holds the id, and without
        // it the next capture would pass the copy by.
        if (!s) s = &copy->add<Saveable>();
        // Stored without the '#', which Keys puts in front again, so "#d17" in the file finds this
        // copy in commit.
        s->id = id.substr(1);
        made_[i] = copy;
        byKey[id] = copy;
    }
    // Built objects are found by their identity among the scene's marked ones.
    Keys keys(scene_);
    std::unordered_map<std::string, SceneObject*> built;
    scene_.forEachObject(true, [&](SceneObject& s) {
        if (mark(s) && !isCopy(s) && !s.destroyPending()) built.emplace(keys.of(s), &s);
        return true;
    });
    for (std::size_t i = 0; i < objects->size(); ++i) {
        const Json& r = (*objects)[i];
        const std::string id = r["id"].get<std::string>();
        SceneObject* o = made_[i].get();
        // A copy that could not be made has nothing to be checked against, and its record is
        // passed over here and in commit.
        if (!o && r.contains("template")) continue;
        if (!o) {
            const auto it = built.find(id);
            // A built object that has gone is not an error; commit logs it and skips the record.
            if (it == built.end()) continue;
            o = it->second;
        }
        // The trial run: the same checks as the real one, but with `apply` false and no object
        // map. It is done here because commit has no way to report a failure or take back what it
        // has written.
        if (!readComponents(*o, r, id, false, nullptr, why)) {
            abandon();
            return false;
        }
    }
    prepared_ = true;
    return true;
}

// Does nothing unless prepare succeeded, and works once per prepare. The order matters: old copies
// go first, then names are collected, then parents and transforms are set, then component values,
// and active flags last.
void Loader::commit() {
    if (!prepared_) return;
    prepared_ = false;
    const Json& objects = doc_["objects"];
    // What the scene was built with gives way to what was saved.
    std::vector<SceneObject*> old;
    // The copies from prepare are marked copies too, so they are told apart by made_; without that
    // test the loaded objects would be removed with the old ones. They are gathered first and
    // destroyed after the walk, so the scene does not change during it.
    scene_.forEachObject(true, [&](SceneObject& o) {
        if (mark(o) && isCopy(o) && !o.destroyPending() &&
            std::none_of(made_.begin(), made_.end(), [&](const Ref<SceneObject>& m) { return m.get() == &o; }))
            old.push_back(&o);
        return true;
    });
    for (SceneObject* o : old) {
        o->setActive(false);
        scene_.destroy(*o);
    }
    Keys keys(scene_);
    std::unordered_map<std::string, SceneObject*> byKey;
    std::vector<SceneObject*> target(objects.size(), nullptr);
    // Takes in unmarked objects as well, because references may point at them. Names are collected
    // before any parent changes below, and objects awaiting destruction are left out so that no
    // reference lands on one.
    scene_.forEachObject(true, [&](SceneObject& o) {
        if (!o.destroyPending()) byKey.emplace(keys.of(o), &o);
        return true;
    });
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (made_[i]) target[i] = made_[i].get();
        else if (!objects[i].contains("template")) {
            const std::string id = objects[i]["id"].get<std::string>();
            auto it = byKey.find(id);
            if (it != byKey.end() && mark(*it->second)) target[i] = it->second;
            else devlog().info("save: " + id + " is not in the scene now; its record is skipped");
        }
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = target[i];
        if (!o) continue;
        const Json& r = objects[i];
        const std::string id = r["id"].get<std::string>();
        // Only copies are moved. All of them are already in byKey, so a parent may itself be a
        // copy that comes later in the list. The transform is written after this, as the saved
        // position and rotation are relative to the parent.
        if (auto p = r.find("parent"); made_[i] && p != r.end() && p->is_string()) {
            auto it = byKey.find(p->get<std::string>());
            if (it != byKey.end() && it->second != o) o->setParent(it->second);
            else devlog().warn("save: " + id + "'s parent " + p->get<std::string>() + " is no longer there; it stays at the top");
        }
        if (auto p = r.find("position"); p != r.end())
            o->transform.localPosition = {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>()};
        if (auto q = r.find("rotation"); q != r.end()) {
            glm::quat rot((*q)[0].get<float>(), (*q)[1].get<float>(), (*q)[2].get<float>(), (*q)[3].get<float>());
            // Only a rotation that is plainly not one (an edited file) is normalised: one that was
            // saved is kept to the digit, so the loaded game saves the same file again.
            const float len = glm::length(rot);
            // Four zeros have no direction and become the identity; the negated test also catches
            // a NaN length. A length of 2 is divided out, while one of 1.0004 is within the
            // tolerance and stays as it is.
            if (!(len > 1e-6f)) rot = glm::quat(1, 0, 0, 0);
            else if (std::abs(len - 1.0f) > 1e-3f) rot /= len;
            o->transform.localRotation = rot;
        }
    }
    // Filled by readComponents but not read: prepare has already put these values through the same
    // checks.
    std::string why;
    // A pass of its own, after every copy has its parent and transform, so a setter or a reference
    // that looks at another object finds it in place.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (SceneObject* o = target[i]) readComponents(*o, objects[i], objects[i]["id"].get<std::string>(), true, &byKey, why);
    // Active flags come last, so a copy that has been off since prepare is switched on only when
    // its values and references are in. A copy whose record has no flag is switched on; a built
    // object without one stays as it is.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = target[i];
        const auto a = objects[i].find("active");
        if (made_[i]) o->setActive(a == objects[i].end() || a->get<bool>());
        else if (o && a != objects[i].end() && mark(*o)->saveActive) o->setActive(a->get<bool>());
    }
    // Only lets go of the references. The copies now belong to the scene, and a later abandon or
    // prepare no longer finds them here to destroy.
    made_.clear();
}

// Takes back an uncommitted prepare, and may be called at any time, also twice. A copy that has
// gone in the meantime gives null, and one already waiting for destruction is not destroyed again.
void Loader::abandon() {
    prepared_ = false;
    for (auto& m : made_)
        if (SceneObject* o = m.get(); o && !o->destroyPending()) scene_.destroy(*o);
    made_.clear();
}

}  // namespace eng::save
