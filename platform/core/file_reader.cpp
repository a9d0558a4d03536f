#include "platform/core/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zf {

namespace {

// What stands at a path that is not a regular file, in words.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe (FIFO)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

[[noreturn]] void refuseKind(const std::filesystem::path& file, mode_t mode) {
    // Said as before for a folder, which is what a mistyped path most often names.
    if (S_ISDIR(mode)) throw FileReadError(file, "is a directory, not a file");
    throw FileReadError(file, "is " + kindOf(mode) + ", not a regular file; it is not read");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string sizeText(std::size_t bytes) {
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

}  // namespace

FileReadError::FileReadError(const std::filesystem::path& file, std::string problem)
    : std::runtime_error(file.string() + ": " + problem), problem_(std::move(problem)) {}

std::string readFileLimited(const std::filesystem::path& file, std::size_t maxBytes) {
    // A pipe or a device in a file's place would make open() or read() wait for a writer that never
    // comes: what is not a regular file is refused before it is opened.
    struct stat before{};
    if (::stat(file.c_str(), &before) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) throw FileReadError(file, "cannot open (no such file)");
        throw FileReadError(file, std::string("cannot open (") + std::strerror(errno) + ")");
    }
    if (!S_ISREG(before.st_mode)) refuseKind(file, before.st_mode);

    // O_NONBLOCK: should a pipe take the file's place between the look and the open, opening it does
    // not wait; the second look below then refuses it.
    Descriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0) throw FileReadError(file, std::string("cannot open (") + std::strerror(errno) + ")");
    struct stat opened{};
    if (::fstat(in.get(), &opened) != 0) throw FileReadError(file, std::string("cannot read (") + std::strerror(errno) + ")");
    if (!S_ISREG(opened.st_mode)) refuseKind(file, opened.st_mode);

    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileReadError(file, std::string("cannot read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            throw FileReadError(file, "larger than " + sizeText(maxBytes) + ", the most this game reads from one file");
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace zf
