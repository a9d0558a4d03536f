/*
 * Simulates placements that fill by themselves: refill() stores the time at which a placement
 * becomes ready, and isReady() compares it with the simulator's clock, so no callback is needed.
 * Callers fetch a content object for a ready placement and pass it to show(), which empties the
 * placement and refills it on closing. The banner uses the same table of times but has its own
 * shown flag.
 */
#include "platform/adsdk/sim_korvo.h"

#include "platform/adsdk/owned_callback.h"

namespace zf::adsdk {
namespace {

constexpr const char* kBannerPlacement = "banner";

class SimContent : public PlacementContent {
public:
    SimContent(std::string placement, bool showable) : placement_(std::move(placement)), showable_(showable) {}
    bool isShowableAdContent() const override { return showable_; }
    const std::string& placement() const { return placement_; }

private:
    std::string placement_;
    bool showable_;
};

ShowResult resultOf(Outcome o) {
    switch (o) {
        case Outcome::Completed: return ShowResult::Finished;
        case Outcome::Skipped: return ShowResult::Skipped;
        case Outcome::Failed: return ShowResult::Failed;
    }
    // Reached only by a value outside the enumerators, which counts as a failure.
    return ShowResult::Failed;
}

}  // namespace

void SimKorvo::initialize(const std::string& gameId, bool /*testMode*/) {
    if (initialized_) return;
    initialized_ = true;
    validGame_ = validGame_ || !gameId.empty();
    for (const char* p : {"video", "rewardedVideo"}) refill(p);
    // Either initialisation may come first; the check keeps the second from restarting a wait that
    // the first began.
    if (!readyAt_.contains(kBannerPlacement)) refill(kBannerPlacement);
}

void SimKorvo::initializeBanner(const std::string& gameId, bool /*testMode*/) {
    if (bannerInitialized_) return;
    bannerInitialized_ = true;
    validGame_ = validGame_ || !gameId.empty();
    if (!readyAt_.contains(kBannerPlacement)) refill(kBannerPlacement);
}

void SimKorvo::refill(const std::string& placement) {
    const PlacementFill f = sim_.request(AdNetwork::Korvo, placement);
    // A placement that cannot fill loses its entry, so an older ready time does not survive a
    // failed refill.
    if (!validGame_ || !f.fills || f.failure) {
        readyAt_.erase(placement);
        return;
    }
    readyAt_[placement] = sim_.now() + f.readyAfter;
}

bool SimKorvo::isReady(std::string_view placement) const {
    auto it = readyAt_.find(placement);
    // The small margin absorbs rounding in the clock: with a ready time of 2.5, a clock at
    // 2.4999999999 already counts.
    return it != readyAt_.end() && sim_.now() >= it->second - 1e-9;
}

std::shared_ptr<PlacementContent> SimKorvo::placementContent(std::string_view placement) {
    if (!isReady(placement)) return nullptr;
    const PlacementFill f = sim_.profile().placement(AdNetwork::Korvo, placement);
    return std::make_shared<SimContent>(std::string(placement), f.showable);
}

void SimKorvo::show(const std::shared_ptr<PlacementContent>& content, const Component* owner,
                    std::function<void(ShowResult)> finished) {
    OwnedCallback<ShowResult> callback;
    // Without both an owner and a handler the callback stays empty, and the show runs with no
    // result reported.
    if (owner && finished) callback = OwnedCallback<ShowResult>(*owner, [f = std::move(finished)](ShowResult r) { f(r); });
    auto failNow = [this, callback] {
        if (callback) sim_.deliver(AdNetwork::Korvo, [callback] { callback(ShowResult::Failed); });
    };
    auto* sim = dynamic_cast<SimContent*>(content.get());
    // Readiness is checked again because content can be kept after it was fetched: showing the
    // same object twice in a row fails the second time. Null content fails the cast and ends here
    // too.
    if (!sim || !sim->isShowableAdContent() || !isReady(sim->placement())) return failNow();
    const std::string placement = sim->placement();
    const PlacementFill f = sim_.profile().placement(AdNetwork::Korvo, placement);
    const AdKind kind = placement == "rewardedVideo" ? AdKind::Rewarded : AdKind::Interstitial;
    const bool opened = sim_.openFullScreen({AdNetwork::Korvo, kind, placement}, [this, placement, callback, f] {
        if (callback) sim_.deliver(AdNetwork::Korvo, [callback, r = resultOf(f.outcome)] { callback(r); });
        // The wait starts at closing: closed at 20 with readyAfter 3, the placement is ready at
        // 23.
        refill(placement);
    });
    if (!opened) return failNow();
    // On screen: the placement is empty until the show ends.
    readyAt_.erase(placement);
}

void SimKorvo::showBanner(std::string_view placement) {
    if (placement == kBannerPlacement && isReady(placement)) bannerShown_ = true;
}

void SimKorvo::hideBanner(bool destroy) {
    bannerShown_ = false;
    // Destroying starts a new wait, while a plain hide keeps the ready time, so the banner can be
    // shown again at once.
    if (destroy) refill(kBannerPlacement);
}

std::optional<BannerState> SimKorvo::banner() const {
    if (!bannerShown_) return std::nullopt;
    return BannerState{AdNetwork::Korvo, "bottom", 0.0f, true};
}

}  // namespace zf::adsdk
