#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

// Running the built game (and tools) from render tests, in a virtual display.
namespace zf::test {

// The program's path when it is on PATH.
inline std::optional<std::filesystem::path> onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program))
            return std::filesystem::path(dir) / program;
    return std::nullopt;
}

// The game built beside this test (build/<dir>/tests/.. -> build/<dir>/app/zombiefps).
inline std::optional<std::filesystem::path> gameBinary() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const std::filesystem::path game = self.parent_path().parent_path() / "app" / "zombiefps";
    if (!std::filesystem::exists(game)) return std::nullopt;
    return game;
}

// The shell command that runs the game with `arguments` in a 1280x720 virtual display, its
// output into `log`. The GL driver and D-Bus keep allocations for the life of the process;
// under a leak checker (the sanitizer build) those are not the game's to answer for.
inline std::string windowRunCommand(const std::filesystem::path& xvfb, const std::filesystem::path& game,
                                    const std::string& arguments, const std::filesystem::path& log) {
    // A cross build starts the game through its emulator.
    const std::string emulator = ZF_TARGET_EMULATOR;
    const std::string start = emulator.empty() ? game.string() : emulator + " " + game.string();
    return "ASAN_OPTIONS=detect_leaks=0 timeout 120 " + xvfb.string() + " -a -s '-screen 0 1280x720x24' " + start +
           " " + arguments + " > " + log.string() + " 2>&1";
}

}  // namespace zf::test
