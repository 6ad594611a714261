// Searching a level's input timelines with the game's own simulation.
// Play is cut into segments of a few frames; in each the player waits,
// walks left or right, or jumps standing or walking. The search goes depth
// first, each branch a forked copy of the whole game (so a branch starts
// exactly where its parent stood, with no replay), and prunes a state seen
// before: the player's position, facing and vertical speed, the switches,
// walls and crumbling floors, and the clock modulo the hazards' common
// period when the level has clocked hazards. Without a horizon the search
// tries every state reachable at a segment's start once, so "every state
// tried" then holds for attempts of any length. Several processes can
// search side by side: they share the table of states seen and the stack of
// nodes left to search, so each state is still tried by one of them once.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/sim.hpp"

namespace levelsim {

struct SearchOptions {
    int segment = 6;         // frames per decision
    int max_frames = 1800;   // how far into an attempt the search looks (30 s); 0: no limit
    long budget = 200000;    // segments tried at most
    int window = 8;          // segments a process searches below its start before handing on
    int jobs = 1;            // processes searching side by side
    int progress = 0;        // seconds between progress lines on stderr; 0: none
};

struct SearchResult {
    bool won = false;
    bool exhausted = false;  // every reachable state was tried within the budget
    long nodes = 0;
    long states = 0;     // distinct states met
    int max_depth = 0;   // longest line of segments followed
    std::vector<unsigned> keys;  // per frame, up to the winning frame
};

// Searches from frame 0 of play; `sim` has its blocks placed and the play
// button pressed, and is not stepped by the search itself (only its forks).
SearchResult search(Sim& sim, const SearchOptions& options);

}  // namespace levelsim
