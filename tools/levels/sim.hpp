// One level of the game run headless for the level tools: the real world
// with every type and scene registered, opened on a level in place mode,
// with blocks put down as a drag would put them, the play button pressed
// and the keys held frame by frame. Nothing is drawn to a screen and no
// sound device is opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/backends/headless/headless_window.hpp"
#include "engine/desktop/scripted_desktop.hpp"
#include "engine/runtime/world.hpp"

namespace levelsim {

inline constexpr int kKeyLeft = 37, kKeyRight = 39, kKeyJump = 32;
// Key bits of a timeline frame.
inline constexpr unsigned kLeft = 1, kRight = 2, kJump = 4;

struct Placement {
    int code = 1;
    int x = 0, y = 0;  // grid cell
};

// What a frame of play left behind.
struct Outcome {
    bool player = false;  // a live player exists
    bool won = false;     // the player touched the door
    bool dead = false;    // the dead player is shown or the restart runs
    double x = 0, y = 0, rx = 0, vspd = 0;
    int jumpstate = 0;
    int facing = 1;  // the sign of the body's x scale: its mask is one pixel off centre
};

class Sim {
public:
    // Opens `level_id` from `data_dir`, saving progress into `save_dir`.
    Sim(const std::string& assets_dir, const std::string& data_dir, const std::string& save_dir,
        const std::string& level_id);
    ~Sim();
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Puts a player block on an empty cell, counted against its palette
    // entry exactly as a drag from the palette counts it. False when the
    // cell is taken or the palette has no block of that code left.
    bool place(const Placement& p);
    // Presses and releases the play button; the frame of the release is
    // frame 0 of the timeline.
    bool press_play();
    // Runs one frame with these keys held.
    Outcome step(unsigned keys);
    Outcome outcome() const;
    // A hash of what can change during an attempt besides the player and
    // the clock: switches, walls, toggle blocks, crumbling floors and the
    // darts in flight.
    std::uint64_t blocks_signature() const;
    // The frames after which the level's clockwork (dart shooters, saws,
    // lasers, pistons) repeats; 0 when it holds none.
    int clock_period() const;
    bool clocked() const { return clock_period() != 0; }
    int frame() const { return world_.frame(); }
    // The deaths the game has counted since the level opened.
    int deaths() const;
    engine::World& world() { return world_; }

private:
    void push_key(int code, bool down);
    void frame_step();

    engine::Audio audio_;
    engine::ScriptedDesktop desktop_;
    engine::World world_;
    std::unique_ptr<engine::HeadlessWindow> window_;
    unsigned held_ = 0;
    double deaths_at_open_ = 0;
    bool ok_ = false;
    std::string error_;
};

}  // namespace levelsim
