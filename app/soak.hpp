// The soak run: random input (taps, drags, two-finger pinches, keys, level
// files through the L key) for many frames, with the game's invariants
// checked after every frame. It knows the overlays, ghosts and the player
// only by their type names, so it exercises whatever menus and dialogs the
// game has; a type that is not registered counts zero.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/backends/headless/script.hpp"
#include "engine/runtime/types.hpp"

namespace engine {
class World;
class HeadlessRunner;
}

namespace app {

// Makes each frame's random input. The same seed gives the same input.
class SoakInput {
public:
    explicit SoakInput(std::uint64_t seed) : state_(seed * 2 + 1) {}
    // The commands for `frame`, given the GUI size in force now and the
    // GUI boxes of what can be pressed there (buttons, touch keys): most
    // taps land on one of them, so menus, dialogs and the pause menu get
    // opened and answered, not only seen.
    std::vector<engine::ScriptCommand> next(int frame, double gui_width, double gui_height,
                                            const std::vector<engine::Rect>& targets = {});

private:
    std::uint64_t bits();
    int below(int n) { return static_cast<int>(bits() % static_cast<std::uint64_t>(n)); }
    void start_action(int frame, double gw, double gh, const std::vector<engine::Rect>& targets,
                      std::vector<engine::ScriptCommand>& out);

    std::uint64_t state_;
    // The action under way: frames it still runs, and what each frame does.
    enum class Action { idle, hold_key, tap, drag, pinch } action_ = Action::idle;
    int left_ = 0, steps_ = 0, key_ = 0;
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, x3_ = 0, y3_ = 0;
};

// Checks the invariants after a frame; keeps what it needs of the frame
// before (frozen instances, the progress map).
class SoakChecker {
public:
    // "" when every invariant holds, else what broke.
    std::string check(const engine::World& world);

private:
    std::string frozen_unchanged(const engine::World& world);
    std::string progress_only_improves(const engine::World& world);
    std::string placement(const engine::World& world);

    std::vector<std::pair<std::uint64_t, std::string>> frozen_;  // instance id, its state
    std::vector<std::pair<std::string, double>> progress_;
    std::uint64_t root_ = 0;
};

// What can be pressed on the GUI layer now: every touch key, and every
// active button where it is drawn.
std::vector<engine::Rect> press_targets(const engine::World& world);

// Where a soak run spent its frames: one entry per place ("menu main",
// "level place", "dialog", "pause menu", ...), counting frames.
using SoakTally = std::map<std::string, int>;
void tally_frame(const engine::World& world, SoakTally& tally);
std::string format_tally(const SoakTally& tally);

// Runs `frames` frames of random input through the runner. Returns "" or
// "frame N: what broke"; `script` receives the input as script lines, so a
// failing run can be replayed with --script.
std::string run_soak(engine::World& world, engine::HeadlessRunner& runner, int frames, std::uint64_t seed,
                     const std::function<void()>& before_frame, std::vector<std::string>& script,
                     SoakTally* tally = nullptr);

}  // namespace app
