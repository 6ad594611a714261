// Lava and acid: the hums on their emitters and how far they carry, and the
// bubble clock.
#include <gtest/gtest.h>

#include "game/actors/hazards/lava_acid.hpp"
#include "game/hazards/hazard_fixture.hpp"

using namespace hazard_tests;
using game::type::oblock;

namespace {

engine::VoiceId voice_of(const engine::Audio& audio, int sound) {
    for (const engine::VoiceInfo& v : audio.voices())
        if (v.sound == sound) return v.id;
    return engine::kNoVoice;
}

}  // namespace

// Reference 8, maximum 128, factor 1.5: full up to 8 pixels, silent from 88.
TEST(LavaAcid, HumStartsWithPlayStopsWhenIdleAndIsSilentFrom88Pixels) {
    for (auto [cellc, code, loop] : {std::tuple{'L', 8, game::snd::fire_loop}, std::tuple{'A', 9, game::snd::acid_loop}}) {
        SCOPED_TRACE(code);
        HazardGame g({std::string("...") + cellc});
        g.step();
        EXPECT_FALSE(g.playing(loop));
        g.play();
        ASSERT_TRUE(g.playing(loop));
        const engine::VoiceId v = voice_of(g.audio, loop);
        for (const auto& i : g.audio.voices())
            if (i.id == v) {
                EXPECT_EQ(i.priority, game::kPriorityHazardLoop);
            }
        const double x = cell(3), y = cell(0);
        for (auto [d, gain] : {std::pair{8.0, 1.0}, std::pair{48.0, 0.5}, std::pair{88.0, 0.0}, std::pair{200.0, 0.0}}) {
            g.audio.set_listener_position(x + d, y, 0);
            EXPECT_NEAR(g.audio.distance_gain(v), gain, 1e-9) << d;
        }
        g.audio.set_listener_position(x + 87, y, 0);
        EXPECT_GT(g.audio.distance_gain(v), 0);
        g.place();
        g.step();
        EXPECT_FALSE(g.playing(loop));
        g.play();
        EXPECT_TRUE(g.playing(loop)) << "starts again with the next play";
    }
}

// The clock runs in place mode too: due, then frames 0..4 for 10 frames
// each, drawn untinted in the cell above, then gone.
TEST(LavaAcid, BubbleRisesThroughFiveFramesInTheCellAbove) {
    HazardGame g({"......", "...L.."});
    auto* lava = g.at<game::oblock008>(oblock(8), 3, 1);
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->bubble_speed, 10);
    ASSERT_TRUE(g.step_until([&] { return lava->bubble_enable == 1; }, 700));
    ASSERT_TRUE(g.step_until([&] { return lava->bubble_enable == 2; }, 11));
    EXPECT_EQ(lava->bubble_index, 0);
    g.step();
    auto bubbles = g.drawn("sslavabubble");
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0].x, cell(3));
    EXPECT_EQ(bubbles[0].y, cell(0));
    EXPECT_EQ(bubbles[0].color, engine::kWhite);
    for (int frame = 1; frame <= 4; ++frame) {
        g.step(10);
        EXPECT_EQ(lava->bubble_index, frame);
        EXPECT_EQ(lava->bubble_enable, 2);
    }
    g.step(10);
    EXPECT_EQ(lava->bubble_enable, 0);
    EXPECT_EQ(lava->bubble_index, 0);
    g.step();
    EXPECT_TRUE(g.drawn("sslavabubble").empty());
    // The pool itself is never tinted either.
    bool untinted = false;
    for (const auto& c : g.drawn("ssblock008")) untinted = untinted || c.color == engine::kWhite;
    EXPECT_TRUE(untinted);
}
