// The stress level: a full 50 x 50 grid of blocks with every costly hazard
// many times over and the player alive in a small pocket in the middle.
// The benchmarks open it (and thinner versions of it) to see what a frame
// costs when the level is as busy as a level file can make it.
#pragma once

#include <string>

namespace bench {

struct StressMix {
    // Cells filled, out of the grid's 2,500; the pocket around the player
    // always stays empty, so 2,495 is the fullest level.
    int blocks = 2495;
    // Hazards among them (the rest are plain blocks, crumbling floors and
    // lava as listed).
    int lasers = 40, darts = 40, saws = 30, pistons = 20, lava = 100, crumbling = 200;
    // When false every block is a plain block: the level that should cost
    // next to nothing while it stands still.
    bool hazards = true;
};

// The level file text (53 lines) of the mix, named `name`. The same mix
// always gives the same level.
std::string stress_level_text(const std::string& name, const StressMix& mix = {});

}  // namespace bench
