#pragma once
#include <memory>

namespace zf {

// A weak reference to a scene object or component. It reads as empty once its target has been
// destroyed (objects go at the end of the frame in which they were destroyed), so holders never
// see a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Any object that lives in a scene can be referred to; `target` must be owned by a shared_ptr.
    Ref(T* target) : raw_(target) {
        if (target) life_ = target->weak_from_this();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : life_(other.life()), raw_(other.get()) {}

    T* get() const { return life_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Same target (or both empty), alive or not.
    bool operator==(const Ref& other) const { return raw_ == other.raw_; }

    const std::weak_ptr<const void>& life() const { return life_; }
    // The pointer as stored, even if expired: for identity comparisons only.
    T* stored() const { return raw_; }

private:
    std::weak_ptr<const void> life_;
    T* raw_ = nullptr;
};

}  // namespace zf
