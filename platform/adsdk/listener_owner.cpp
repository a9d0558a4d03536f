/*
 * Keeps one process-wide audit hook, empty until set, which auditDelivery calls with the owner it
 * is given.
 */
#include "platform/adsdk/listener_owner.h"

namespace zf::adsdk {
namespace {

DeliveryAudit& auditSlot() {
    static DeliveryAudit audit;
    return audit;
}

}  // namespace

void setDeliveryAudit(DeliveryAudit audit) { auditSlot() = std::move(audit); }

void auditDelivery(const ListenerOwner& owner) {
    if (auditSlot()) auditSlot()(owner);
}

}  // namespace zf::adsdk
