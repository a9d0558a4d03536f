#include "platform/core/file_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace zf {

FileReadError::FileReadError(const std::filesystem::path& file, std::string problem)
    : std::runtime_error(file.string() + ": " + problem), problem_(std::move(problem)) {}

std::string readFileLimited(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) throw FileReadError(file, "cannot open (no such file)");
    // Opening a folder succeeds on Linux and the first read fails with a vague error: say what it is.
    if (status.type() == std::filesystem::file_type::directory)
        throw FileReadError(file, "is a directory, not a file");

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
    if (!in) throw FileReadError(file, std::string("cannot open (") + std::strerror(errno) + ")");

    std::string bytes;
    char chunk[64 * 1024];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, in.get());
        if (n > 0) {
            if (bytes.size() + n > maxBytes)
                throw FileReadError(file, "larger than " +
                                              (maxBytes >= (1u << 20) ? std::to_string(maxBytes >> 20) + " MB"
                                                                      : std::to_string(maxBytes) + " bytes") +
                                              ", the most this game reads from one file");
            bytes.append(chunk, n);
        }
        if (n < sizeof chunk) {
            if (std::ferror(in.get())) throw FileReadError(file, std::string("cannot read (") + std::strerror(errno) + ")");
            break;
        }
    }
    return bytes;
}

}  // namespace zf
