// How much room a solution's timing leaves a person: each key change of the
// timeline is moved earlier and later, one frame at a time with every other
// change where it was, until the level is no longer won. A jump counts
// where it is pressed (the height does not depend on how long it is held),
// and its release moves with it.
#pragma once

#include <iosfwd>
#include <vector>

#include "tools/levels/sim.hpp"
#include "tools/levels/solution.hpp"

namespace levelsim {

// One key change and the keys lines that move with it: lines [first, end)
// of the solution's keys.
struct KeyEvent {
    int first = 0, end = 0;
};

// The key changes a person makes: a change of the direction held or a
// jump pressed. A line that only lets go of the jump belongs to the press
// before it.
std::vector<KeyEvent> key_events(const Solution& s);

// The keys of frame f with `event` moved by `shift` frames.
unsigned shifted_keys_at(const Solution& s, const KeyEvent& event, int shift, int f);

// How far an event's move may go before it meets its neighbours: its first
// line stays after the line before it, its last line before the next event.
void shift_bounds(const Solution& s, const KeyEvent& event, int& earliest, int& latest);

struct EventSlack {
    KeyEvent event;
    int frame = 0;
    unsigned keys = 0;
    int earlier = 0, later = 0;        // frames it may move and still win
    bool earlier_open = false;         // stopped by a neighbour or the reach, not by a loss
    bool later_open = false;
    bool after_door = false;           // the door is reached before it can matter
    int window() const { return earlier + later + 1; }
};

struct SlackReport {
    int door_frame = -1;  // -1: the solution as written does not win
    bool clocked = false;  // the level has clockwork (darts, saws, lasers, pistons)
    std::vector<EventSlack> events;
    // The event with the smallest window, or -1 when there is none; the
    // keys held from frame 0 count only in a level with clockwork.
    int tightest() const;
};

// Measures the slack of `s` on `sim`, which has the solution's blocks
// placed and the play button pressed (frame 0 of the timeline). Each try is
// a fork of the game process from the last frame all tries of an event
// share; `reach` caps how far a move is tried each way.
SlackReport measure_slack(Sim& sim, const Solution& s, int reach);

void print_slack(std::ostream& out, const Solution& s, const SlackReport& r);

}  // namespace levelsim
