#pragma once
#include <functional>
#include <memory>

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

}  // namespace zf::adsdk
