#pragma once
#include "platform/core/message.h"

namespace zf {

class SceneObject;

// Messages by name. The `send` family delivers at once, inside the caller's step, to every
// component of the object that receives the message (enabled or not, on active objects); no
// receiver is required. The `post` family queues the same delivery until between this
// frame's steps and its GUI passes, for senders that must not re-enter a receiver now.
// A mismatched argument (a string for a float message) is logged and not delivered.

// To the object itself.
void send(SceneObject& target, const MessageDecl& message, const MessageArg& arg = {});
// To the object, then each of its parents in turn.
void sendUpwards(SceneObject& target, const MessageDecl& message, const MessageArg& arg = {});
// To the object and every descendant.
void broadcast(SceneObject& target, const MessageDecl& message, const MessageArg& arg = {});

enum class Delivery { Object, Upwards, Broadcast };
// Queued delivery; dropped if the target is gone by then.
void post(SceneObject& target, const MessageDecl& message, const MessageArg& arg = {},
          Delivery delivery = Delivery::Object);

}  // namespace zf
