#include "platform/render/key_binding_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace zf {
namespace {

// What a key does under a table: the buttons it holds and the axis sides it pushes.
std::vector<std::string> doesOf(const KeyBindingTable& t, SDL_Keycode key) {
    std::vector<std::string> out;
    for (const KeyBinding& b : t.bindings()) {
        if (b.key != key) continue;
        if (!b.button.empty()) out.emplace_back(b.button);
        if (!b.axis.empty()) out.push_back(std::string(b.axis) + (b.axisValue > 0 ? "+" : "-"));
    }
    return out;
}

using Does = std::vector<std::string>;

TEST(KeyBindingTableTest, ABoundKeyIsTakenFromTheControlThatHadIt) {
    struct Case {
        const char* control;
        const char* key;
        SDL_Keycode code;
        SDL_Keycode formerKey;     // the control's first key before
        Does formerKeyDoes;        // what that key does after
        SDL_Keycode alsoChecked;   // another key whose part is checked after
        Does alsoDoes;
    };
    const Case cases[] = {
        // A free key: Space no longer jumps.
        {"Jump", "F", SDLK_f, SDLK_SPACE, {}, SDLK_f, {"Jump"}},
        // A key another control had: W stops moving forward; the up arrow still does.
        {"Jump", "W", SDLK_w, SDLK_SPACE, {}, SDLK_UP, {"Vertical+"}},
        // An axis side: only the forward side of Vertical moves.
        {"Vertical+", "I", SDLK_i, SDLK_w, {}, SDLK_s, {"Vertical-"}},
        // Left Shift both ran and aimed with the right button's name: given to Jump, it does only that.
        {"Jump", "LeftShift", SDLK_LSHIFT, SDLK_SPACE, {}, SDLK_LSHIFT, {"Jump"}},
        // A control the usual table binds to no key.
        {"Fire1", "K", SDLK_k, SDLK_UNKNOWN, {}, SDLK_k, {"Fire1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " = " + c.key);
        KeyBindingTable t;
        ASSERT_TRUE(t.rebind(c.control, c.key));
        EXPECT_EQ(doesOf(t, c.code).front(), std::string(c.control)) << "the key does the control";
        EXPECT_EQ(doesOf(t, c.code).size(), 1u) << "and nothing else";
        if (c.formerKey != SDLK_UNKNOWN) {
            EXPECT_EQ(doesOf(t, c.formerKey), c.formerKeyDoes);
        }
        EXPECT_EQ(doesOf(t, c.alsoChecked), c.alsoDoes);
    }
}

TEST(KeyBindingTableTest, UnknownControlsAndKeysChangeNothing) {
    KeyBindingTable t;
    const auto before = std::vector<KeyBinding>(t.bindings().begin(), t.bindings().end());
    EXPECT_FALSE(t.rebind("Jump", "NoSuchKey"));
    EXPECT_FALSE(t.rebind("Fly", "F"));
    EXPECT_FALSE(t.rebind("Sideways+", "F"));
    EXPECT_FALSE(t.rebind("Jump", ""));
    ASSERT_EQ(t.bindings().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(t.bindings()[i].key, before[i].key);
    EXPECT_EQ(keyFromName("Space"), SDLK_SPACE);
    EXPECT_EQ(keyFromName("Q"), SDLK_q);
    EXPECT_EQ(keyFromName("7"), SDLK_7);
}

}  // namespace
}  // namespace zf
