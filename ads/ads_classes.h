#pragma once

namespace zf {
class Registry;
}

namespace ads {

// Every component of the advertising layer.
void registerAdsClasses(zf::Registry& registry);
// Back to the process-wide state of advertising as the program starts (reward claims, credits).
void resetAdsState();

}  // namespace ads
