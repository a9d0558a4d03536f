#include "platform/render/prepared_textures.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/render/texture_recipes.h"

namespace zf {
namespace {

// Pixels made on a worker, taken while it may still be making them, or made afresh after the
// first taker: in every case exactly the recipe's own pixels.
TEST(PreparedTextures, GiveTheRecipesOwnPixelsWhoeverMadeThem) {
    const auto names = TextureRecipes::names();
    ASSERT_FALSE(names.empty());
    std::thread worker([&] {
        for (std::string_view name : names) PreparedTextures::prepare(name);
    });
    // Taken from the end while the worker works from the front, so some takes meet a making
    // under way and some find nothing made yet.
    std::vector<std::optional<TextureImage>> taken(names.size());
    for (std::size_t i = names.size(); i-- > 0;) taken[i] = PreparedTextures::take(names[i]);
    worker.join();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(std::string(names[i]));
        const std::optional<TextureImage> direct = TextureRecipes::make(names[i]);
        ASSERT_TRUE(direct && taken[i]);
        EXPECT_EQ(taken[i]->width, direct->width);
        EXPECT_EQ(taken[i]->height, direct->height);
        EXPECT_TRUE(taken[i]->rgba == direct->rgba);
        // A second renderer's cache gets its own copy of the same pixels.
        const std::optional<TextureImage> again = PreparedTextures::take(names[i]);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->rgba == direct->rgba);
    }
    PreparedTextures::prepare("no_such_recipe");
    EXPECT_FALSE(PreparedTextures::take("no_such_recipe"));
}

}  // namespace
}  // namespace zf
