/*
 * Reads path text into a head and a list of steps, then walks those steps through a scene to reach
 * an object, a component, a field or an operation. Parsing looks at syntax alone, so one parsed
 * path can be resolved again whenever the scene has changed. Both resolvers drive the same walker,
 * which keeps a current thing and, after a field step, a current field, and moves through a
 * reference only when a later step needs what it points at. Failures are split into Absent, for
 * what may still appear, and Wrong, for what the types rule out. Checking mode lets the first
 * component of a type stand in for a later one that is not there yet.
 */
#include "engine/script/ScriptPath.h"

#include <cctype>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace eng::script {

namespace {

bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Returns an empty string and leaves `i` where it was when no identifier starts there; callers
// turn that into their own error.
std::string readIdent(const std::string& s, std::size_t& i) {
    const std::size_t b = i;
    if (i < s.size() && identStart(s[i]))
        while (i < s.size() && identChar(s[i])) ++i;
    return s.substr(b, i - b);
}

// "[12]" at i; false when malformed.
bool readIndex(const std::string& s, std::size_t& i, std::size_t& out) {
    ++i;  // '['
    const std::size_t b = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    // At least one digit, at most nine, then the closing bracket. Nine digits reach 999999999,
    // which fits even a 32-bit unsigned long, so the conversion below cannot go out of range.
    if (i == b || i - b > 9 || i >= s.size() || s[i] != ']') return false;
    out = std::stoul(s.substr(b, i - b));
    ++i;
    return true;
}

std::string describeThing(const Inspectable* t) {
    if (auto* o = dynamic_cast<const SceneObject*>(t)) return "object " + o->name;
    return t->typeName();
}

// One element of a value list, read and written in place.
template <class T>
Field elementOf(std::vector<T>* v, std::size_t i) {
    // The accessors keep the list's address and the index, not a copy, so writes land in the real
    // list. The size is tested again at each access because the list may shrink after the path was
    // resolved: a late read gives a default value and a late write does nothing. The T(...)
    // conversion turns the proxy of a vector<bool> into a plain bool.
    return Field{"element", FieldPtr(Property<T>{[v, i] { return i < v->size() ? T((*v)[i]) : T{}; },
                                                 [v, i](T x) {
                                                     if (i < v->size()) (*v)[i] = x;
                                                 }})};
}

// Element of a list of names (templates, materials, clips): read only.
template <class T, class F>
Field namedElementOf(std::vector<T>* v, std::size_t i, F name) {
    // The empty second accessor leaves the element without a setter. An index past the end reads
    // as empty text, while an unset element reads as `none` through the callers' name functions.
    return Field{"element", FieldPtr(Property<std::string>{[v, i, name] { return i < v->size() ? name((*v)[i]) : std::string(); }, {}})};
}

// Matches a pointer to a vector, not a vector, because that is the form in which a Field holds its
// lists.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>*> : std::true_type {};

// Items in a list field; nullopt when the field is not a list.
std::optional<std::size_t> listSize(const Field& f) {
    // Decided at compile time for each alternative of the field's variant, so a new vector type is
    // counted here without a change, but elementField() needs its own branch for it.
    return std::visit(
        [](const auto& p) -> std::optional<std::size_t> {
            using P = std::decay_t<decltype(p)>;
            if constexpr (IsVector<P>::value) return p->size();
            else if constexpr (std::is_same_v<P, RefListBase*>) return p->count();
            else return std::nullopt;
        },
        f.ptr);
}

// Expects an index already checked against listSize(), since item() is called here without a test.
// Items of a reference list are handed out by address, so a path can go on through them; the other
// lists get an element with accessors.
std::optional<Field> elementField(const Field& f, std::size_t i) {
    if (auto p = std::get_if<RefListBase*>(&f.ptr)) return Field{"element", FieldPtr(&(*p)->item(i))};
    if (auto p = std::get_if<std::vector<bool>*>(&f.ptr)) return elementOf(*p, i);
    if (auto p = std::get_if<std::vector<int>*>(&f.ptr)) return elementOf(*p, i);
    if (auto p = std::get_if<std::vector<float>*>(&f.ptr)) return elementOf(*p, i);
    if (auto p = std::get_if<std::vector<std::string>*>(&f.ptr)) return elementOf(*p, i);
    if (auto p = std::get_if<std::vector<TemplateRef>*>(&f.ptr))
        return namedElementOf(*p, i, [](const TemplateRef& t) { return t.empty() ? std::string("none") : t.id; });
    if (auto p = std::get_if<std::vector<MaterialPtr>*>(&f.ptr))
        return namedElementOf(*p, i, [](const MaterialPtr& m) { return m ? m->name : std::string("none"); });
    if (auto p = std::get_if<std::vector<AudioClipPtr>*>(&f.ptr))
        return namedElementOf(*p, i, [](const AudioClipPtr& m) { return m ? m->name : std::string("none"); });
    return std::nullopt;
}

// A field by name on a thing: its own fields, then a component's `enabled`, then the fields
// of the component's object (so `Uang.textUang.active` reads the label's object).
std::optional<Field> lookupField(Inspectable& thing, const std::string& name, Inspectable*& owner) {
    // `owner` ends up as the thing that really holds the field: the component itself, or its
    // object when the name was found there.
    owner = &thing;
    if (auto f = findField(thing, name)) return f;
    if (auto* c = dynamic_cast<Component*>(&thing)) {
        // Reached only when the component has no field of that name itself. The accessors go
        // through enabled() and setEnabled() and hold a bare pointer, so the field must not be
        // used after the component is gone.
        if (name == "enabled")
            return Field{"enabled", FieldPtr(Property<bool>{[c] { return c->enabled(); }, [c](bool on) { c->setEnabled(on); }})};
        owner = &c->object();
        if (auto f = findField(c->object(), name)) return f;
    }
    return std::nullopt;
}

// State of one walk. With `field` empty, `thing` is the current place; with `field` set, the walk
// stands on a value and `thing` is still what the lookup started from. `at` grows with the steps
// so a message can say how far the walk got. For `Uang.textUang.active` the first step sets the
// field `textUang`, and the second follows it to the label before looking up `active`.
struct Walker {
    Walker(Scene& s, const PathSpec& p, bool c) : scene(s), path(p), checking(c) {}
    Scene& scene;
    const PathSpec& path;
    bool checking;
    Resolution res;
    Inspectable* thing = nullptr;
    std::optional<Field> field;
    Inspectable* owner = nullptr;
    std::string at;  // the path up to here, for messages

