/*
 * Carries a named message to the handlers of an object's components, either inside the caller's
 * step or later through the engine's queue. One helper serves a single object; the wider forms
 * repeat it up the parent chain or down the children. The queued form picks one of the three
 * immediate forms when it runs, so activity and destruction are judged at delivery time, object by
 * object.
 */
#include "platform/core/messaging.h"

#include <string>

#include "platform/core/class_info.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zf {
namespace {

void deliver(SceneObject& target, const MessageDecl& message, const MessageArg& arg) {
    if (!target.activeInScene() || target.isDestroyed()) return;
    // A handler may add components to this object; walk the ones there now.
    std::vector<std::shared_ptr<Component>> receivers;
    for (auto& c : target.components())
        if (!c->isDestroyed() && c->classInfo().handler(message)) receivers.push_back(c);
    for (auto& c : receivers) {
        const MessageHandler* h = c->classInfo().handler(message);
        MessageArg converted;
        // Each receiver gets its own conversion to the type its handler declares. A mismatch ends
        // delivery to this object, but receivers earlier in the list have already been called.
        if (!convertArg(arg, h->message->arg, converted)) {
            log::error("message \"" + std::string(message.name) + "\" to " + target.name() + " needs " +
                       argTypeName(h->message->arg));
            return;
        }
        h->call(*c, converted);
    }
}

void deliverDown(SceneObject& target, const MessageDecl& message, const MessageArg& arg) {
    deliver(target, message, arg);
    // Copied after the object's own handlers ran, so a child they added is included, while changes
    // made by the children's handlers do not disturb this loop.
    std::vector<SceneObject*> children = target.children();
    for (SceneObject* child : children) deliverDown(*child, message, arg);
}

}  // namespace

void send(SceneObject& target, const MessageDecl& message, const MessageArg& arg) { deliver(target, message, arg); }

void sendUpwards(SceneObject& target, const MessageDecl& message, const MessageArg& arg) {
    for (SceneObject* o = &target; o; o = o->parent()) deliver(*o, message, arg);
}

void broadcast(SceneObject& target, const MessageDecl& message, const MessageArg& arg) {
    deliverDown(target, message, arg);
}

void post(SceneObject& target, const MessageDecl& message, const MessageArg& arg, Delivery delivery) {
    std::weak_ptr<SceneObject> weak = target.weak_from_this();
    // The argument is copied but the declaration is held by reference, so it must outlive the
    // queue, as a constant does.
    target.scene().engine().post([weak, &message, arg, delivery] {
        auto o = weak.lock();
        if (!o) return;
        switch (delivery) {
            case Delivery::Object: send(*o, message, arg); break;
            case Delivery::Upwards: sendUpwards(*o, message, arg); break;
            case Delivery::Broadcast: broadcast(*o, message, arg); break;
        }
    });
}

}  // namespace zf
