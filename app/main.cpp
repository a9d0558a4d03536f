/*
 * Parses the command line, then either prints the parser's message and returns its exit code or
 * runs the game.
 */
#include <iostream>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    app::ParsedOptions parsed = app::parseOptions(argc, argv);
    if (parsed.exitCode) {
        (*parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << (parsed.message.ends_with('\n') ? "" : "\n");
        return *parsed.exitCode;
    }
    return app::runGame(parsed.options, std::cout, std::cerr);
}
