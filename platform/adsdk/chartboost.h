/*
 * Declares the interface through which the game caches and shows Chartboost ads, and the event
 * sources through which the outcome comes back. The cache and show calls return nothing, so a
 * caller subscribes through events() first, caches a location, and tests the matching query before
 * it shows.
 */
#pragma once
#include <string>

#include "platform/adsdk/event_source.h"
#include "platform/adsdk/question_source.h"

namespace zf::adsdk {

// Chartboost's locations; the game uses the default one.
inline constexpr const char* kChartboostDefaultLocation = "Default";

// The values are written out with gaps and out of order, so moving a line keeps each error's
// number.
enum class ImpressionError { Internal = 0, NoAdFound = 6, TooManyConnections = 9, NetworkFailure = 2 };
// Internal is 4 here but 0 in ImpressionError, so a number from one enum must not be read as the
// other.
enum class ClickError { UriInvalid = 0, UriUnrecognized = 1, AgeGateFailure = 2, Internal = 4 };

// Chartboost's events: process-wide, every subscriber receives each one.
struct ChartboostEvents {
    EventSource<bool> didInitialize;
    EventSource<std::string, ImpressionError> didFailToLoadInterstitial;
    EventSource<std::string> didDismissInterstitial;
    EventSource<std::string> didCloseInterstitial;
    EventSource<std::string> didClickInterstitial;
    EventSource<std::string> didCacheInterstitial;
    EventSource<std::string> didDisplayInterstitial;
    EventSource<std::string, ClickError> didFailToRecordClick;
    EventSource<std::string, ImpressionError> didFailToLoadRewardedVideo;
    EventSource<std::string> didDismissRewardedVideo;
    EventSource<std::string> didCloseRewardedVideo;
    EventSource<std::string> didClickRewardedVideo;
    EventSource<std::string> didCacheRewardedVideo;
    // The one member that returns an answer: without subscribers it is yes, and one live
    // subscriber's false makes it no.
    QuestionSource<std::string> shouldDisplayRewardedVideo;
    EventSource<std::string, int> didCompleteRewardedVideo;
    EventSource<std::string> didDisplayRewardedVideo;
    EventSource<> didPauseClickForConfirmation;
    EventSource<std::string> willDisplayVideo;
};

// Chartboost, as the game uses it: interstitials and rewarded videos cached per location.
class Chartboost {
public:
    virtual ~Chartboost() = default;
    virtual void setAppIdAndSignature(const std::string& appId, const std::string& appSignature) = 0;
    virtual void setAutoCacheAds(bool on) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) const = 0;
    virtual void showInterstitial(const std::string& location) = 0;
    virtual void cacheRewardedVideo(const std::string& location) = 0;
    virtual bool hasRewardedVideo(const std::string& location) const = 0;
    virtual void showRewardedVideo(const std::string& location) = 0;
    // Returned by reference so that subscribing changes the network's own sources, not a copy.
    virtual ChartboostEvents& events() = 0;
};

}  // namespace zf::adsdk
