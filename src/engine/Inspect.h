// The field registry: every scene object and component names its fields and operations once,
// in describe(). The script driver's inspector and the save kit both read that one list.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Life.h"

namespace eng {

struct Material;
struct AudioClip;
using MaterialPtr = std::shared_ptr<Material>;
using AudioClipPtr = std::shared_ptr<AudioClip>;

// A named object template, resolved through the scene's template registry.
struct TemplateRef {
    std::string id;
    bool empty() const { return id.empty(); }
};

// A growable list of references, seen without its element type.
class RefListBase {
public:
    virtual ~RefListBase() = default;
    virtual std::size_t count() const = 0;
    virtual RefBase& item(std::size_t i) = 0;
    virtual void resizeTo(std::size_t n) = 0;
};

template <class T>
class RefList final : public RefListBase {
public:
    std::vector<Ref<T>> items;

    std::size_t size() const { return items.size(); }
    T* operator[](std::size_t i) const { return items[i].get(); }
    void push_back(T* p) { items.emplace_back(p); }
    void clear() { items.clear(); }

    std::size_t count() const override { return items.size(); }
    RefBase& item(std::size_t i) override { return items[i]; }
    void resizeTo(std::size_t n) override { items.resize(n); }
};

// A computed field: read and written through functions (widgets whose setters have effects).
template <class T>
struct Property {
    std::function<T()> get;
    std::function<void(T)> set;  // empty: read-only
};

using FieldPtr = std::variant<bool*, int*, float*, std::string*, glm::vec2*, glm::vec3*, glm::vec4*,
                              std::vector<bool>*, std::vector<int>*, std::vector<float>*,
                              std::vector<std::string>*, RefBase*, RefListBase*, TemplateRef*,
                              std::vector<TemplateRef>*, MaterialPtr*, std::vector<MaterialPtr>*,
                              AudioClipPtr*, std::vector<AudioClipPtr>*, Property<bool>, Property<int>,
                              Property<float>, Property<std::string>>;

struct Field {
    const char* name = "";
    FieldPtr ptr;
    bool persisted = false;
    // What designer data may write: numbers (each element of a list or vector) are clamped into
    // [min, max] by the data loader; a runtime field is not set from data at all. The script
    // driver's `set` writes any value the type holds.
    bool ranged = false;
    double min = 0.0, max = 0.0;
    bool runtime = false;
    bool required = false;  // a reference the scene's builder must fill
};

// Arguments of a named operation, as written in a script line.
class ArgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Args {
public:
    Args() = default;
    explicit Args(std::vector<std::string> raw) : raw_(std::move(raw)) {}
    std::size_t size() const { return raw_.size(); }
    float number(std::size_t i) const;
    int integer(std::size_t i) const;
    bool flag(std::size_t i) const;
    const std::string& text(std::size_t i) const;

private:
    const std::string& at(std::size_t i) const;
    std::vector<std::string> raw_;
};

// An operation returns text to print (empty when it has no result).
using OpFn = std::function<std::string(const Args&)>;

// Signature letters: f number, i integer, b bool, s text (rest of the line when last).
struct Op {
    const char* name = "";
    const char* signature = "";
    OpFn fn;
};

// What a bound member function's parameters and result look like to a script line. Only
// these few types are accepted; anything else fails to compile at the describe() line.
namespace opbind {

template <class T>
struct Arg;  // no binding for this parameter type
template <>
struct Arg<float> {
    static constexpr char letters[] = "f";
    static float read(const Args& a, std::size_t i) { return a.number(i); }
};
template <>
struct Arg<int> {
    static constexpr char letters[] = "i";
    static int read(const Args& a, std::size_t i) { return a.integer(i); }
};
template <>
struct Arg<bool> {
    static constexpr char letters[] = "b";
    static bool read(const Args& a, std::size_t i) { return a.flag(i); }
};
template <>
struct Arg<std::string> {
    static constexpr char letters[] = "s";
    static const std::string& read(const Args& a, std::size_t i) { return a.text(i); }
};
// A point is three numbers in a row.
template <>
struct Arg<glm::vec3> {
    static constexpr char letters[] = "fff";
    static glm::vec3 read(const Args& a, std::size_t i) { return {a.number(i), a.number(i + 1), a.number(i + 2)}; }
};

template <class T>
using Plain = std::remove_cvref_t<T>;

// The signature letters of a parameter list, as one static string.
template <std::size_t N>
struct Letters {
    char c[N + 1] = {};
};
template <class... A>
constexpr std::size_t letterCount() {
    return (std::size_t{0} + ... + (sizeof(Arg<Plain<A>>::letters) - 1));
}
template <class... A>
constexpr Letters<letterCount<A...>()> letters() {
    Letters<letterCount<A...>()> out;
    std::size_t n = 0;
    auto append = [&](const char* l) {
        while (*l) out.c[n++] = *l++;
    };
    (append(Arg<Plain<A>>::letters), ...);
    (void)append;  // unused when the function takes nothing
    return out;
}
template <class... A>
inline constexpr auto signature = letters<A...>();

// Where parameter `index` starts among the script's words.
template <class... A>
constexpr std::size_t offset(std::size_t index) {
    constexpr std::size_t widths[] = {(sizeof(Arg<Plain<A>>::letters) - 1)..., 0};
    std::size_t at = 0;
    for (std::size_t k = 0; k < index; ++k) at += widths[k];
    return at;
}

// A result as `call` prints it.
std::string text(bool v);
std::string text(int v);
std::string text(float v);
std::string text(std::string v);
std::string text(const char* v);

template <class R, class Call>
std::string result(Call&& call) {
    if constexpr (std::is_void_v<R>) {
        call();
        return std::string();
    } else {
        return text(call());
    }
}

template <class R, class... A, class F, std::size_t... I>
std::string invoke(F&& fn, const Args& a, std::index_sequence<I...>) {
    return result<R>([&]() -> R { return fn(Arg<Plain<A>>::read(a, offset<A...>(I))...); });
}

}  // namespace opbind

class Fields;

// A field being declared: it reaches the visitor at the end of its describe() line, after
// what the line adds (`f.value("hari", hari).range(1, 9999);`, `f.value("canMove", canMove).runtime();`).
class FieldDecl {
public:
    FieldDecl(Fields& to, Field field) : to_(to), field_(std::move(field)) {}
    FieldDecl(const FieldDecl&) = delete;
    FieldDecl& operator=(const FieldDecl&) = delete;
    ~FieldDecl();
    // The values designer data may give (both ends included).
    FieldDecl& range(double min, double max);
    // Runtime state, a reference or a picture: not settable from designer data.
    FieldDecl& runtime();

private:
    Fields& to_;
    Field field_;
};

// Visitor handed to describe(). The helpers keep each declaration to one line.
class Fields {
public:
    virtual ~Fields() = default;
    virtual void onField(const Field& f) = 0;
    virtual void onOp(const Op&) {}

