#pragma once

namespace zf {
class Registry;
}

namespace ads {

// Every component of the advertising layer.
void registerAdsClasses(zf::Registry& registry);

}  // namespace ads
