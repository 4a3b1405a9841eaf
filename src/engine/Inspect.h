// The field registry: every scene object and component names its fields and operations once,
// in describe(). The script driver's inspector and the save kit both read that one list.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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

// Visitor handed to describe(). The helpers keep each declaration to one line.
class Fields {
public:
    virtual ~Fields() = default;
    virtual void onField(const Field& f) = 0;
    virtual void onOp(const Op&) {}

    template <class T>
    void value(const char* name, T& v) {
        onField(Field{name, FieldPtr(&v), false});
    }
    template <class T>
    void saved(const char* name, T& v) {
        onField(Field{name, FieldPtr(&v), true});
    }
    template <class T>
    void prop(const char* name, std::function<T()> get, std::function<void(T)> set = {}) {
        onField(Field{name, FieldPtr(Property<T>{std::move(get), std::move(set)}), false});
    }
    void op(const char* name, const char* signature, OpFn fn) { onOp(Op{name, signature, std::move(fn)}); }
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
