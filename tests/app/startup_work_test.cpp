/*
 * Queues jobs on a StartupWork and checks their order, their thread and what its destructor does
 * with a busy queue.
 */
#include "app/startup_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace app {
namespace {

TEST(StartupWork, RunsJobsInOrderOffTheCallersThreadAndSurvivesAFailingOne) {
    std::vector<int> order;
    std::atomic<bool> elsewhere{true};
    const auto caller = std::this_thread::get_id();
    StartupWork work;
    for (int i = 0; i < 5; ++i) {
        work.add([&, i] {
            if (std::this_thread::get_id() == caller) elsewhere = false;
            order.push_back(i);
        });
        // Sits between jobs 2 and 3, so 3 and 4 show that the worker outlives the exception.
        if (i == 2) work.add([] { throw std::runtime_error("broken job"); });
    }
    work.waitIdle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(elsewhere);
}

// Ending a run while the worker is busy: the running job finishes, the queued ones are skipped,
// and nothing runs after the destructor returns.
TEST(StartupWork, EndingWaitsForTheRunningJobAndSkipsTheRest) {
    // Declared outside the block because the jobs refer to these until work is destroyed.
    std::promise<void> started;
    std::atomic<bool> release{false};
    std::atomic<int> finished{0}, skipped{0};
    std::thread releaser;
    {
        StartupWork work;
        work.add([&] {
            started.set_value();
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++finished;
        });
        for (int i = 0; i < 3; ++i) work.add([&] { ++skipped; });
        // Without this wait the destructor could find the first job still queued and skip it,
        // leaving finished at 0.
        started.get_future().wait();
        // Releases from another thread, since this one is about to block in the destructor.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release = true;
        });
    }
    releaser.join();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(skipped, 0);
}

}  // namespace
}  // namespace app
