/*
 * Simulates per-location caching and showing of interstitials and rewarded videos, and reports
 * each step through events_. A location goes from loading to cached, is taken out of the cache
 * when its ad opens, and is cached again on closing if autoCache_ is on. Rewarded videos add a
 * question to the game between the show call and the opening.
 */
#include "platform/adsdk/sim_chartboost.h"

namespace zf::adsdk {

void SimChartboost::setAppIdAndSignature(const std::string& appId, const std::string& appSignature) {
    valid_ = !appId.empty() && !appSignature.empty();
    // The result is copied into the callback, so the event reports this call even if a later one
    // changes valid_.
    sim_.deliver(AdNetwork::Chartboost, [this, ok = valid_] { events_.didInitialize.emit(ok); });
}

void SimChartboost::cache(Cache& c, const std::string& location, bool rewarded) {
    if (c.cached.contains(location) || c.loading.contains(location)) return;
    const PlacementFill f = sim_.request(AdNetwork::Chartboost, rewarded ? "rewarded" : "interstitial");
    // Settled at the request: setting a valid identifier while the load is pending does not rescue
    // it.
    const bool fails = !valid_ || !f.fills || f.failure;
    c.loading.insert(location);
    sim_.after(f.readyAfter, [this, &c, location, rewarded, fails] {
        // Cleared before any event goes out, so a failure handler can call cache again for the
        // same location without being ignored as a duplicate.
        c.loading.erase(location);
        if (fails) {
            auto& e = rewarded ? events_.didFailToLoadRewardedVideo : events_.didFailToLoadInterstitial;
            e.emit(location, ImpressionError::NoAdFound);
            return;
        }
        c.cached.insert(location);
        (rewarded ? events_.didCacheRewardedVideo : events_.didCacheInterstitial).emit(location);
    });
}

void SimChartboost::showInterstitial(const std::string& location) {
    if (!hasInterstitial(location)) {
        sim_.deliver(AdNetwork::Chartboost,
                     [this, location] { events_.didFailToLoadInterstitial.emit(location, ImpressionError::NoAdFound); });
        return;
    }
    const bool opened = sim_.openFullScreen({AdNetwork::Chartboost, AdKind::Interstitial, "interstitial"}, [this, location] {
        sim_.deliver(AdNetwork::Chartboost, [this, location] { events_.didCloseInterstitial.emit(location); });
        sim_.deliver(AdNetwork::Chartboost, [this, location] { events_.didDismissInterstitial.emit(location); });
        if (autoCache_) cacheInterstitial(location);
    });
    if (!opened) return;
    // Taken out only after a successful opening, so a refused show keeps the ad. The automatic
    // caching on close relies on this, since cache() ignores a location that is still cached.
    interstitials_.cached.erase(location);
    sim_.deliver(AdNetwork::Chartboost, [this, location] { events_.didDisplayInterstitial.emit(location); });
}

void SimChartboost::showRewardedVideo(const std::string& location) {
    if (!hasRewardedVideo(location)) {
        sim_.deliver(AdNetwork::Chartboost,
                     [this, location] { events_.didFailToLoadRewardedVideo.emit(location, ImpressionError::NoAdFound); });
        return;
    }
    // The network asks the game first, between frames; the video stays cached if the answer is no.
    rewarded_.showing.insert(location);
    sim_.after(0.0, [this, location] {
        // Unmarked before the question, so a no makes the video available again at once.
        rewarded_.showing.erase(location);
        if (!events_.shouldDisplayRewardedVideo.ask(location)) return;
        const PlacementFill f = sim_.profile().placement(AdNetwork::Chartboost, "rewarded");
        const bool opened = sim_.openFullScreen({AdNetwork::Chartboost, AdKind::Rewarded, "rewarded"}, [this, location, f] {
            auto complete = [this, location, f] {
                if (f.outcome != Outcome::Completed) return;
                sim_.deliver(AdNetwork::Chartboost,
                             [this, location, f] { events_.didCompleteRewardedVideo.emit(location, f.rewardAmount); });
            };
            // With outcome Completed and rewardAfterClose set, the order is close, dismiss,
            // complete; without it, complete comes first. Any other outcome sends no completion.
            if (!f.rewardAfterClose) complete();
            sim_.deliver(AdNetwork::Chartboost, [this, location] { events_.didCloseRewardedVideo.emit(location); });
            sim_.deliver(AdNetwork::Chartboost, [this, location] { events_.didDismissRewardedVideo.emit(location); });
            if (f.rewardAfterClose) complete();
            if (autoCache_) cacheRewardedVideo(location);
        });
        if (!opened) return;
        rewarded_.cached.erase(location);
        events_.willDisplayVideo.emit(location);
        events_.didDisplayRewardedVideo.emit(location);
    });
}

}  // namespace zf::adsdk
