#include "platform/kits/prompt_targets.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace zf {

// The list holds raw pointers, so every join needs a leave before the component is gone.
void PromptTargets::join(Component& thing) { thing.scene().systemOrAdd<PromptTargets>().things_.push_back(&thing); }

void PromptTargets::leave(Component& thing) {
    // Looks the list up without creating one.
    if (auto* targets = thing.scene().system<PromptTargets>()) std::erase(targets->things_, &thing);
}

}  // namespace zf
