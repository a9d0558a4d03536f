// The build-index table on any bytes: a SceneLoadError or a table, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/scenes/build_table.h"
#include "platform/scenes/scene_load_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        zf::BuildTable table =
            zf::BuildTable::fromFile(zf::SceneFile::parse("build.json", std::string_view(reinterpret_cast<const char*>(data), size)));
        for (int i = 0; i < table.count(); ++i)
            if (table.indexOf(table.name(i)) != i) __builtin_trap();  // names are unique
    } catch (const zf::SceneLoadError&) {
    }
    return 0;
}