    // Returns false so a caller can record the reason and leave in one statement.
    bool stop(Resolution::Status s, std::string why) {
        res.status = s;
        res.why = std::move(why);
        return false;
    }

    bool head() {
        switch (path.head) {
            case PathSpec::Type: {
                const auto all = scene.componentsOfType(path.headName, true);
                // A known component type with no instance may still be created, so it is Absent; a
                // name that is no component type cannot succeed later and is Wrong.
                if (all.empty())
                    return stop(isComponentType(path.headName) ? Resolution::Absent : Resolution::Wrong,
                                "no component " + path.headName + " in the scene");
                if (path.headIndex >= all.size()) {
                    if (!checking)
                        return stop(Resolution::Absent, std::to_string(all.size()) + " " + path.headName + " in the scene");
                    // While checking, `Enemy[3]` with a single Enemy in the scene goes on with
                    // that one, so the rest of the path is still tested against the right type. At
                    // run time the same path is Absent.
                    thing = all.front();
                } else {
                    thing = all[path.headIndex];
                }
                at = path.headName;
                if (path.headIndex) at += "[" + std::to_string(path.headIndex) + "]";
                return true;
            }
            case PathSpec::Name:
                thing = scene.findByName(path.headName);
                at = "@" + path.headName;
                return thing ? true : stop(Resolution::Absent, "no object named " + path.headName);
            case PathSpec::ObjectPath:
                thing = scene.findPath(path.headName);
                at = path.headName;
                return thing ? true : stop(Resolution::Absent, "no object at " + path.headName);
        }
        return false;
    }

