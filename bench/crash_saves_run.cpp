// crash_saves_run N [FOLDER]: kills a saving process N times at random moments and checks the store
// after each kill, the way the game opens it. Prints one line of figures; exits 1 if any store was
// corrupt, torn, moved aside or lost a save that had been reported done.
//
// The child saves in a loop; every save writes the same generation number to every key. Before each
// save it publishes "begun g", after save() returned true "done g", in memory shared with this
// process. After the kill, every key must hold one generation g with done <= g <= begun.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/preferences_store.h"
#include "platform/prefs/sqlite_connection.h"

namespace {

namespace fs = std::filesystem;

struct Shared {
    std::atomic<std::int64_t> begun{0};
    std::atomic<std::int64_t> done{0};
};

constexpr int kIntKeys = 6;

std::string intKey(int i) { return "k" + std::to_string(i); }

[[noreturn]] void saveForever(const fs::path& file, Shared& shared) {
    alarm(60);  // never outlive a parent that failed to kill
    zf::PreferencesStore store(file);
    for (std::int32_t g = store.getInt("generation") + 1;; ++g) {
        store.setInt("generation", g);
        for (int i = 0; i < kIntKeys; ++i) store.setInt(intKey(i), g);
        store.setFloat("f", static_cast<float>(g) * 0.5f);
        store.setString("s", "generation " + std::to_string(g) + std::string(static_cast<std::size_t>(g % 97), '.'));
        shared.begun.store(g);
        if (store.save()) shared.done.store(g);
    }
}

std::string integrity(const fs::path& file) {
    try {
        zf::SqliteConnection db(file);
        zf::SqliteStatement check = db.prepare("PRAGMA integrity_check");
        return check.step() ? check.columnText(0) : "no answer";
    } catch (const std::exception& e) {
        return e.what();
    }
}

int movedAside(const fs::path& file) {
    int n = 0;
    for (const auto& item : fs::directory_iterator(file.parent_path()))
        if (item.path().filename().string().starts_with(file.filename().string() + ".broken-")) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    fs::path folder = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / ("zf-crash-saves-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    fs::remove(file);

    auto* shared = static_cast<Shared*>(mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return 2;
    new (shared) Shared();

    long errorsLogged = 0;
    zf::log::addListener([&](zf::log::Level level, std::string_view) {
        if (level == zf::log::Level::Error) ++errorsLogged;
    });

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 50'000);
    long corrupt = 0, torn = 0, lost = 0, hotJournals = 0, noSaveYet = 0;
    std::int64_t lastGeneration = 0;
    const auto start = std::chrono::steady_clock::now();

    for (long round = 0; round < rounds; ++round) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) saveForever(file, *shared);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::int64_t begun = shared->begun.load(), done = shared->done.load();
        if (fs::exists(file.string() + "-journal")) ++hotJournals;

        {
            // Opened as the game opens it: a hot journal is rolled back here.
            zf::PreferencesStore store(file);
            const std::int64_t g = store.getInt("generation");
            bool same = true;
            for (int i = 0; i < kIntKeys; ++i) same = same && store.getInt(intKey(i)) == g;
            same = same && store.getFloat("f") == static_cast<float>(g) * 0.5f;
            same = same && (g == 0 || store.getString("s").starts_with("generation " + std::to_string(g)));
            if (!same) {
                ++torn;
                std::fprintf(stderr, "round %ld: keys disagree (generation %lld)\n", round, static_cast<long long>(g));
            }
            if (g < done) {
                ++lost;
                std::fprintf(stderr, "round %ld: generation %lld on disk, but %lld was reported saved\n", round,
                             static_cast<long long>(g), static_cast<long long>(done));
            }
            if (g > begun) ++torn;
            if (g == lastGeneration) ++noSaveYet;
            lastGeneration = g;
        }
        if (const std::string answer = integrity(file); answer != "ok") {
            ++corrupt;
            std::fprintf(stderr, "round %ld: integrity check: %s\n", round, answer.c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int aside = movedAside(file);
    std::printf("crash-saves: %ld kills in %.0f s, %lld saves completed, %ld kills left a hot journal, %ld kills "
                "before a new save; corrupt stores %ld, lost saves %ld, stores moved aside %d, torn saves %ld, "
                "errors logged %ld\n",
                rounds, seconds, static_cast<long long>(lastGeneration), hotJournals, noSaveYet, corrupt, lost, aside,
                torn, errorsLogged);
    fs::remove_all(folder);
    return corrupt + lost + aside + torn > 0 ? 1 : 0;
}
