#include "ads/add_call_manager2019.h"

namespace ads {

void AddCallManager2019::describe(zf::ClassBuilder<AddCallManager2019>& b) {
    b.operation("ShowAllAddsMediation", &AddCallManager2019::ShowAllAddsMediation);
}

void AddCallManager2019::ShowAllAddsMediation() { ++interstitialRequests_; }

}  // namespace ads
