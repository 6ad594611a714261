// The draw list keeps the characters of its text commands itself, so a
// command stays small and plainly copied; a copied list (what the headless
// renderer keeps of the last frame) must own its texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/draw_list.hpp"

namespace engine {
namespace {

TEST(DrawList, TextsOutliveTheListTheyWereCopiedFrom) {
    DrawList live;
    live.text(0, 1, 2, "first#line");
    live.rect(0, 0, 4, 4, kRed);
    // Enough texts that the list's store grows past its first block.
    for (int i = 0; i < 600; ++i) live.text(0, i, 0, "t" + std::to_string(i));
    DrawList kept = live;
    DrawList assigned;
    assigned.text(0, 0, 0, "stale");
    assigned = live;

    // The next frame reuses the live list's storage.
    live.clear();
    for (int i = 0; i < 700; ++i) live.text(0, 0, 0, "next frame " + std::to_string(i));
    EXPECT_EQ(live.commands()[650].text(), "next frame 650");

    for (const DrawList* l : {&kept, &assigned}) {
        ASSERT_EQ(l->commands().size(), 602u);
        EXPECT_EQ(l->commands()[0].text(), "first#line");
        EXPECT_EQ(l->commands()[1].text(), "");
        EXPECT_EQ(l->commands()[601].text(), "t599");
    }
}

}  // namespace
}  // namespace engine
