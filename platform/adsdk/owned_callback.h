#pragma once
#include <functional>
#include <utility>

#include "platform/adsdk/listener_owner.h"

namespace zf::adsdk {

// A callback for one object's events (an ad object's handlers, a show's finish callback),
// called only while its owner lives.
template <class... Args>
class OwnedCallback {
public:
    OwnedCallback() = default;
    OwnedCallback(const Component& owner, std::function<void(const Args&...)> fn) : owner_(owner), fn_(std::move(fn)) {}

    void operator()(const Args&... args) const {
        if (!fn_ || !owner_.alive()) return;
        auditDelivery(owner_);
        fn_(args...);
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }

private:
    ListenerOwner owner_;
    std::function<void(const Args&...)> fn_;
};

}  // namespace zf::adsdk
