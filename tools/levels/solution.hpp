// A level's solution: the blocks to place (code and cell, in the order a
// player drags them) and the keys held, frame by frame from the release of
// the play button (frame 0).
//
//   level a05.alv
//   place 001 12 16
//   place 011 13 16
//   keys
//   0 R
//   40 RJ
//   42 R
//   300 -
//   deaths 0
//
// A keys line holds from its frame until the next one: L left, R right,
// J jump, '-' nothing. Jump counts when it goes down, so a jump is a J
// frame after a frame without it. `deaths` is how many times the player may
// die on the way (0 unless stated).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/levels/sim.hpp"

namespace levelsim {

struct Solution {
    std::string level;
    std::vector<Placement> placements;
    std::vector<std::pair<int, unsigned>> keys;  // frame, key bits; frames ascending
    int deaths = 0;

    // Keys held at frame f.
    unsigned keys_at(int f) const;
    // The frame of the last keys line.
    int last_frame() const { return keys.empty() ? 0 : keys.back().first; }
};

struct Replay {
    int door_frame = -1;  // -1: the door was not reached
    int deaths = 0;
};

// Plays a solution's keys in `sim` (its blocks placed, its play button
// pressed) to the door and on through the fade to the level-complete
// screen, as the game plays it: the player keeps moving while the fade
// runs and can still die then, and the game counts that death too.
Replay replay(Sim& sim, const Solution& s);

std::optional<Solution> parse_solution(const std::string& text, std::string& error);
std::string format_solution(const Solution& s);
// The keys of consecutive frames as keys lines (one per change).
std::vector<std::pair<int, unsigned>> compress_keys(const std::vector<unsigned>& per_frame);
std::string keys_text(unsigned keys);

}  // namespace levelsim
