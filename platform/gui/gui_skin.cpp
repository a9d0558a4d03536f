/*
 * Turns a JSON skin file into a map from style number to pictures, which customStyle then
 * searches. The reader is strict: an unknown key, a wrong type or a bad number ends the read with
 * an exception, so a caller gets a whole skin or none.
 */
#include "platform/gui/gui_skin.h"

#include "platform/core/json_file.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zf {

// The pointer leads into the map, so it lasts only as long as the skin and that entry do.
const GuiStyle* GuiSkin::customStyle(int number) const {
    auto it = customStyles.find(number);
    return it == customStyles.end() ? nullptr : &it->second;
}

GuiSkin GuiSkin::readFile(const std::filesystem::path& file) {
    const std::string where = file.filename().string();
    // Always throws, so the code after a failed check can rely on what was checked.
    auto fail = [&](const std::string& pointer, const std::string& what) {
        throw std::runtime_error(where + ": " + pointer + ": " + what);
    };
    const nlohmann::json doc = zf::readJsonFile(file);
    GuiSkin skin;
    skin.name = file.stem().string();
    if (!doc.is_object()) fail("", "expected an object");
    for (const auto& [key, value] : doc.items())
        if (key != "customStyles") fail("/" + key, "unknown key");
    // A skin without styles is valid. The test must come first, since indexing a const document
    // needs the key to exist.
    if (!doc.contains("customStyles")) return skin;
    const auto& styles = doc["customStyles"];
    if (!styles.is_object()) fail("/customStyles", "expected an object of numbered styles");
    for (const auto& [key, value] : styles.items()) {
        const std::string at = "/customStyles/" + key;
        int number = -1;
        // The whole key must be a number: "7a" parses as 7 but stops at the a, and "-1" parses but
        // is negative, so both are refused.
        auto r = std::from_chars(key.data(), key.data() + key.size(), number);
        if (r.ec != std::errc() || r.ptr != key.data() + key.size() || number < 0)
            fail(at, "expected a style number, got \"" + key + "\"");
        if (!value.is_object()) fail(at, "expected an object");
        GuiStyle style;
        for (const auto& [state, picture] : value.items()) {
            if (!picture.is_string()) fail(at + "/" + state, "expected a picture name");
            const std::string name = picture.get<std::string>();
            if (state == "normal") style.normal.name = name;
            else if (state == "hover") style.hover.name = name;
            else if (state == "pressed") style.pressed.name = name;
            else fail(at + "/" + state, "unknown state (normal, hover or pressed)");
        }
        skin.customStyles[number] = style;
    }
    return skin;
}

}  // namespace zf
