#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace zf::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zombiefps-test-XXXXXX").string();
    // mkdtemp picks a name nobody holds and creates it in one step, so parallel test runs never collide.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("could not create a temporary folder", pattern,
                                                std::error_code(errno, std::generic_category()));
    path_ = pattern;
}

TempDir::~TempDir() { removeNow(); }

TempDir::TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDir& TempDir::operator=(TempDir&& other) noexcept {
    if (this != &other) {
        removeNow();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

void TempDir::removeNow() noexcept {
    if (path_.empty()) return;
    std::error_code ignored;
    // A test may leave read-only or half-removed contents behind; cleanup must not throw from a destructor.
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
}

}  // namespace zf::test
