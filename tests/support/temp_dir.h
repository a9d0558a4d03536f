#pragma once
#include <filesystem>
#include <string_view>

namespace zf::test {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
// object goes. Two objects never share a folder, even across processes running at once.
class TempDir {
public:
    // Creates the folder; throws std::filesystem::filesystem_error if the system refuses.
    TempDir();
    ~TempDir();
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) noexcept;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder itself (absolute); empty after the object was moved from.
    const std::filesystem::path& path() const { return path_; }
    // A path inside the folder; nothing is created.
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    void removeNow() noexcept;

    std::filesystem::path path_;
};

}  // namespace zf::test