    // From a reference field on to what it points at.
    bool follow() {
        // Nothing to follow when the walk already stands on a thing. Otherwise the field must be a
        // reference: a plain value or a list is Wrong, and a reference that points at nothing is
        // Absent, as it may be set later.
        if (!field) return true;
        if (!std::holds_alternative<RefBase*>(field->ptr)) return stop(Resolution::Wrong, at + " is not a reference");
        thing = followField(*field);
        field.reset();
        owner = nullptr;
        return thing ? true : stop(Resolution::Absent, at + " is none");
    }

    bool step(const PathStep& s) {
        switch (s.kind) {
            case PathStep::Field: {
                // Must come before follow(), which would refuse a list as not being a reference. A
                // field that is no list falls through, so a reference to a thing with its own
                // `count` field still works. The number is taken now and has no setter; it does
                // not track later changes to the list.
                if (field && s.name == "count") {
                    if (auto n = listSize(*field)) {
                        const std::size_t count = *n;
                        field = Field{"count", FieldPtr(Property<int>{[count] { return static_cast<int>(count); }, {}})};
                        at += ".count";
                        return true;
                    }
                }
                if (!follow()) return false;
                field = lookupField(*thing, s.name, owner);
                if (!field) return stop(Resolution::Wrong, describeThing(thing) + " has no field " + s.name);
                at += "." + s.name;
                return true;
            }
            case PathStep::Index: {
                if (!field) return stop(Resolution::Wrong, at + " is not a list");
                const auto n = listSize(*field);
                if (!n) return stop(Resolution::Wrong, at + " is not a list");
                // Absent even while checking, since a list may fill up during the run; no other
                // element stands in for the missing one.
                if (s.index >= *n)
                    return stop(Resolution::Absent, at + " has " + std::to_string(*n) + " items, no [" + std::to_string(s.index) + "]");
                field = elementField(*field, s.index);
                at += "[" + std::to_string(s.index) + "]";
                return true;
            }
            case PathStep::Component: {
                if (!follow()) return false;
                SceneObject* obj = dynamic_cast<SceneObject*>(thing);
                // The cast is unchecked: whatever is not a SceneObject is taken to be a Component.
                // A path can so go from a component to a sibling on the same object. Another kind
                // of Inspectable would need its own test here.
                if (!obj) obj = &static_cast<Component*>(thing)->object();
                Component* c = obj->componentByType(s.name, static_cast<int>(s.index));
                if (!c) {
                    // An object without any component of the type is Wrong. If it has some but too
                    // few, the path is Absent at run time, and while checking the first one stands
                    // in for the missing one.
                    if (!obj->componentByType(s.name, 0)) return stop(Resolution::Wrong, "object " + obj->name + " has no " + s.name);
                    if (!checking) return stop(Resolution::Absent, "object " + obj->name + " has no " + s.name + "[" + std::to_string(s.index) + "]");
                    c = obj->componentByType(s.name, 0);
                }
                thing = c;
                at += ":" + s.name;
                return true;
            }
        }
        return false;
    }

    // Takes the number of steps to walk so that resolveOp() can stop before the operation's name.
    // The status is not set on success, so a Resolution must start out as Found. The target holds
    // either a field with its owner or a thing, not both.
    Resolution run(std::size_t stepCount) {
        if (!head()) return res;
        for (std::size_t i = 0; i < stepCount; ++i)
            if (!step(path.steps[i])) return res;
        res.target.thing = field ? nullptr : thing;
        res.target.field = field;
        res.target.owner = field ? owner : nullptr;
        return res;
    }
};

}  // namespace

