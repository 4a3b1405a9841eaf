// Paths of the script driver: how a script line names a scene object, a component, a field or
// an operation, and how that name is found in a running scene.
//   GameVariable.uangPemain          the first component of a type
//   Gudang[2].levelGudang            the third component of that type in scene order
//   @Tidur                           the first object of that name, letter case ignored
//   /Canvas/Hud/TextWaktu.active     an object by path
//   /Canvas/Hud/TextWaktu:Text.text  a component on an object
//   Uang.textUang.text               on through reference fields
//   GameVariable.listTools[1].active list elements
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Inspect.h"

namespace eng {
class Scene;
}

namespace eng::script {

struct PathStep {
    enum Kind { Field, Index, Component } kind = Field;
    std::string name;       // field name, or component type
    std::size_t index = 0;  // list element, or which component of that type on the object
};

struct PathSpec {
    enum Head { Type, Name, ObjectPath } head = Type;
    std::string headName;  // type name, object name, or "/Canvas/Hud"
    std::size_t headIndex = 0;
    std::vector<PathStep> steps;
    std::string text;  // as written
};

// Syntax only; false with the reason when the text is not a path.
bool parsePath(const std::string& text, PathSpec& out, std::string& error);

// What a path names in the scene: a thing (object or component), or a field of `owner`.
struct Target {
    Inspectable* thing = nullptr;
    std::optional<Field> field;
    Inspectable* owner = nullptr;
};

struct Resolution {
    enum Status {
        Found,
        // Not there now but may be later (an @name or /path head, an empty reference on the
        // way, a component index past those that exist); `why` says what was missing.
        Absent,
        // Wrong for good: an unknown type or field, a value followed as a reference.
        Wrong,
    } status = Found;
    Target target;
    std::string why;
};

// Finds the path in the scene as it is now. With `checking`, a component index past the
// existing ones is checked against the first one of the type, so field names are still seen.
Resolution resolvePath(Scene& scene, const PathSpec& path, bool checking = false);

// The path with its last field taken as an operation name: resolves the rest to a thing.
struct OpResolution {
    Resolution owner;
    std::optional<Op> op;
};
OpResolution resolveOp(Scene& scene, const PathSpec& path, bool checking = false);

// Text of what a path names, as `get` prints it ("none" for an empty reference).
std::string targetText(const Target& t);
// "Sistem" for an object, "Sistem:GameVariable" for a component, "none" for nothing.
std::string thingName(const Inspectable* thing);

}  // namespace eng::script
