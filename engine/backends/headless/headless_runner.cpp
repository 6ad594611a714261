/*
 * Plays a script against a world, one frame at a time. run_frame drops commands whose frame has
 * passed, feeds the current frame's input and answers, steps the world, calls the presenter and
 * then writes the dumps and screenshots due. next_ is the cursor into the script that these steps
 * share, and it works only while the commands from there on are in frame order.
 */
#include "engine/backends/headless/headless_runner.hpp"

#include <algorithm>

#include "engine/desktop/scripted_desktop.hpp"
#include "engine/runtime/world.hpp"

namespace engine {

// The script is taken as it comes and not sorted, so it must already be in frame order. The world
// is held by reference and has to outlive the runner; the desktop may be null.
HeadlessRunner::HeadlessRunner(World& world, Script script, ScriptedDesktop* desktop, DumpSources sources)
    : world_(world), script_(std::move(script)), desktop_(desktop), sources_(std::move(sources)) {}

int HeadlessRunner::script_length() const {
    // The last command has the highest frame, and frames count from 0: a last command at frame 9
    // needs 10 frames.
    return script_.commands.empty() ? 0 : script_.commands.back().frame + 1;
}

void HeadlessRunner::add_commands(const std::vector<ScriptCommand>& cmds) {
    script_.commands.insert(script_.commands.end(), cmds.begin(), cmds.end());
    // Sorting starts at next_ so that commands already carried out stay behind the cursor. The
    // sort is stable because order within a frame matters: a press and release added for the same
    // frame must not swap.
    std::stable_sort(script_.commands.begin() + static_cast<std::ptrdiff_t>(next_), script_.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
}

void HeadlessRunner::feed(int frame) {
    Input& in = world_.input();
    using K = ScriptCommand::Kind;
    // Walks with its own index and leaves next_ alone, since run_frame goes over the same commands
    // again after the step to find dumps and screenshots.
    for (std::size_t i = next_; i < script_.commands.size() && script_.commands[i].frame == frame; ++i) {
        const ScriptCommand& c = script_.commands[i];
        double rx = c.x, ry = c.y;
        // GUI positions become raw window pixels through this frame's
        // transforms, exactly as a real pointer's would.
        bool gui = c.kind == K::pointer_down || c.kind == K::pointer_move || c.kind == K::pointer_up ||
                   c.kind == K::mouse2_down || c.kind == K::mouse2_up;
        // The raw pointer kinds skip this and keep the script's numbers as window pixels.
        if (gui) in.gui_to_raw(c.x, c.y, rx, ry);
        switch (c.kind) {
            case K::key_down: in.push({InputEvent::Kind::key_down, c.code, 0, 0, 0}); break;
            case K::key_up: in.push({InputEvent::Kind::key_up, c.code, 0, 0, 0}); break;
            case K::pointer_down:
            case K::raw_pointer_down: in.push({InputEvent::Kind::pointer_down, 0, c.code, rx, ry}); break;
            case K::pointer_move:
            case K::raw_pointer_move: in.push({InputEvent::Kind::pointer_move, 0, c.code, rx, ry}); break;
            case K::pointer_up:
            case K::raw_pointer_up: in.push({InputEvent::Kind::pointer_up, 0, c.code, rx, ry}); break;
            case K::mouse2_down: in.push({InputEvent::Kind::secondary_down, 0, 0, rx, ry}); break;
            case K::mouse2_up: in.push({InputEvent::Kind::secondary_up, 0, 0, rx, ry}); break;
            case K::wheel: in.push({InputEvent::Kind::wheel, 0, 0, 0, 0, c.code}); break;
            case K::answer_file:
                // Answers are queued before the world steps, so a prompt opened during this frame
                // can already find them. Without a scripted desktop they are dropped.
                if (desktop_) desktop_->queue_file(c.text);
                break;
            case K::answer_cancel:
                if (desktop_) desktop_->queue_cancel();
                break;
            case K::answer_number:
                if (desktop_) desktop_->queue_number(c.number);
                break;
            case K::dump:
            case K::screenshot: break;
        }
    }
}

bool HeadlessRunner::run_frame(std::string& error) {
    // Read before the step, which moves the counter on; the loop after the step still has to match
    // this frame's commands.
    int frame = world_.frame();
    while (next_ < script_.commands.size() && script_.commands[next_].frame < frame) ++next_;
    feed(frame);
    if (desktop_) desktop_->set_frame(frame);
    world_.step();
    if (present_) present_();
    for (; next_ < script_.commands.size() && script_.commands[next_].frame == frame; ++next_) {
        const ScriptCommand& c = script_.commands[next_];
        // On failure next_ still points at this command. If the caller carries on, the next
        // run_frame skips it and the rest of this frame's commands as past.
        if (c.kind == ScriptCommand::Kind::dump && !write(c.text, error)) return false;
        if (c.kind == ScriptCommand::Kind::screenshot && !world_.screenshot(c.text)) {
            error = "cannot write screenshot " + c.text;
            return false;
        }
    }
    return true;
}

bool HeadlessRunner::run(int frames, std::string& error) {
    // A world that has already ended runs no frame and still counts as success.
    for (int i = 0; i < frames && !world_.ended(); ++i)
        if (!run_frame(error)) return false;
    return true;
}

nlohmann::json HeadlessRunner::dump() const { return make_dump(world_, sources_, with_draw_); }

bool HeadlessRunner::write(const std::string& path, std::string& error) const {
    return write_dump(path, dump(), error);
}

}  // namespace engine
