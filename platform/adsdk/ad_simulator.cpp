/*
 * Runs the simulated ad networks from one fill profile, one task queue and a single full-screen
 * slot. After install() joins the engine's frames, request() decides whether a placement fills,
 * and after() and deliver() queue the events that follow. Each frame first closes the ad on screen
 * if it is time, then runs the due tasks, so an event queued without delay by a close callback
 * there goes out in the same frame. The GUI passes keep the ad's controls and drawing in step with
 * the slot.
 */
#include "platform/adsdk/ad_simulator.h"

#include <algorithm>

#include "platform/adsdk/ad_screen_view.h"
#include "platform/adsdk/sim_adcolony.h"
#include "platform/adsdk/sim_applovin.h"
#include "platform/adsdk/sim_audience.h"
#include "platform/adsdk/sim_chartboost.h"
#include "platform/adsdk/sim_korvo.h"
#include "platform/gui/gui.h"
#include "platform/input/input.h"

namespace zf::adsdk {
namespace {

// Names of the input that close a full-screen ad when let go of.
constexpr const char* kCloseKeys[] = {"Escape", "Back"};

}  // namespace

// The networks receive a reference to a simulator still being built. They are declared after the
// profile, random source and queue, so those exist before them and are destroyed after them.
AdSimulator::AdSimulator(FillProfile profile, std::uint64_t seed)
    : profile_(std::move(profile)),
      random_(seed),
      korvo_(std::make_unique<SimKorvo>(*this)),
      audience_(std::make_unique<SimAudience>(*this)),
      chartboost_(std::make_unique<SimChartboost>(*this)),
      appLovin_(std::make_unique<SimAppLovin>(*this)),
      adColony_(std::make_unique<SimAdColony>(*this)),
      view_(std::make_unique<AdScreenView>()) {}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
AdSimulator::~AdSimulator() = default;

// A second call does nothing, and from the first on now() reads 0.
void AdSimulator::uninstall() {
    if (engine_) engine_->removeObserver(*this);
    engine_ = nullptr;
}

void AdSimulator::install(Engine& engine) {
    engine_ = &engine;
    engine.provide<AdSimulator>(*this);
    engine.provide<KorvoAds>(*korvo_);
    engine.provide<AudienceNetwork>(*audience_);
    engine.provide<Chartboost>(*chartboost_);
    engine.provide<AppLovin>(*appLovin_);
    engine.provide<AdColony>(*adColony_);
    engine.addObserver(*this);
    if (auto* gui = engine.find<Gui>()) AdScreenView::addPictures(*gui);
    if (auto* input = engine.find<Input>())
        for (const char* k : kCloseKeys)
            if (!input->knowsButton(k)) input->declareButton(k);
}

KorvoAds& AdSimulator::korvo() { return *korvo_; }
AudienceNetwork& AdSimulator::audience() { return *audience_; }
Chartboost& AdSimulator::chartboost() { return *chartboost_; }
AppLovin& AdSimulator::appLovin() { return *appLovin_; }
AdColony& AdSimulator::adColony() { return *adColony_; }

double AdSimulator::now() const { return engine_ ? engine_->clock().realTime() : 0.0; }

PlacementFill AdSimulator::request(AdNetwork network, std::string_view placement) {
    PlacementFill f = profile_.placement(network, placement);
    // A chance of 1 or more takes no draw, so certain fills do not shift the random sequence for
    // the others.
    if (f.fills && f.chance < 1.0) f.fills = random_.value() < f.chance;
    // With a cap of 30, a last show at 100 and a request at 110, the wait is at least 20. Once the
    // cap has passed the sum is negative and the profile's own delay stands.
    if (f.capSeconds > 0.0)
        if (auto it = lastShown_.find(std::pair{network, std::string(placement)}); it != lastShown_.end())
            f.readyAfter = std::max(f.readyAfter, it->second + f.capSeconds - now());
    return f;
}

void AdSimulator::after(double seconds, std::function<void()> work) {
    // Checked when work is queued, so tasks already waiting still run if the profile changes
    // later.
    if (!profile_.answers()) return;
    tasks_.push_back({now() + std::max(0.0, seconds), seq_++, std::move(work)});
}

void AdSimulator::deliver(AdNetwork network, const std::function<void()>& work) {
    for (int i = 0; i <= profile_.repeats(network); ++i) after(0.0, work);
}

bool AdSimulator::openFullScreen(ShowRecord record, std::function<void()> closed) {
    // A refused ad leaves no trace: neither the history nor the placement's cap time changes.
    if (screen_) return false;
    shows_.push_back(record);
    lastShown_[{record.network, record.placement}] = now();
    screen_ = FullScreen{std::move(record), std::move(closed), now(), false};
    return true;
}

void AdSimulator::closeFullScreen() {
    if (!screen_) return;
    // The callback and the cursor flag are taken out before the reset destroys them. The slot is
    // already empty when the callback runs, so it can open another ad at once.
    auto closed = std::move(screen_->closed);
    const bool relock = screen_->cursorWasLocked;
    screen_.reset();
    if (Input* input = engine_ ? engine_->find<Input>() : nullptr; input && relock) input->setCursorLocked(true);
    if (closed) closed();
}

std::optional<ShowRecord> AdSimulator::onScreen() const {
    if (!screen_) return std::nullopt;
    return screen_->record;
}

std::vector<BannerState> AdSimulator::banners() const {
    std::vector<BannerState> out;
    if (auto b = korvo_->banner()) out.push_back(*b);
    for (const BannerState& b : audience_->banners()) out.push_back(b);
    if (auto b = appLovin_->banner()) out.push_back(*b);
    return out;
}

void AdSimulator::runDue() {
    const double t = now();
    // Work queued while this runs (follow-up events) waits for the next turn.
    std::vector<Task> due;
    // Tasks not yet due stay at the front in order; the rest move to their own vector, because
    // running work may append to tasks_ and invalidate its iterators. The small margin absorbs
    // rounding in the due time.
    auto split = std::stable_partition(tasks_.begin(), tasks_.end(), [t](const Task& k) { return k.due > t + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(tasks_.end()));
    tasks_.erase(split, tasks_.end());
    // The sequence number settles equal times, so events queued for the same moment run in the
    // order they were queued.
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Task& k : due) k.work();
}

void AdSimulator::frameBegin(Engine& engine) {
    if (screen_) {
        // The pointer must be free to reach the close button.
        if (auto* input = engine.find<Input>(); input && input->cursorLocked()) {
            // Remembered so that closing the ad restores the lock; an ad that opened over a free
            // pointer leaves it free.
            screen_->cursorWasLocked = true;
            input->setCursorLocked(false);
        }
        // With a close time of 5, an ad opened at 12 goes in the first frame that reaches 17.
        bool close = autoClose_ && now() - screen_->openedAt >= profile_.closeAfter() - 1e-9;
        if (auto* input = engine.find<Input>())
            for (const char* k : kCloseKeys) close = close || input->released(k);
        if (close) closeFullScreen();
    }
    runDue();
}

void AdSimulator::guiPassBegin(Engine& engine, GuiPhase phase) {
    // Controls are created or toggled only during layout, so this observer leaves the scene's
    // objects alone while drawing.
    if (phase != GuiPhase::Layout) return;
    if (Scene* scene = engine.scene()) view_->sync(*scene, screen_.has_value());
}

void AdSimulator::guiPassEnd(Engine& engine, GuiPhase phase) {
    if (phase != GuiPhase::Draw) return;
    if (auto* gui = engine.find<Gui>()) AdScreenView::draw(*gui, onScreen(), banners(), autoClose_);
}

}  // namespace zf::adsdk
