/*
 * Turns the fields and operations that a thing declares in describe() into text and back. A lookup
 * runs describe() with a small visitor that picks out one entry or gathers them all. The Field it
 * returns points at the live value, which formatField reads and parseField writes. Args converts
 * operation arguments with the same text parsers, but reports a bad one by throwing ArgError,
 * where parseField returns false with a reason.
 */
#include "engine/Inspect.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace eng {

namespace {

// Keeps the first field of the wanted name, so a later duplicate is ignored. The name is held by
// reference and must outlive the finder.
class FieldFinder final : public Fields {
public:
    explicit FieldFinder(const std::string& n) : name(n) {}
    void onField(const Field& f) override {
        if (!found && name == f.name) found = f;
    }
    const std::string& name;
    std::optional<Field> found;
};

class OpFinder final : public Fields {
public:
    explicit OpFinder(const std::string& n) : name(n) {}
    void onField(const Field&) override {}
    void onOp(const Op& op) override {
        if (!found && name == op.name) found = op;
    }
    const std::string& name;
    std::optional<Op> found;
};

class FieldCollector final : public Fields {
public:
    void onField(const Field& f) override { all.push_back(f); }
    std::vector<Field> all;
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole trimmed text must be one finite number. `out` is written even when the result is
// false, so callers pass a scratch variable.
bool parseDouble(const std::string& text, double& out) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtod leaves errno alone on success, so a stale ERANGE would make a good number look out of
    // range.
    errno = 0;
    out = std::strtod(t.c_str(), &end);
    // The end check refuses "12abc", ERANGE refuses "1e999", and the finite check refuses "inf"
    // and "nan", which strtod itself accepts.
    return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

// A number that fits a float: 1e300 would not survive the narrowing.
bool parseFloat(const std::string& text, float& out) {
    double d = 0;
    // The range is checked before the cast, since narrowing a double beyond the float range is
    // undefined.
    if (!parseDouble(text, d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool parseBool(const std::string& text, bool& out) {
    const std::string t = trim(text);
    // The comma operator stores the value and then returns true for success; returning the
    // assignment alone would make a parsed "false" look like a failure.
    if (t == "true" || t == "1") return out = true, true;
    if (t == "false" || t == "0") return out = false, true;
    return false;
}

// Gives "none" for an empty reference, "Door" for an object of that name and "Door:Light" for its
// component of type Light. Anything else shows its type name.
std::string refName(Inspectable* t) {
    if (!t) return "none";
    if (auto* o = dynamic_cast<SceneObject*>(t)) return o->name;
    if (auto* c = dynamic_cast<Component*>(t)) return c->object().name + ":" + c->typeName();
    return t->typeName();
}

// Reads n floats in a row starting at v, so callers pass the address of a vector's x.
std::string vecText(const float* v, int n) {
    std::string s = "(";
    for (int i = 0; i < n; ++i) {
        if (i) s += ", ";
        s += formatNumber(v[i]);
    }
    return s + ")";
}

// "(1, 2, 3)" or "1 2 3" or "1,2,3"
// All or nothing: a malformed text leaves the vector as it was.
bool parseVec(const std::string& text, float* out, int n) {
    std::string t;
    for (char ch : text) t += (ch == '(' || ch == ')' || ch == ',') ? ' ' : ch;
    std::istringstream in(t);
    // Room for four numbers, so n may be at most 4.
    float parsed[4] = {};
    for (int i = 0; i < n; ++i) {
        std::string part;
        if (!(in >> part) || !parseFloat(part, parsed[i])) return false;
    }
    // Anything left over refuses the text: "1 2 3 4" is no three-number vector.
    std::string rest;
    if (in >> rest) return false;
    std::copy(parsed, parsed + n, out);
    return true;
}

// A whole number that fits an int (no silent wrap of 1e20 into garbage).
bool parseInt(const std::string& text, int& out) {
    double d = 0;
    // "3.0" and "1e3" pass as whole numbers, 2.5 does not. The bounds are those of a 32-bit int
    // and are tested before the cast, which would be undefined outside them.
    if (!parseDouble(text, d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
}

// "[a, b]" or "a b" into words, for lists of numbers and flags.
std::vector<std::string> listWords(const std::string& text) {
    std::string t;
    for (char ch : text) t += (ch == '[' || ch == ']' || ch == ',') ? ' ' : ch;
    std::istringstream in(t);
    std::vector<std::string> out;
    for (std::string part; in >> part;) out.push_back(part);
    return out;
}

// "[a, b]" into items split where formatField joins them (", "), so texts such as "1,234 Rz"
// survive the trip.
std::vector<std::string> listItems(const std::string& text) {
    std::string t = trim(text);
    // Only one outer pair of brackets is taken off, so brackets inside an item stay.
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
    std::vector<std::string> out;
    // "[]" means no items; without this return the loop would yield one empty item.
    if (trim(t).empty()) return out;
    std::size_t at = 0;
    while (true) {
        // "[1,234 Rz, b]" splits into "1,234 Rz" and "b", because a comma without a space after it
        // does not separate.
        const auto sep = t.find(", ", at);
        out.push_back(t.substr(at, sep == std::string::npos ? std::string::npos : sep - at));
        if (sep == std::string::npos) break;
        at = sep + 2;
    }
    return out;
}

// "none" becomes an empty id, the reverse of how formatField writes an empty template.
TemplateRef templateFromText(const std::string& text) {
    const std::string t = trim(text);
    return TemplateRef{t == "none" ? std::string() : t};
}

template <class T, class F>
std::string listText(const std::vector<T>& v, F each) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += ", ";
        s += each(v[i]);
    }
    return s + "]";
}

}  // namespace

std::string formatNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Whole values below 1e15 print in full, so a million is "1000000" and not "1e+06".
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Floats print with the digits that read back as the same float.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    double back = 0;
    // Takes the fewest digits that give the same float again. 0.1f is slightly more than 0.1 once
    // widened to double, yet one digit already reads back equal, so it prints "0.1". Nine digits
    // are enough for any float, so the loop ends with a faithful text at the latest there.
    for (int prec = 1; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        back = std::strtod(buf, nullptr);
        if (static_cast<float>(back) == static_cast<float>(v)) break;
    }
    return buf;
}

namespace opbind {

std::string text(bool v) { return v ? "true" : "false"; }
std::string text(int v) { return std::to_string(v); }
std::string text(float v) { return formatNumber(v); }
std::string text(std::string v) { return v; }
std::string text(const char* v) { return v ? v : ""; }

}  // namespace opbind

// The field is handed over on destruction, after chained calls such as range() and runtime() have
// filled it in. Handing it over in the constructor would lose those settings.
FieldDecl::~FieldDecl() { to_.onField(field_); }

FieldDecl& FieldDecl::range(double min, double max) {
    field_.ranged = true;
    // The bounds may come in either order: range(10, 0) is kept as 0 to 10.
    field_.min = std::min(min, max);
    field_.max = std::max(min, max);
    return *this;
}

FieldDecl& FieldDecl::runtime() {
    field_.runtime = true;
    return *this;
}

// The index counts from 0 but the message counts from 1, so a missing at(0) is reported as
// argument 1.
const std::string& Args::at(std::size_t i) const {
    if (i >= raw_.size()) throw ArgError("missing argument " + std::to_string(i + 1));
    return raw_[i];
}

float Args::number(std::size_t i) const {
    float f = 0;
    if (!parseFloat(at(i), f)) throw ArgError("argument " + std::to_string(i + 1) + " is not a number: " + at(i));
    return f;
}

int Args::integer(std::size_t i) const {
    int n = 0;
    if (!parseInt(at(i), n)) throw ArgError("argument " + std::to_string(i + 1) + " is not a whole number: " + at(i));
    return n;
}

bool Args::flag(std::size_t i) const {
    bool b;
    if (!parseBool(at(i), b)) throw ArgError("argument " + std::to_string(i + 1) + " is not true or false: " + at(i));
    return b;
}

const std::string& Args::text(std::size_t i) const { return at(i); }

// Empty when no declared field has this name. The result refers into `thing` and is of use only
// while that lives.
std::optional<Field> findField(Inspectable& thing, const std::string& name) {
    FieldFinder f(name);
    thing.describe(f);
    return f.found;
}

std::optional<Op> findOp(Inspectable& thing, const std::string& name) {
    OpFinder f(name);
    thing.describe(f);
    return f.found;
}

// Fields come in the order in which describe() hands them over.
std::vector<Field> allFields(Inspectable& thing) {
    FieldCollector c;
    thing.describe(c);
    return c.all;
}

// The visitor has one overload for each kind of field pointer; a new kind needs one here too, or
// the visit does not compile. Empty references, templates, materials and clips are written as
// "none", and properties are read through their getter.
std::string formatField(const Field& field) {
    struct V {
        std::string operator()(bool* p) const { return *p ? "true" : "false"; }
        std::string operator()(int* p) const { return std::to_string(*p); }
        std::string operator()(float* p) const { return formatNumber(*p); }
        std::string operator()(std::string* p) const { return *p; }
        std::string operator()(glm::vec2* p) const { return vecText(&p->x, 2); }
        std::string operator()(glm::vec3* p) const { return vecText(&p->x, 3); }
        std::string operator()(glm::vec4* p) const { return vecText(&p->x, 4); }
        std::string operator()(std::vector<bool>* p) const {
            std::string s = "[";
            for (std::size_t i = 0; i < p->size(); ++i) s += std::string(i ? ", " : "") + ((*p)[i] ? "true" : "false");
            return s + "]";
        }
        std::string operator()(std::vector<int>* p) const {
            return listText(*p, [](int v) { return std::to_string(v); });
        }
        std::string operator()(std::vector<float>* p) const {
            return listText(*p, [](float v) { return formatNumber(v); });
        }
        std::string operator()(std::vector<std::string>* p) const {
            return listText(*p, [](const std::string& v) { return v; });
        }
        std::string operator()(RefBase* p) const { return refName(p->target()); }
        std::string operator()(RefListBase* p) const {
            std::string s = "[";
            for (std::size_t i = 0; i < p->count(); ++i) s += std::string(i ? ", " : "") + refName(p->item(i).target());
            return s + "]";
        }
        std::string operator()(TemplateRef* p) const { return p->empty() ? "none" : p->id; }
        std::string operator()(std::vector<TemplateRef>* p) const {
            return listText(*p, [](const TemplateRef& t) { return t.empty() ? std::string("none") : t.id; });
        }
        std::string operator()(MaterialPtr* p) const { return *p ? (*p)->name : "none"; }
        std::string operator()(std::vector<MaterialPtr>* p) const {
            return listText(*p, [](const MaterialPtr& m) { return m ? m->name : std::string("none"); });
        }
        std::string operator()(AudioClipPtr* p) const { return *p ? (*p)->name : "none"; }
        std::string operator()(std::vector<AudioClipPtr>* p) const {
            return listText(*p, [](const AudioClipPtr& m) { return m ? m->name : std::string("none"); });
        }
        std::string operator()(const Property<bool>& p) const { return p.get() ? "true" : "false"; }
        std::string operator()(const Property<int>& p) const { return std::to_string(p.get()); }
        std::string operator()(const Property<float>& p) const { return formatNumber(p.get()); }
        std::string operator()(const Property<std::string>& p) const { return p.get(); }
    };
    return std::visit(V{}, field.ptr);
}

// Tries each settable kind in turn and parses into a local or all-or-nothing helper before
// storing, so a refused text leaves the field as it was. `error` may be null. The declared range
// and the runtime mark are not consulted here, so a caller that wants clamping has to do it
// itself.
bool parseField(const Field& field, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    bool b = false;
    if (auto p = std::get_if<bool*>(&field.ptr)) {
        if (!parseBool(text, b)) return fail("expected true or false");
        **p = b;
    } else if (auto p = std::get_if<int*>(&field.ptr)) {
        int i = 0;
        if (!parseInt(text, i)) return fail("expected a whole number");
        **p = i;
    } else if (auto p = std::get_if<float*>(&field.ptr)) {
        float f = 0;
        if (!parseFloat(text, f)) return fail("expected a number");
        **p = f;
    } else if (auto p = std::get_if<std::string*>(&field.ptr)) {
        **p = text;
    } else if (auto p = std::get_if<glm::vec2*>(&field.ptr)) {
        if (!parseVec(text, &(*p)->x, 2)) return fail("expected two numbers");
    } else if (auto p = std::get_if<glm::vec3*>(&field.ptr)) {
        if (!parseVec(text, &(*p)->x, 3)) return fail("expected three numbers");
    } else if (auto p = std::get_if<glm::vec4*>(&field.ptr)) {
        if (!parseVec(text, &(*p)->x, 4)) return fail("expected four numbers");
    } else if (auto p = std::get_if<Property<bool>>(&field.ptr)) {
        // A property without a setter is read-only. This is tested before the text is parsed, so
        // the reason given is "read-only" even for malformed text.
        if (!p->set) return fail("read-only");
        if (!parseBool(text, b)) return fail("expected true or false");
        p->set(b);
    } else if (auto p = std::get_if<Property<int>>(&field.ptr)) {
        if (!p->set) return fail("read-only");
        int i = 0;
        if (!parseInt(text, i)) return fail("expected a whole number");
        p->set(i);
    } else if (auto p = std::get_if<Property<float>>(&field.ptr)) {
        if (!p->set) return fail("read-only");
        float f = 0;
        if (!parseFloat(text, f)) return fail("expected a number");
        p->set(f);
    } else if (auto p = std::get_if<Property<std::string>>(&field.ptr)) {
        if (!p->set) return fail("read-only");
        p->set(text);
    } else if (auto p = std::get_if<RefBase*>(&field.ptr)) {
        // Text can only empty a reference: the names formatField writes for a filled one are not
        // resolved here.
        if (trim(text) != "none") return fail("references can only be set to none");
        (*p)->clear();
    } else if (auto p = std::get_if<std::vector<bool>*>(&field.ptr)) {
        // "[true, false]" or "true false"
        std::vector<bool> out;
        // One bad word refuses the whole list, while "[]" or blank text yields no words and so
        // empties it. The other number lists below work the same way.
        for (const auto& part : listWords(text)) {
            if (!parseBool(part, b)) return fail("expected a list of true or false");
            out.push_back(b);
        }
        **p = out;
    } else if (auto p = std::get_if<std::vector<int>*>(&field.ptr)) {
        std::vector<int> out;
        for (const auto& part : listWords(text)) {
            int i = 0;
            if (!parseInt(part, i)) return fail("expected a list of whole numbers");
            out.push_back(i);
        }
        **p = out;
    } else if (auto p = std::get_if<std::vector<float>*>(&field.ptr)) {
        std::vector<float> out;
        for (const auto& part : listWords(text)) {
            float f = 0;
            if (!parseFloat(part, f)) return fail("expected a list of numbers");
            out.push_back(f);
        }
        **p = out;
    } else if (auto p = std::get_if<std::vector<std::string>*>(&field.ptr)) {
        **p = listItems(text);
    } else if (auto p = std::get_if<TemplateRef*>(&field.ptr)) {
        **p = templateFromText(text);
    } else if (auto p = std::get_if<std::vector<TemplateRef>*>(&field.ptr)) {
        std::vector<TemplateRef> out;
        // "none" keeps its place as an empty entry, so "[a, none, b]" gives three templates.
        for (const auto& item : listItems(text)) out.push_back(templateFromText(item));
        **p = out;
    } else {
        // Reference lists, materials, clips and lists of those have no branch above and end here.
        return fail("this field cannot be set from a script");
    }
    return true;
}

// Null means either an empty reference or a field that is no single reference; the two look alike
// to the caller.
Inspectable* followField(const Field& f) {
    if (auto p = std::get_if<RefBase*>(&f.ptr)) return (*p)->target();
    return nullptr;
}

// An index past the end gives null, as does an empty entry or a field that is no reference list,
// so callers need not check the count first.
Inspectable* followIndex(const Field& f, std::size_t index) {
    if (auto p = std::get_if<RefListBase*>(&f.ptr))
        return index < (*p)->count() ? (*p)->item(index).target() : nullptr;
    return nullptr;
}

}  // namespace eng
