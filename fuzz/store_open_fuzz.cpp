// Opening a preferences store file made of any bytes, then reading and saving it. The store never
// throws: it reads what it can, moves a file it cannot read aside and starts empty.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/core/utf8.h"
#include "platform/prefs/preferences_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("zf-fuzz-store-" + std::to_string(getpid()));
        fs::create_directories(d);
        // Errors about broken files are the expected answer; thousands a second would drown the output.
        zf::log::addListener([](zf::log::Level, std::string_view) {});
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = folder() / "progress.db";
    for (const auto& item : fs::directory_iterator(folder())) fs::remove_all(item.path());
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    zf::PreferencesStore store(file);
    for (const zf::PrefEntry& e : store.entries()) {
        // Whatever was read is printable: valid UTF-8 keys and strings.
        if (!zf::isValidUtf8(e.key)) __builtin_trap();
        if (const auto* s = std::get_if<std::string>(&e.value); s && !zf::isValidUtf8(*s)) __builtin_trap();
    }
    store.setInt("creeper", 1);
    store.raiseInt("bestScore", 5);
    store.save();
    return 0;
}
