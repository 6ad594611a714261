// The asset manifest reader: what it accepts, and what a damaged manifest
// gets (a message, never a huge allocation or an out-of-range conversion).
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/sprites.hpp"

namespace {

// A manifest with one sprite; `sprite` holds the fields after "name".
std::string manifest(const std::string& sprite, const std::string& top = "") {
    return "{" + top + R"("sprites": {"s": )" + sprite + "}}";
}

const std::string kGood =
    R"({"width": 3, "height": 2, "origin": [1, 1], "bbox": [0, 0, 2, 1], "mask": "precise",
        "frames": [{"rect": [0, 0, 3, 2], "bits": "a4"}]})";

TEST(Manifest, ReadsSpritesAndMasks) {
    engine::SpriteCatalogue c;
    std::string error;
    ASSERT_TRUE(c.parse_manifest(manifest(kGood, R"("atlas_width": 64, "atlas_height": 32,)"), "dir", error)) << error;
    const engine::Sprite* s = c.get(c.find("s"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 3);
    // Row 0 "a" = 1010: pixels 0 and 2; row 1 "4" = 0100: pixel 1.
    EXPECT_TRUE(s->solid(0, 0, 0));
    EXPECT_FALSE(s->solid(0, 1, 0));
    EXPECT_TRUE(s->solid(0, 1, 1));
}

TEST(Manifest, RefusesNumbersOutOfRangeWithAMessage) {
    const struct {
        std::string text;
        const char* expect;
    } cases[] = {
        {manifest(R"({"width": 1e10, "height": 2, "origin": [0, 0], "bbox": [0, 0, 1, 1], "frames": []})"),
         "sprite s width must be a whole number from 1 to 4096"},
        // 60000 x 60000 would ask for 3.6 GB of mask.
        {manifest(R"({"width": 60000, "height": 60000, "origin": [0, 0], "bbox": [0, 0, 1, 1], "mask": "precise",
                      "frames": [{"rect": [0, 0, 1, 1]}]})"),
         "sprite s width"},
        {manifest(R"({"width": 2, "height": -3, "origin": [0, 0], "bbox": [0, 0, 1, 1], "frames": []})"),
         "sprite s height"},
        {manifest(R"({"width": 2, "height": 2, "origin": [0, 0], "bbox": [0, 0, 4294967296, 1], "frames": []})"),
         "sprite s bbox"},
        {manifest(R"({"width": 2, "height": 2, "origin": [0, 0], "bbox": [0, 0, 1, 1], "tpp": 2.5, "frames": []})"),
         "sprite s tpp"},
        {manifest(R"({"width": 2, "height": 2, "origin": [0, 0], "bbox": [0, 0, 1, 1],
                      "frames": [{"rect": [0, 0, 1e300, 1]}]})"),
         "sprite s rect"},
        {manifest(kGood, R"("atlas_width": -1,)"), "atlas_width"},
    };
    for (const auto& c : cases) {
        engine::SpriteCatalogue cat;
        std::string error;
        EXPECT_FALSE(cat.parse_manifest(c.text, "dir", error)) << c.text;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_NE(error.find("dir/manifest.json"), std::string::npos) << error;
    }
}

TEST(Manifest, MaskBitsShorterThanTheSpriteGiveAnEmptyMask) {
    // The largest sprite allowed, with no bits: nothing is allocated for it
    // and it collides nowhere, as an all-clear mask would.
    engine::SpriteCatalogue c;
    std::string error;
    ASSERT_TRUE(c.parse_manifest(manifest(R"({"width": 4096, "height": 4096, "origin": [0, 0],
        "bbox": [0, 0, 4095, 4095], "mask": "precise", "frames": [{"rect": [0, 0, 1, 1], "bits": "ff"}]})"),
                                 "dir", error))
        << error;
    const engine::Sprite* s = c.get(c.find("s"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->frames[0].mask.empty());
    EXPECT_FALSE(s->solid(0, 0, 0));
}

}  // namespace
