/*
 * Answers a request for a Chartboost rewarded video with one already cached at the default
 * location, or by asking for one to be cached, so a request does not wait for a load. The
 * network's events reach the handlers through subscriptions made when the component is enabled,
 * and most of them just write status text. The completed event also goes to RewardCredit, which
 * pays only against the claim opened when the show was requested.
 */
#include "ads/chartboost_rewaded_vedio2019.h"

#include "ads/reward_credit.h"
#include "ads/status_label.h"
#include "platform/core/engine.h"

namespace ads {

using zf::adsdk::kChartboostDefaultLocation;

void ChartboostRewadedVedio2019::describe(zf::ClassBuilder<ChartboostRewadedVedio2019>& b) {
    b.field("showRewardedVideo", &ChartboostRewadedVedio2019::showRewardedVideo)
        .operation("ShowCBRewardedVedio", &ChartboostRewadedVedio2019::ShowCBRewardedVedio);
}

void ChartboostRewadedVedio2019::onEnabled() {
    auto* cb = engine().find<zf::adsdk::Chartboost>();
    if (!cb) return;
    using Self = ChartboostRewadedVedio2019;
    // Turns a member handler into a callback that forwards whatever arguments the event passes and
    // returns the handler's result, so one helper serves all the signatures, including the bool
    // one. The callback holds a bare `this`.
    auto on = [this](auto fn) { return [this, fn](const auto&... a) { return (this->*fn)(a...); }; };
    auto& e = cb->events();
    // Clearing first keeps the list at one set of handlers however often the component is enabled.
    subscriptions_.clear();
    subscriptions_.push_back(e.didFailToLoadRewardedVideo.subscribe(*this, on(&Self::didFailToLoadRewardedVideo)));
    subscriptions_.push_back(e.didDismissRewardedVideo.subscribe(*this, on(&Self::didDismissRewardedVideo)));
    subscriptions_.push_back(e.didCloseRewardedVideo.subscribe(*this, on(&Self::didCloseRewardedVideo)));
    subscriptions_.push_back(e.didClickRewardedVideo.subscribe(*this, on(&Self::didClickRewardedVideo)));
    subscriptions_.push_back(e.didCacheRewardedVideo.subscribe(*this, on(&Self::didCacheRewardedVideo)));
    subscriptions_.push_back(e.shouldDisplayRewardedVideo.subscribe(*this, on(&Self::shouldDisplayRewardedVideo)));
    subscriptions_.push_back(e.didCompleteRewardedVideo.subscribe(*this, on(&Self::didCompleteRewardedVideo)));
    subscriptions_.push_back(e.didDisplayRewardedVideo.subscribe(*this, on(&Self::didDisplayRewardedVideo)));
}

void ChartboostRewadedVedio2019::beforeFirstFrame() {
    // Asked for early, so that the first request may already find a video cached.
    if (auto* cb = engine().find<zf::adsdk::Chartboost>()) cb->cacheRewardedVideo(kChartboostDefaultLocation);
}

void ChartboostRewadedVedio2019::ShowCBRewardedVedio() {
    auto* cb = engine().find<zf::adsdk::Chartboost>();
    if (!cb) return;
    if (cb->hasRewardedVideo(kChartboostDefaultLocation)) {
        // The claim is opened before the show call, so a completion reported from within that call
        // would already find it open.
        RewardCredit::showStarted(zf::adsdk::AdNetwork::Chartboost);
        cb->showRewardedVideo(kChartboostDefaultLocation);
    } else {
        // Nothing is shown for this request; a later one shows the video if it has been cached by
        // then.
        cb->cacheRewardedVideo(kChartboostDefaultLocation);
    }
}

void ChartboostRewadedVedio2019::didFailToLoadRewardedVideo(const std::string&, zf::adsdk::ImpressionError) {
    writeStatus(*this, kStatusChartboost, "Failed To Load");
}
void ChartboostRewadedVedio2019::didDismissRewardedVideo(const std::string&) {
    writeStatus(*this, kStatusChartboost, "Dismiss Vedio");
}
void ChartboostRewadedVedio2019::didCloseRewardedVideo(const std::string&) {
    writeStatus(*this, kStatusChartboost, "Vedio Closed by User");
}
void ChartboostRewadedVedio2019::didClickRewardedVideo(const std::string&) {
    writeStatus(*this, kStatusChartboost, "User Click Vedio");
}
void ChartboostRewadedVedio2019::didCacheRewardedVideo(const std::string&) {}
// The field is read when the event asks, so a change to it counts from the next question on.
bool ChartboostRewadedVedio2019::shouldDisplayRewardedVideo(const std::string&) { return showRewardedVideo; }
void ChartboostRewadedVedio2019::didCompleteRewardedVideo(const std::string&, int /*reward*/) {
    // The network's amount is not used: the credit is the reward target's own.
    writeStatus(*this, kStatusChartboost, "Complete Vedio, Reward User Here");
    // A repeated completion writes the status again but finds the claim closed and pays nothing.
    RewardCredit::credit(*this, zf::adsdk::AdNetwork::Chartboost);
}
void ChartboostRewadedVedio2019::didDisplayRewardedVideo(const std::string&) {
    writeStatus(*this, kStatusChartboost, "Display Vedio");
}

}  // namespace ads
