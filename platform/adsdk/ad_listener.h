#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace zf::adsdk {

// Who a network callback belongs to: a component, held weakly. A callback whose owner has been
// destroyed is never called; networks keep callbacks across scene changes, components do not.
class ListenerOwner {
public:
    ListenerOwner() = default;
    explicit ListenerOwner(const Component& owner) : life_(owner.weak_from_this()), raw_(&owner) {}

    // The owner still exists, and neither it nor its object is marked for destruction.
    bool alive() const {
        auto held = life_.lock();
        return held && !held->isDestroyed() && !held->object().isDestroyed();
    }
    // As stored, alive or not: for identity only.
    const Component* stored() const { return raw_; }

private:
    std::weak_ptr<const Component> life_;
    const Component* raw_ = nullptr;
};

// Sees every callback just before it is called (audits of a run; tests). Null: none.
using DeliveryAudit = std::function<void(const ListenerOwner&)>;
void setDeliveryAudit(DeliveryAudit audit);
void auditDelivery(const ListenerOwner& owner);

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

// One process-wide event of a network: every subscriber receives every event.
template <class... Args>
class EventSource : public SubscriberList<std::function<void(const Args&...)>> {
public:
    using Handler = std::function<void(const Args&...)>;

    void emit(const Args&... args) {
        this->forEachLive([&](const Handler& h) { h(args...); });
    }
};

// A question a network asks its subscribers ("may this video be shown?"): yes unless a live
// subscriber says no. Every live subscriber is asked.
template <class... Args>
class QuestionSource : public SubscriberList<std::function<bool(const Args&...)>> {
public:
    using Handler = std::function<bool(const Args&...)>;

    bool ask(const Args&... args) {
        bool yes = true;
        this->forEachLive([&](const Handler& h) {
            if (!h(args...)) yes = false;
        });
        return yes;
    }
};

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