// Splits `Shop[1].items[2].price` into head `Shop` with index 1 and the steps field `items`, index
// 2, field `price`. `out` is reset first and may be half filled when this returns false.
bool parsePath(const std::string& text, PathSpec& out, std::string& error) {
    out = PathSpec{};
    out.text = text;
    auto fail = [&](const std::string& why) {
        error = "bad path " + text + ": " + why;
        return false;
    };
    if (text.empty()) return fail("empty");
    std::size_t i = 0;
    if (text[0] == '@' || text[0] == '/') {
        const bool byName = text[0] == '@';
        const std::size_t b = byName ? 1 : 0;
        i = b;
        while (i < text.size() && text[i] != '.' && text[i] != ':') ++i;
        // These heads run up to the first `.` or `:`, so the name may hold spaces or brackets but
        // neither of those two characters. The `@` is dropped from the name, while an object path
        // keeps its leading slash.
        out.head = byName ? PathSpec::Name : PathSpec::ObjectPath;
        out.headName = text.substr(b, i - b);
        if (byName && out.headName.empty()) return fail("no object name after @");
        if (!byName) {
            // Every part between slashes is a name.
            for (std::size_t p = 1, q; p <= out.headName.size(); p = q + 1) {
                // The loop runs while `p` is at most the length, so the empty part after a
                // trailing slash is seen too. In `/a//b` the second part starts and ends at 3 and
                // is refused; `/` and `/a/` fail the same way.
                q = out.headName.find('/', p);
                if (q == std::string::npos) q = out.headName.size();
                if (q == p) return fail("empty name in the object path");
            }
        }
    } else {
        out.head = PathSpec::Type;
        out.headName = readIdent(text, i);
        if (out.headName.empty()) return fail("starts with a type name, @name or /path");
        if (i < text.size() && text[i] == '[' && !readIndex(text, i, out.headIndex)) return fail("bad index");
    }
    while (i < text.size()) {
        const char c = text[i];
        if (c == '.' || c == ':') {
            ++i;
            PathStep s;
            s.kind = c == '.' ? PathStep::Field : PathStep::Component;
            s.name = readIdent(text, i);
            if (s.name.empty()) return fail(c == '.' ? "no field name after ." : "no component type after :");
            if (s.kind == PathStep::Component && i < text.size() && text[i] == '[' && !readIndex(text, i, s.index))
                return fail("bad index");
            out.steps.push_back(std::move(s));
            // A component's index belongs to its own step, as in `:Image[1]`, so a second bracket
            // is an error. A field's indexes become separate steps, any number in a row.
            if (out.steps.back().kind == PathStep::Component) continue;
            while (i < text.size() && text[i] == '[') {
                PathStep e;
                e.kind = PathStep::Index;
                if (!readIndex(text, i, e.index)) return fail("bad index");
                out.steps.push_back(e);
            }
        } else {
            return fail(std::string("unexpected '") + c + "'");
        }
    }
    return true;
}

Resolution resolvePath(Scene& scene, const PathSpec& path, bool checking) {
    Walker w(scene, path, checking);
    return w.run(path.steps.size());
}

// The last step names the operation and the steps before it lead to its owner, so `@Door.open`
// walks no steps and looks for `open` on the object itself.
OpResolution resolveOp(Scene& scene, const PathSpec& path, bool checking) {
    OpResolution out;
    if (path.steps.empty() || path.steps.back().kind != PathStep::Field) {
        out.owner.status = Resolution::Wrong;
        out.owner.why = "an operation path ends with the operation's name";
        return out;
    }
    Walker w(scene, path, checking);
    out.owner = w.run(path.steps.size() - 1);
    if (out.owner.status != Resolution::Found) return out;
    // The owner part may end on a reference field, and the operation belongs to what that points
    // at. On failure the walker's own result carries the reason, so it replaces the earlier one,
    // which still said Found.
    if (!w.follow()) {
        out.owner = w.res;
        return out;
    }
    // Replaces the target run() made, which may still name the reference field, with the thing
    // behind it.
    out.owner.target = Target{w.thing, std::nullopt, nullptr};
    const std::string& name = path.steps.back().name;
    out.op = findOp(*w.thing, name);
    if (!out.op) {
        out.owner.status = Resolution::Wrong;
        out.owner.why = describeThing(w.thing) + " has no operation " + name;
    }
    return out;
}

// An object gives its name, a component the object's name and its type as in `Door:Hinge`, and
// null gives `none`.
std::string thingName(const Inspectable* thing) {
    if (!thing) return "none";
    if (auto* o = dynamic_cast<const SceneObject*>(thing)) return o->name;
    if (auto* c = dynamic_cast<const Component*>(thing)) return c->object().name + ":" + c->typeName();
    return thing->typeName();
}

// A path that ends on a field reads as the field's value, and any other as the name of the thing
// it reached.
std::string targetText(const Target& t) { return t.field ? formatField(*t.field) : thingName(t.thing); }

}  // namespace eng::script
