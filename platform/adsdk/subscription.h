#pragma once
#include <memory>
#include <utility>

namespace zf::adsdk {

// Keeps one subscription alive; dropping it (or the component that holds it) unsubscribes.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<const int> token) : token_(std::move(token)) {}
    void reset() { token_.reset(); }
    explicit operator bool() const { return static_cast<bool>(token_); }

private:
    std::shared_ptr<const int> token_;
};

}  // namespace zf::adsdk
