#pragma once
#include <string>

namespace zf {

// What starting a program came to.
struct LaunchResult {
    bool started = false;
    int process = 0;     // the process id, where there is one
    std::string error;   // why it did not start
};

// Starts `program` (found on PATH) with `argument` as its only argument, with no shell in between,
// and waits for it to end (a launcher hands its work on and exits). A program that could not be
// run counts as not started. In a browser page there are no programs: the browser itself opens
// the address, in a new tab.
LaunchResult launchProgram(const std::string& program, const std::string& argument);

}  // namespace zf
