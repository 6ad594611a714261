// The sound catalogue reader: ids are checked as the file gives them.
#include <gtest/gtest.h>

#include "engine/audio/catalogue.hpp"

namespace {

// 4294967296 is 2^32 and would become 0 if cut to 32 bits, taking the place of a real sound; 2^64
// - 1 would become -1. The range check must therefore see the full value.
TEST(SoundCatalogue, SkipsIdsOutOfRangeBeforeNarrowingThem) {
    std::vector<std::string> warnings;
    std::string error;
    const auto sounds = engine::parse_sound_catalogue(
        R"({"sounds": [{"id": 4294967296, "name": "wrapped", "file": "a.wav"},
                       {"id": -1, "name": "negative", "file": "b.wav"},
                       {"id": 18446744073709551615, "name": "huge", "file": "c.wav"},
                       {"id": 2, "name": "snd_jump", "file": "jump.wav", "loop": true}]})",
        error, [&](std::string w) { warnings.push_back(std::move(w)); });
    ASSERT_TRUE(sounds) << error;
    // The list is indexed by id, so the one good entry, id 2, makes three places.
    ASSERT_EQ(sounds->size(), 3u);
    EXPECT_LT((*sounds)[0].id, 0);  // nothing landed on id 0
    EXPECT_EQ((*sounds)[2].name, "snd_jump");
    EXPECT_TRUE((*sounds)[2].loop);
    EXPECT_EQ(warnings.size(), 3u);
}

}  // namespace
