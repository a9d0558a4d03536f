/*
 * Checks which data and configuration folders come out of the environment, a command-line override
 * or an app's storage folder, and which file names stay inside their folder. The table test feeds
 * variables through a lookup over a map, so its results do not depend on the machine. The test of
 * the real environment can only ask for absolute folders, since the values differ from one machine
 * to the next.
 */
#include "platform/core/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zf {
namespace {

using Env = std::map<std::string, std::string, std::less<>>;

// The returned lookup holds a reference, so the map must outlive it. A missing name gives nullopt
// and a variable set to nothing gives an empty string; the table covers both.
Paths::EnvLookup lookupIn(const Env& env) {
    return [&env](std::string_view name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// An override of nullopt means that the option was not given. The expected folders are compared as
// text, so a leftover or doubled slash fails the case.
struct PathsCase {
    const char* name;
    Env env;
    std::optional<std::filesystem::path> dataDirOverride;
    std::string dataDir;
    std::string configDir;
};

TEST(Paths, EachEnvironmentGivesItsFolders) {
    // Stands in for the working directory: the relative override "out/run" becomes
    // "/run/game/out/run", and without any usable variable both folders are
    // "/run/game/.zombiefps".
    const std::string cwd = "/run/game";
    // Each folder is worked out on its own: with just XDG_DATA_HOME set, data goes to
    // "/xdg/data/zombiefps" while configuration falls back to the working directory. Empty and
    // relative variables count as unset. An override serves as both folders exactly as given, with
    // no "zombiefps" added.
    const std::vector<PathsCase> cases = {
        {"both XDG variables", {{"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CONFIG_HOME", "/xdg/config"}, {"HOME", "/home/p"}},
         std::nullopt, "/xdg/data/zombiefps", "/xdg/config/zombiefps"},
        {"trailing slashes", {{"XDG_DATA_HOME", "/xdg/data/"}, {"XDG_CONFIG_HOME", "/xdg//config/"}}, std::nullopt,
         "/xdg/data/zombiefps", "/xdg/config/zombiefps"},
        {"only HOME", {{"HOME", "/home/p"}}, std::nullopt, "/home/p/.local/share/zombiefps", "/home/p/.config/zombiefps"},
        {"empty XDG variables", {{"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, std::nullopt,
         "/home/p/.local/share/zombiefps", "/home/p/.config/zombiefps"},
        {"relative XDG variables", {{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "./cfg"}, {"HOME", "/home/p"}},
         std::nullopt, "/home/p/.local/share/zombiefps", "/home/p/.config/zombiefps"},
        {"one XDG variable set", {{"XDG_CONFIG_HOME", "/xdg/config"}, {"HOME", "/home/p"}}, std::nullopt,
         "/home/p/.local/share/zombiefps", "/xdg/config/zombiefps"},
        {"nothing set", {}, std::nullopt, "/run/game/.zombiefps", "/run/game/.zombiefps"},
        {"HOME empty", {{"HOME", ""}}, std::nullopt, "/run/game/.zombiefps", "/run/game/.zombiefps"},
        {"HOME relative", {{"HOME", "home/p"}}, std::nullopt, "/run/game/.zombiefps", "/run/game/.zombiefps"},
        {"XDG without HOME", {{"XDG_DATA_HOME", "/xdg/data"}}, std::nullopt, "/xdg/data/zombiefps", "/run/game/.zombiefps"},
        {"--data-dir absolute", {{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/p"}}, "/tmp/run1", "/tmp/run1", "/tmp/run1"},
        {"--data-dir relative", {{"HOME", "/home/p"}}, "out/run", "/run/game/out/run", "/run/game/out/run"},
        {"--data-dir with trailing slash", {}, "/tmp/run1/", "/tmp/run1", "/tmp/run1"},
        {"--data-dir empty is no override", {{"HOME", "/home/p"}}, "", "/home/p/.local/share/zombiefps",
         "/home/p/.config/zombiefps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Paths paths = Paths::resolve(lookupIn(c.env), cwd, c.dataDirOverride);
        EXPECT_EQ(paths.dataDir().string(), c.dataDir);
        EXPECT_EQ(paths.configDir().string(), c.configDir);
        // The progress file, logs and screenshots follow the data folder, even where the
        // configuration folder is a different one.
        EXPECT_EQ(paths.progressFile().string(), c.dataDir + "/progress.db");
        EXPECT_EQ(paths.logDir(), paths.dataDir());
        EXPECT_EQ(paths.screenshotDir(), paths.dataDir());
    }
}

TEST(Paths, TheRealEnvironmentGivesAbsoluteFolders) {
    const Paths paths = Paths::fromEnvironment();
    EXPECT_TRUE(paths.dataDir().is_absolute()) << paths.dataDir();
    EXPECT_TRUE(paths.configDir().is_absolute()) << paths.configDir();
    EXPECT_EQ(Paths::fromEnvironment("/tmp/x").progressFile(), "/tmp/x/progress.db");
}

TEST(Paths, OnlyNamesThatStayInsideTheirFolderPass) {
    // What counts is where the name ends up, not whether it contains "..": "a/../b.json" climbs
    // back to the folder and passes, while "a/../../menu.json" climbs one level above it. Absolute
    // and empty names are refused.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"menu.json", true},          {"levels/level1.json", true}, {"a/../b.json", true},
        {"./menu.json", true},        {"..", false},                {"../menu.json", false},
        {"a/../../menu.json", false}, {"/etc/passwd", false},       {"levels/../../x", false},
        {"", false},
    };
    for (const auto& [name, inside] : cases) EXPECT_EQ(staysInside(name), inside) << '"' << name << '"';
}

TEST(Paths, AppStorageHoldsEverything) {
    // The storage folder already belongs to the app, so no "zombiefps" is added; only the trailing
    // slash goes.
    const Paths paths = Paths::inAppStorage("/data/user/0/com.example.zombiefps/files/");
    EXPECT_EQ(paths.dataDir().string(), "/data/user/0/com.example.zombiefps/files");
    EXPECT_EQ(paths.configDir(), paths.dataDir());
    EXPECT_EQ(paths.progressFile().string(), "/data/user/0/com.example.zombiefps/files/progress.db");
}

}  // namespace
}  // namespace zf
