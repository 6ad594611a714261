// Runs a world frame by frame without a window: feeds the input script,
// hands canned answers to the scripted desktop services and writes dumps.
#pragma once

#include <functional>
#include <string>

#include "engine/backends/headless/dump.hpp"
#include "engine/backends/headless/script.hpp"

namespace engine {

class World;
class ScriptedDesktop;

class HeadlessRunner {
public:
    HeadlessRunner(World& world, Script script, ScriptedDesktop* desktop, DumpSources sources);

    void set_draw_in_dumps(bool on) { with_draw_ = on; }
    // Called after every frame, before that frame's dumps and screenshots
    // (hands the frame to the off-screen renderer).
    void set_presenter(std::function<void()> fn) { present_ = std::move(fn); }
    // Runs until `frames` frames have run or the world ends by itself.
    // False (with `error`) when a dump could not be written.
    bool run(int frames, std::string& error);
    // Runs exactly one frame, feeding that frame's script events first.
    bool run_frame(std::string& error);
    bool write(const std::string& path, std::string& error) const;
    nlohmann::json dump() const;

    // More commands, for this frame or later ones (generated input: the
    // soak run decides each frame's input as it goes).
    void add_commands(const std::vector<ScriptCommand>& cmds);

    // The frame after the last scripted event (how long a run without an
    // explicit frame count lasts).
    int script_length() const;

private:
    void feed(int frame);

    World& world_;
    Script script_;
    std::size_t next_ = 0;
    ScriptedDesktop* desktop_;
    DumpSources sources_;
    bool with_draw_ = false;
    std::function<void()> present_;
};

}  // namespace engine
