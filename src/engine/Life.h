// Liveness tokens and safe references between scene things.
// A destroyed object or component reads as an empty reference, never as a dangling pointer.
#pragma once

#include <memory>
#include <utility>

namespace eng {

class Inspectable;

// Shared flag owned by a scene thing; references keep the flag, not the thing.
struct LifeToken {
    bool alive = true;
};
using LifeHandle = std::shared_ptr<LifeToken>;

// Something references can point at: it hands out its token.
class Living {
public:
    Living() : life_(std::make_shared<LifeToken>()) {}
    Living(const Living&) = delete;
    Living& operator=(const Living&) = delete;
    virtual ~Living() { life_->alive = false; }

    const LifeHandle& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void markDead() { life_->alive = false; }

private:
    LifeHandle life_;
};

// A callback that captures `owner` and does nothing once it is gone, for callback slots that
// are not Events (those take the owner themselves).
template <class Fn>
auto whileAlive(const Living& owner, Fn fn) {
    return [life = owner.life(), fn = std::move(fn)](auto&&... args) {
        if (life->alive) fn(std::forward<decltype(args)>(args)...);
    };
}

// Type-erased view of a reference, used by the inspector and the save kit.
class RefBase {
public:
    virtual ~RefBase() = default;
    virtual Inspectable* target() const = 0;
    // Points the reference at `thing`; false when the thing has the wrong type.
    virtual bool assign(Inspectable* thing) = 0;
    virtual void clear() = 0;
};

// A reference to a scene object or component that reads empty once the target is gone.
template <class T>
class Ref final : public RefBase {
public:
    Ref() = default;
    Ref(T* p) { set(p); }  // NOLINT: implicit on purpose, wiring reads like assignment
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) {}
    Ref& operator=(const Ref& o) {
        ptr_ = o.ptr_;
        life_ = o.life_;
        return *this;
    }
    Ref& operator=(T* p) {
        set(p);
        return *this;
    }

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    Inspectable* target() const override { return get(); }
    bool assign(Inspectable* thing) override {
        if (!thing) {
            clear();
            return true;
        }
        T* p = dynamic_cast<T*>(thing);
        if (!p) return false;
        set(p);
        return true;
    }
    void clear() override {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    void set(T* p) {
        ptr_ = p;
        life_ = p ? p->life() : nullptr;
    }
    T* ptr_ = nullptr;
    LifeHandle life_;
};

}  // namespace eng
