#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/field_types.h"

namespace zf {

// How a button of a custom style looks: a picture for each state. A state without a picture
// falls back to the normal one.
struct GuiStyle {
    TextureRef normal;
    TextureRef hover;
    TextureRef pressed;
};

// A GUI skin: numbered custom styles, as the immediate-mode buttons name them.
struct GuiSkin {
    std::string name;
    std::map<int, GuiStyle> customStyles;

    // The style of that number, or null.
    const GuiStyle* customStyle(int number) const;

    // Reads a skin file: {"customStyles": {"7": {"normal": "pic", "hover": "pic", "pressed": "pic"}}}.
    // The skin is named after the file's stem. Throws std::runtime_error naming the file, the
    // JSON path and what was wrong.
    static GuiSkin readFile(const std::filesystem::path& file);
};

}  // namespace zf
