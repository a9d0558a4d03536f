#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace app {

// Problems of a file counted by kind, so that a file with 300,000 bad entries gives one line per
// kind of problem, not one per entry.
class ProblemTally {
public:
    // One more problem of `kind` ("no such control or key"); `example` names this one
    // ("keys/Jump = \"Q1\"").
    void add(const std::string& kind, const std::string& example);

    // One line per kind, in the order first met: "EXAMPLE: KIND; ignored" for a single one,
    // "N entries: KIND; ignored (the first: EXAMPLE)" for more.
    std::vector<std::string> lines() const;

private:
    struct Kind {
        std::string name;
        std::string first;
        std::size_t count = 0;
    };
    std::vector<Kind> kinds_;
};

}  // namespace app