    template <class T>
    FieldDecl value(const char* name, T& v) {
        return FieldDecl(*this, Field{name, FieldPtr(&v), false});
    }
    template <class T>
    FieldDecl saved(const char* name, T& v) {
        return FieldDecl(*this, Field{name, FieldPtr(&v), true});
    }
    // A reference to another manager that the scene's builder wires; left empty, the start-up
    // check names it.
    FieldDecl wired(const char* name, RefBase& v) {  // a Ref<T> or an InterfaceRef<I>
        Field f{name, FieldPtr(&v), false};
        f.runtime = true;
        f.required = true;
        return FieldDecl(*this, std::move(f));
    }
    template <class T>
    FieldDecl prop(const char* name, std::function<T()> get, std::function<void(T)> set = {}) {
        return FieldDecl(*this, Field{name, FieldPtr(Property<T>{std::move(get), std::move(set)}), false});
    }
    void op(const char* name, const char* signature, OpFn fn) { onOp(Op{name, signature, std::move(fn)}); }

    // Binds a member function; its parameter types give the signature: f.op("Bid", this, &T::Bid).
    template <class C, class R, class... A>
    void op(const char* name, std::type_identity_t<C>* self, R (C::*fn)(A...)) {
        bindOp<R, A...>(name, [self, fn](auto&&... v) -> R { return (self->*fn)(std::forward<decltype(v)>(v)...); });
    }
    template <class C, class R, class... A>
    void op(const char* name, const std::type_identity_t<C>* self, R (C::*fn)(A...) const) {
        bindOp<R, A...>(name, [self, fn](auto&&... v) -> R { return (self->*fn)(std::forward<decltype(v)>(v)...); });
    }
    // A free or static function.
    template <class R, class... A>
    void op(const char* name, R (*fn)(A...)) {
        bindOp<R, A...>(name, fn);
    }

private:
    template <class R, class... A, class F>
    void bindOp(const char* name, F fn) {
        op(name, opbind::signature<A...>.c, [fn](const Args& a) {
            return opbind::invoke<R, A...>(fn, a, std::index_sequence_for<A...>{});
        });
    }
};

// Anything the inspector can look into: scene objects and components.
class Inspectable : public Living {
public:
    virtual const char* typeName() const = 0;
    virtual void describe(Fields& f) = 0;
};

// Look-ups over describe().
std::optional<Field> findField(Inspectable& thing, const std::string& name);
std::optional<Op> findOp(Inspectable& thing, const std::string& name);
std::vector<Field> allFields(Inspectable& thing);

// Text form of a field's value, as `get` prints it.
std::string formatField(const Field& f);
// Writes text into a field; false (with a reason) when the text does not fit the field's type.
bool parseField(const Field& f, const std::string& text, std::string* error);
// The target a reference field points at (nullptr when empty or not a reference).
Inspectable* followField(const Field& f);
// Element `index` of a list-of-references field.
Inspectable* followIndex(const Field& f, std::size_t index);

// Float to text the way the inspector prints numbers: shortest form that reads back.
std::string formatNumber(double v);

}  // namespace eng
