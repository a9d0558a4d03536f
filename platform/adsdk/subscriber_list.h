#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/adsdk/listener_owner.h"
#include "platform/adsdk/subscription.h"

namespace zf::adsdk {

// The subscribers of one network source, in the order of subscription. Each is called while both
// its subscription and its owner live; handlers subscribed during a call wait for the next one.
template <class Handler>
class SubscriberList {
public:
    [[nodiscard]] Subscription subscribe(const Component& owner, Handler handler) {
        auto token = std::make_shared<const int>(0);
        entries_.push_back({ListenerOwner(owner), std::move(handler), token});
        return Subscription(std::move(token));
    }

    // Live subscriptions (owners alive or not).
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_)
            if (!e.token.expired()) ++n;
        return n;
    }

protected:
    // Calls `call(handler)` for every live subscriber of this moment.
    template <class Call>
    void forEachLive(Call&& call) {
        std::erase_if(entries_, [](const Entry& e) { return e.token.expired(); });
        const std::vector<Entry> now = entries_;
        for (const Entry& e : now) {
            if (e.token.expired() || !e.owner.alive()) continue;
            auditDelivery(e.owner);
            call(e.handler);
        }
    }

private:
    struct Entry {
        ListenerOwner owner;
        Handler handler;
        std::weak_ptr<const int> token;
    };
    std::vector<Entry> entries_;
};

}  // namespace zf::adsdk
