/*
 * Draws a turning activity indicator by adding one overlay command to the GUI in each draw pass
 * while it runs. start() notes the real time, guiPassEnd() derives the angle from the time passed
 * since then, and a scene change stops it.
 */
#include "platform/device/busy_spinner.h"

#include <cmath>

#include "platform/gui/gui.h"

namespace zf {
namespace {

// Size as a fraction of the screen height, and the turns a second.
constexpr float kLargeSize = 0.14f;
constexpr float kSmallSize = 0.07f;
constexpr double kTurnsPerSecond = 1.0;

}  // namespace

void BusySpinner::install(Engine& engine, Gui& gui) {
    engine_ = &engine;
    gui_ = &gui;
    engine.provide<BusySpinner>(*this);
    engine.addObserver(*this);
}

void BusySpinner::start() {
    running_ = true;
    ++starts_;
    startedAt_ = engine_ ? engine_->clock().realTime() : 0.0;
}

void BusySpinner::guiPassEnd(Engine& engine, GuiPhase phase) {
    if (!running_ || !gui_ || phase != GuiPhase::Draw) return;
    const Vec2 screen = gui_->screenSize();
    const float size = screen.y * (style_ == Style::Large ? kLargeSize : kSmallSize);
    const double turns = (engine.clock().realTime() - startedAt_) * kTurnsPerSecond;
    GuiDrawCommand cmd;
    cmd.kind = GuiDrawCommand::Kind::Spinner;
    cmd.rect = {(screen.x - size) * 0.5f, (screen.y - size) * 0.5f, size, size};
    // Only the fraction of a turn counts: 2.25 seconds at one turn a second leaves 0.25, which is
    // 90 degrees.
    cmd.angle = static_cast<float>(std::fmod(turns, 1.0) * 360.0);
    gui_->addOverlayCommand(std::move(cmd));
}

void BusySpinner::sceneChanged(Engine&) { running_ = false; }

}  // namespace zf
