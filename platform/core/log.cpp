/*
 * Routes log lines by level to one of two stderr loggers, then hands them to the registered
 * listeners. All functions share one state object and take no lock, so calls must not overlap
 * between threads.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace zf::log {
namespace {

struct State {
    std::shared_ptr<spdlog::logger> debugOut;
    std::shared_ptr<spdlog::logger> errorOut;
    bool debugToStderr = false;
    std::map<int, Listener> listeners;
    int nextId = 1;
    long long lines = 0;

    State() {
        debugOut = std::make_shared<spdlog::logger>("debug", std::make_shared<spdlog::sinks::stderr_sink_st>());
        debugOut->set_pattern("%v");
        debugOut->set_level(spdlog::level::trace);
        errorOut = std::make_shared<spdlog::logger>("error", std::make_shared<spdlog::sinks::stderr_sink_st>());
        errorOut->set_pattern("zombiefps: %l: %v");
        errorOut->set_level(spdlog::level::warn);
    }
};

// Built on first use, so logging already works in the constructors of other static objects.
State& state() {
    static State s;
    return s;
}

void emit(Level level, std::string_view line) {
    State& s = state();
    // Counts debug and info lines even when they are not printed.
    ++s.lines;
    switch (level) {
        case Level::Debug:
        case Level::Info:
            // The line is an argument, not the format string, so braces in it print unchanged.
            if (s.debugToStderr) s.debugOut->info("{}", line);
            break;
        case Level::Warning: s.errorOut->warn("{}", line); break;
        case Level::Error: s.errorOut->error("{}", line); break;
    }
    if (s.listeners.empty()) return;
    // A listener may remove itself while being called, so walk a copy.
    auto listeners = s.listeners;
    // Runs in order of id. A listener removed during this walk still gets this line, and one added
    // waits for the next.
    for (auto& [id, fn] : listeners) fn(level, line);
}

}  // namespace

void debug(std::string_view line) { emit(Level::Debug, line); }
void info(std::string_view line) { emit(Level::Info, line); }
void warning(std::string_view line) { emit(Level::Warning, line); }
void error(std::string_view line) { emit(Level::Error, line); }

void setDebugToStderr(bool on) { state().debugToStderr = on; }

int addListener(Listener listener) {
    State& s = state();
    // Ids count up from 1 and are not reused, so removing an old id again does nothing.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void removeListener(int id) { state().listeners.erase(id); }

long long lineCount() { return state().lines; }

}  // namespace zf::log
