#include "platform/kits/kits_classes.h"

#include "platform/core/registry.h"
#include "platform/kits/explodable.h"
#include "platform/kits/minimap_item.h"
#include "platform/kits/rolling_hills.h"

namespace zf {

void registerKitsClasses(Registry& registry) {
    registry.add<MinimapItem>();
    registry.add<Explodable>();
    registry.add<RollingHills>();
}

}  // namespace zf
