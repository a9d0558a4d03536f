#pragma once
#include "platform/core/engine.h"

namespace zf {

class Gui;

// The device's activity indicator. Once started it is drawn by the GUI over everything, in the
// style set last, until the scene changes.
class BusySpinner : public FrameObserver {
public:
    enum class Style { Large, Small };

    // Provides the service and joins the engine's frames; draws through `gui`.
    void install(Engine& engine, Gui& gui);

    void setStyle(Style style) { style_ = style; }
    Style style() const { return style_; }
    void start();
    void stop() { running_ = false; }
    bool running() const { return running_; }
    // How many times it was started in this run.
    int starts() const { return starts_; }

    void guiPassEnd(Engine& engine, GuiPhase phase) override;
    void sceneChanged(Engine& engine) override;

private:
    Gui* gui_ = nullptr;
    Style style_ = Style::Large;
    bool running_ = false;
    int starts_ = 0;
    double startedAt_ = 0.0;
    Engine* engine_ = nullptr;
};

}  // namespace zf
