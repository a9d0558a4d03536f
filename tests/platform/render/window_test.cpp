#include "platform/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zf {
namespace {

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvironmentGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowTest, WithoutADisplayOpeningFailsWithAReason) {
    // With no driver named SDL would fall back to drawing off screen, which no player can see.
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
        EnvironmentGuard env;
        env.set("DISPLAY", nullptr);
        env.set("WAYLAND_DISPLAY", nullptr);
        env.set("SDL_VIDEODRIVER", driver);
        std::string error;
        std::unique_ptr<Window> w = Window::open(WindowSettings{}, error);
        EXPECT_EQ(w, nullptr) << (driver ? driver : "no driver named");
        EXPECT_NE(error.find("display"), std::string::npos) << error;
        // Failing leaves nothing behind: a second try fails the same way.
        std::string again;
        EXPECT_EQ(Window::open(WindowSettings{}, again), nullptr);
        EXPECT_FALSE(again.empty());
    }
}

}  // namespace
}  // namespace zf
