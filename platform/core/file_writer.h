#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zf {

// Every file the game writes goes through here. The bytes go to a new temporary file beside
// `file`, which is flushed and synced to the disk and then renamed over `file` (and the folder
// synced), so a reader sees the old file or the new one, never a part. On failure (a full disk, no
// permission, a missing folder) the temporary file is removed, `file` is left as it was, and false
// is returned with `error` reading "cannot write FILE (reason); ...".
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace zf
