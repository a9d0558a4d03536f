#include "platform/core/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace zf {

namespace {

std::string reason() { return std::strerror(errno); }

// Opens a temporary file of a name no one else uses, in the folder of `file`.
int createTemporary(const std::filesystem::path& file, std::filesystem::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = file;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // 0666 less the umask, as a plain create would give; O_EXCL never reuses what stands there.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void syncFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename stands; only its durability against power loss is less sure
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const std::string kept = "; " + file.string() + " is left as it was";
    std::filesystem::path temp;
    const int fd = createTemporary(file, temp);
    if (fd < 0) {
        error = "cannot write " + file.string() + " (" + reason() + ")" + kept;
        return false;
    }
    // A full disk shows in write(), or only in fsync() or close() on some file systems.
    std::string why;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) why = reason();
    if (::close(fd) != 0 && why.empty()) why = reason();
    if (why.empty() && ::rename(temp.c_str(), file.c_str()) != 0) why = reason();
    if (!why.empty()) {
        ::unlink(temp.c_str());
        error = "cannot write " + file.string() + " (" + why + ")" + kept;
        return false;
    }
    syncFolder(file);
    return true;
}

}  // namespace zf
