/*
 * Simulates interstitials and banner views whose fills, delays and failures come from the
 * simulator's profile. A load asks the simulator once, then ends in a delayed callback that
 * updates the ad's loading state before calling its handler, and showing needs a finished load.
 * Pending callbacks hold weak pointers, so an ad dropped by its holder gets no more events, and
 * the registration is checked again when an event runs. SimAudience keeps weak pointers to its
 * banner views and builds the list of visible banners from them.
 */
#include "platform/adsdk/sim_audience.h"

#include <optional>

#include "platform/adsdk/listener_owner.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace zf::adsdk {
namespace {

constexpr const char* kNoFill = "No fill";
constexpr const char* kBadPlacement = "Invalid placement id";

// What every Audience Network object shares: its placement, the object it is registered with,
// the owner of its handlers, and the rule that events reach only a live registration and a live
// owner.
struct AudienceObject {
    AudienceObject(AdSimulator* s, std::string id) : sim(s), placementId(std::move(id)) {}
    AdSimulator* sim;
    std::string placementId;
    Ref<SceneObject> registered;
    bool hasRegistration = false;
    ListenerOwner owner;

    // An ad that was never registered may deliver; a registered one may only while its object's
    // reference tests true. hasRegistration is never cleared, so losing the object does not make
    // the ad count as unregistered again.
    bool mayDeliver() const { return !hasRegistration || static_cast<bool>(registered); }

    void registerWith(SceneObject& object) {
        registered = Ref<SceneObject>(&object);
        hasRegistration = true;
    }

    // Calls one of the owner's handlers, if it has one and the owner lives.
    template <class Fn, class... A>
    void call(const Fn& fn, const A&... args) const {
        if (!fn || !owner.alive()) return;
        auditDelivery(owner);
        fn(args...);
    }

    // Loads from the placement's fill: `loaded` or `failed(error)` a while later, between frames.
    template <class Self, class Loaded, class Failed>
    void load(const std::shared_ptr<Self>& self, const char* placement, Loaded loaded, Failed failed) {
        const PlacementFill f = sim->request(AdNetwork::Audience, placement);
        std::weak_ptr<Self> weak = self;
        std::optional<std::string> error;
        // The first match wins: an empty identifier gives kBadPlacement even if the profile fills,
        // and a configured failure comes before kNoFill. The outcome is fixed here, but an error
        // still waits out readyAfter.
        if (placementId.empty()) error = kBadPlacement;
        else if (f.failure) error = *f.failure;
        else if (!f.fills) error = kNoFill;
        sim->after(f.readyAfter, [weak, error, loaded, failed] {
            auto s = weak.lock();
            if (!s || !s->base.mayDeliver()) return;
            if (error) failed(*s, *error);
            else loaded(*s);
        });
    }
};

// What the kinds of Audience Network object do alike: registration, the owner of their handlers,
// the calls into those handlers, and where they are in loading and showing.
template <class Ad>
class SimAudienceAd : public Ad {
public:
    SimAudienceAd(AdSimulator& sim, std::string placementId) : base(&sim, std::move(placementId)) {}

    void registerForImpression(SceneObject& object) override { base.registerWith(object); }
    void setHandlers(const Component& owner, typename Ad::Handlers h) override {
        // Owner and handlers are replaced together, so a new handler is not tested against the
        // life of an earlier owner.
        base.owner = ListenerOwner(owner);
        handlers_ = std::move(h);
    }

    // Public because AudienceObject::load reads it through the ad's type to recheck the
    // registration.
    AudienceObject base;

protected:
    template <class Fn, class... A>
    void call(const Fn& fn, const A&... args) const {
        base.call(fn, args...);
    }

    typename Ad::Handlers handlers_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
};

class SimInterstitial : public SimAudienceAd<InterstitialAd>, public std::enable_shared_from_this<SimInterstitial> {
public:
    using SimAudienceAd::SimAudienceAd;

