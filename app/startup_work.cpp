#include "app/startup_work.h"

#include <string_view>
#include <system_error>

#include "platform/audio/builtin_sounds.h"
#include "platform/render/gl_driver_preload.h"
#include "platform/render/prepared_textures.h"
#include "platform/render/texture_recipes.h"

namespace app {

StartupWork::StartupWork() {
    // Where no thread can be had (a browser page without workers, a process at its limit) the jobs
    // are skipped, which loses nothing.
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
    }
}

StartupWork::~StartupWork() {
    {
        std::lock_guard hold(lock_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void StartupWork::add(std::function<void()> job) {
    if (!thread_.joinable()) return;
    {
        std::lock_guard hold(lock_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void StartupWork::waitIdle() {
    std::unique_lock hold(lock_);
    changed_.wait(hold, [this] { return jobs_.empty() && !busy_; });
}

void StartupWork::run() {
    std::unique_lock hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        hold.unlock();
        try {
            job();
        } catch (...) {
            // Nothing is lost: the game makes the same thing where it needs it and meets (and
            // reports) the error there, on its own thread.
        }
        hold.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void addWindowStartupJobs(StartupWork& work) {
    // The driver first: it is the most the game thread would wait for (the window opens as
    // soon as the scene is loaded). Sounds next, as a level may play one as it starts;
    // textures are needed only at the first draw.
    work.add(zf::preloadGlDriver);
    for (const zf::AudioClipPtr& clip : zf::BuiltinSounds::all()) work.add([clip] { clip->prepare(); });
    for (std::string_view name : zf::TextureRecipes::names()) work.add([name] { zf::PreparedTextures::prepare(name); });
}

}  // namespace app
