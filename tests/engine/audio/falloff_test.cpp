#include "engine/audio/audio.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FalloffCase {
    double distance, reference, maximum, factor, gain;
};

TEST(Falloff, LinearClampedTable) {
    const FalloffCase cases[] = {
        // lava and acid: 8, 128, 1.5 -> full up to 8, silent from 88 on
        {0, 8, 128, 1.5, 1.0},
        {8, 8, 128, 1.5, 1.0},
        {48, 8, 128, 1.5, 0.5},
        {87, 8, 128, 1.5, 1 - 1.5 * 79 / 120},
        {88, 8, 128, 1.5, 0.0},
        {128, 8, 128, 1.5, 0.0},
        {500, 8, 128, 1.5, 0.0},
        // door: 64, 128, 1 -> full up to 64, half at 96, silent at 128 and beyond
        {10, 64, 128, 1, 1.0},
        {64, 64, 128, 1, 1.0},
        {96, 64, 128, 1, 0.5},
        {128, 64, 128, 1, 0.0},
        {1000, 64, 128, 1, 0.0},
        // a factor below 1 never reaches silence: the distance stops at the maximum
        {1000, 0, 100, 0.5, 0.5},
        // no range to fall off over
        {50, 64, 64, 1, 1.0},
    };
    for (const FalloffCase& c : cases) {
        EXPECT_NEAR(Audio::linear_clamped_gain(c.distance, c.reference, c.maximum, c.factor), c.gain, 1e-12)
            << "d=" << c.distance << " ref=" << c.reference << " max=" << c.maximum << " factor=" << c.factor;
    }
}

TEST(Falloff, InverseClampedMatchesTheDefaultModel) {
    EXPECT_DOUBLE_EQ(inverse_clamped_gain(0, 10, 100, 1), 1.0);
    EXPECT_DOUBLE_EQ(inverse_clamped_gain(20, 10, 100, 1), 0.5);
    EXPECT_DOUBLE_EQ(inverse_clamped_gain(1000, 10, 100, 1), 0.1);  // held at the maximum distance
    EXPECT_DOUBLE_EQ(falloff_gain(FalloffModel::linear_clamped, 96, {64, 128, 1}), 0.5);
}

}  // namespace
}  // namespace engine