    void loadAd() override {
        // One object gives one show: a loaded or shown ad ignores further loads, while a failed
        // load clears loading_ and can be repeated.
        if (loading_ || loaded_ || shown_) return;
        loading_ = true;
        base.load(shared_from_this(), "interstitial",
                  [](SimInterstitial& s) {
                      s.loading_ = false;
                      s.loaded_ = true;
                      const PlacementFill f = s.base.sim->profile().placement(AdNetwork::Audience, "interstitial");
                      // Expiry counts from the end of the load: loaded at 10 with expiresAfter 60,
                      // the ad is valid while now is below 70. It is set before the loaded handler
                      // runs, so isValid() already takes it into account there.
                      if (f.expiresAfter) s.expiresAt_ = s.base.sim->now() + *f.expiresAfter;
                      s.call(s.handlers_.loaded);
                  },
                  [](SimInterstitial& s, const std::string& error) {
                      s.loading_ = false;
                      s.call(s.handlers_.failed, error);
                  });
    }
    bool isValid() const override {
        return loaded_ && !shown_ && (!expiresAt_ || base.sim->now() < *expiresAt_);
    }
    bool show() override {
        if (!isValid()) return false;
        std::weak_ptr<SimInterstitial> weak = shared_from_this();
        // Copied out because the close callback may run after the ad is gone, when base can no
        // longer be read.
        AdSimulator* sim = base.sim;
        const bool opened = sim->openFullScreen({AdNetwork::Audience, AdKind::Interstitial, "interstitial"}, [sim, weak] {
            sim->deliver(AdNetwork::Audience, [weak] { withLive(weak, [](SimInterstitial& s) { s.call(s.handlers_.closed); }); });
            sim->deliver(AdNetwork::Audience,
                         [weak] { withLive(weak, [](SimInterstitial& s) { s.call(s.handlers_.activityDestroyed); }); });
        });
        if (!opened) return false;
        // Set only once the screen has opened, so a refused show leaves the ad valid for another
        // try.
        shown_ = true;
        sim->deliver(AdNetwork::Audience, [weak] { withLive(weak, [](SimInterstitial& s) { s.call(s.handlers_.impression); }); });
        return true;
    }

private:
    template <class Fn>
    static void withLive(const std::weak_ptr<SimInterstitial>& weak, Fn fn) {
        if (auto s = weak.lock(); s && s->base.mayDeliver()) fn(*s);
    }

    std::optional<double> expiresAt_;
};

class SimRewardedVideo : public RewardedVideoAd {};

}  // namespace

// A banner view that, unlike the interstitial, can load again after a success; loaded_ stays true
// if the reload fails, so the view can still be shown. It sits outside the unnamed namespace
// because the header declares it for views_.
class SimAdView : public SimAudienceAd<AdView>, public std::enable_shared_from_this<SimAdView> {
public:
    using SimAudienceAd::SimAudienceAd;

    void loadAd() override {
        if (loading_) return;
        loading_ = true;
        base.load(shared_from_this(), "banner",
                  [](SimAdView& v) {
                      v.loading_ = false;
                      v.loaded_ = true;
                      v.call(v.handlers_.loaded);
                      std::weak_ptr<SimAdView> weak = v.shared_from_this();
                      v.base.sim->deliver(AdNetwork::Audience, [weak] {
                          // shown_ is read after the loaded handler has run, so a view first shown
                          // by that handler still gets its impression.
                          if (auto s = weak.lock(); s && s->shown_ && s->base.mayDeliver()) s->call(s->handlers_.impression);
                      });
                  },
                  [](SimAdView& v, const std::string& error) {
                      v.loading_ = false;
                      v.call(v.handlers_.failed, error);
                  });
    }
    bool show(double y) override {
        if (!loaded_) return false;
        shown_ = true;
        state_ = BannerState{AdNetwork::Audience, "custom", static_cast<float>(y), false};
        return true;
    }
    bool show(AdPosition position) override {
        if (!loaded_) return false;
        if (position == AdPosition::Custom) return show(0.0);
        shown_ = true;
        state_ = BannerState{AdNetwork::Audience, position == AdPosition::Top ? "top" : "bottom", 0.0f, false};
        return true;
    }

    std::optional<BannerState> banner() const {
        // Nothing sets shown_ back to false; a view leaves the screen when it is destroyed or its
        // registered object goes.
        if (!shown_ || !base.mayDeliver()) return std::nullopt;
        return state_;
    }

private:
    BannerState state_{AdNetwork::Audience, "top"};
};

std::shared_ptr<InterstitialAd> SimAudience::createInterstitial(const std::string& placementId) {
    return std::make_shared<SimInterstitial>(sim_, placementId);
}

std::shared_ptr<AdView> SimAudience::createAdView(const std::string& placementId, AdSize /*size*/) {
    auto view = std::make_shared<SimAdView>(sim_, placementId);
    // Clears out destroyed views before adding one, so the list does not keep growing; the
    // caller's pointer is what keeps the new view alive.
    std::erase_if(views_, [](const std::weak_ptr<SimAdView>& w) { return w.expired(); });
    views_.push_back(view);
    return view;
}

std::shared_ptr<RewardedVideoAd> SimAudience::createRewardedVideo(const std::string& /*placementId*/) {
    return std::make_shared<SimRewardedVideo>();
}

std::vector<BannerState> SimAudience::banners() const {
    std::vector<BannerState> out;
    for (const auto& w : views_)
        if (auto v = w.lock())
            if (auto b = v->banner()) out.push_back(*b);
    return out;
}

}  // namespace zf::adsdk
