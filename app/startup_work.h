#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

// Jobs run in order on a thread of their own while the game starts, so that the first frame
// does not wait for them. Every job must make ahead of need something the game would otherwise
// make where it first uses it (so skipping a job loses nothing) and must be safe beside the game
// thread. The destructor skips the jobs not started and waits for the one running. Without a
// thread of its own (none could be started) every job is skipped.
class StartupWork {
public:
    StartupWork();
    ~StartupWork();
    StartupWork(const StartupWork&) = delete;
    StartupWork& operator=(const StartupWork&) = delete;

    // Queues a job behind those already queued.
    void add(std::function<void()> job);
    // Returns once every job queued so far has run.
    void waitIdle();

private:
    void run();

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // started in the constructor's body, once the members it uses exist
};

// The jobs that help a window run start: loading the GL driver, the built-in sounds and the
// surface textures.
void addWindowStartupJobs(StartupWork& work);

}  // namespace app
