#include "app/soak.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/backends/headless/headless_runner.hpp"
#include "engine/runtime/world.hpp"
#include "game/actors/block_controller.hpp"
#include "game/core/globals.hpp"
#include "game/game.hpp"
#include "game/levels/level_file.hpp"
#include "game/levels/level_set.hpp"
#include "game/levels/progress.hpp"

namespace app {

namespace {

using Cmd = engine::ScriptCommand;
using K = engine::ScriptCommand::Kind;

// The game's keys, with how often each is picked. Movement and jump come
// often so levels get played (left, right and space also move a menu's or
// a dialog's highlight and press it, as do up, down and Enter); back opens
// the pause menu in a level and goes back in the menus; L opens a level
// file, S the level save dialog; in the editor C clears and Tab hides the
// palettes. F11 and F9 are left out: their screenshot tours end the run.
const std::pair<int, int> kKeys[] = {
    {37, 12}, {39, 12}, {32, 12}, {8, 6}, {38, 3}, {40, 3}, {13, 3}, {35, 4},
    {89, 4},  {85, 4},  {76, 3},  {83, 1}, {70, 1}, {78, 1}, {67, 1}, {9, 1},
};

Cmd command(int frame, K kind, int code = 0, double x = 0, double y = 0) {
    Cmd c;
    c.frame = frame;
    c.kind = kind;
    c.code = code;
    c.x = std::round(x);
    c.y = std::round(y);
    return c;
}

// Counts live instances (frozen ones too) of a type named `name` or of
// its descendants; 0 when no such type is registered.
int count_named(const engine::World& world, const std::string& name) {
    const engine::TypeId t = world.types().find(name);
    if (t == engine::kNoType) return 0;
    int n = 0;
    for (const auto& inst : world.instances())
        if (inst->alive() && inst->is_a(t)) ++n;
    return n;
}

std::string fields_of(const engine::Instance& inst) {
    nlohmann::json f = nlohmann::json::object();
    inst.write_fields(f);
    std::string timers;
    for (int n = 0; n < engine::kTimerCount; ++n) timers += std::to_string(inst.timer(n)) + ",";
    return std::to_string(inst.x()) + "," + std::to_string(inst.y()) + "," + std::to_string(inst.image_index) + "," +
           timers + f.dump();
}

// Level states ordered by how good they are: locked, unlocked, bronze,
// silver, gold. Anything else ranks lowest.
int rank(double state) {
    if (state == game::kUnlocked) return 1;
    if (state == game::kBronze) return 2;
    if (state == game::kSilver) return 3;
    if (state == game::kGold) return 4;
    return 0;
}

}  // namespace

std::uint64_t SoakInput::bits() {
    // splitmix64: small, fast, and the same on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void SoakInput::start_action(int frame, double gw, double gh, const std::vector<engine::Rect>& targets,
                             std::vector<Cmd>& out) {
    auto px = [&] { return static_cast<double>(below(std::max(1, static_cast<int>(gw)))); };
    auto py = [&] { return static_cast<double>(below(std::max(1, static_cast<int>(gh)))); };
    const int pick = below(100);
    if (pick < 25) {
        action_ = Action::idle;
        left_ = 1 + below(40);
    } else if (pick < 55) {
        int total = 0;
        for (const auto& k : kKeys) total += k.second;
        int r = below(total);
        for (const auto& k : kKeys) {
            if (r < k.second) {
                key_ = k.first;
                break;
            }
            r -= k.second;
        }
        if (key_ == 76) {
            // The file dialog gets a world level most of the time; now and
            // then a cancel or a file that is not there.
            const int w = below(10);
            Cmd a = command(frame, K::answer_file);
            if (w < 8) {
                a.text = game::world_level_ids(below(4))[static_cast<std::size_t>(below(15))];
            } else if (w == 8) {
                a.kind = K::answer_cancel;
            } else {
                a.text = "no-such-level.alv";
            }
            out.push_back(a);
        }
        action_ = Action::hold_key;
        left_ = 1 + (key_ == 37 || key_ == 39 || key_ == 32 ? below(90) : below(4));
        out.push_back(command(frame, K::key_down, key_));
    } else if (pick < 75) {
        action_ = Action::tap;
        x0_ = px(), y0_ = py();
        // Three taps in four press something that is there to be pressed,
        // somewhere inside its box.
        if (!targets.empty() && below(4) != 0) {
            const engine::Rect& r = targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
            const double fx = below(1001) / 1000.0, fy = below(1001) / 1000.0;
            x0_ = std::clamp(r.left + (r.right - r.left) * fx, 0.0, gw);
            y0_ = std::clamp(r.top + (r.bottom - r.top) * fy, 0.0, gh);
        }
        left_ = 1 + below(8);
        out.push_back(command(frame, K::pointer_down, 0, x0_, y0_));
    } else if (pick < 93) {
        action_ = Action::drag;
        x0_ = px(), y0_ = py(), x1_ = px(), y1_ = py();
        steps_ = left_ = 2 + below(60);
        out.push_back(command(frame, K::pointer_down, 0, x0_, y0_));
    } else if (pick < 98) {
        // Two fingers moving apart or together.
        action_ = Action::pinch;
        x0_ = px(), y0_ = py(), x1_ = px(), y1_ = py();
        x2_ = px(), y2_ = py(), x3_ = px(), y3_ = py();
        steps_ = left_ = 5 + below(40);
        out.push_back(command(frame, K::pointer_down, 0, x0_, y0_));
        out.push_back(command(frame, K::pointer_down, 1, x2_, y2_));
    } else {
        action_ = Action::idle;
        left_ = 1 + below(3);
        const double x = px(), y = py();
        out.push_back(command(frame, K::mouse2_down, 0, x, y));
        out.push_back(command(frame + 1, K::mouse2_up, 0, x, y));
    }
}

std::vector<Cmd> SoakInput::next(int frame, double gw, double gh, const std::vector<engine::Rect>& targets) {
    std::vector<Cmd> out;
    if (left_ <= 0) {
        start_action(frame, gw, gh, targets, out);
        return out;
    }
    --left_;
    const double t = steps_ > 0 ? 1.0 - static_cast<double>(left_) / steps_ : 1.0;
    const bool done = left_ == 0;
    switch (action_) {
        case Action::idle: break;
        case Action::hold_key:
            if (done) out.push_back(command(frame, K::key_up, key_));
            break;
        case Action::tap:
            if (done) out.push_back(command(frame, K::pointer_up, 0, x0_, y0_));
            break;
        case Action::drag: {
            const double x = x0_ + (x1_ - x0_) * t, y = y0_ + (y1_ - y0_) * t;
            out.push_back(command(frame, done ? K::pointer_up : K::pointer_move, 0, x, y));
            break;
        }
        case Action::pinch: {
            const K kind = done ? K::pointer_up : K::pointer_move;
            out.push_back(command(frame, kind, 0, x0_ + (x1_ - x0_) * t, y0_ + (y1_ - y0_) * t));
            out.push_back(command(frame, kind, 1, x2_ + (x3_ - x2_) * t, y2_ + (y3_ - y2_) * t));
            break;
        }
    }
    return out;
}

std::string SoakChecker::frozen_unchanged(const engine::World& world) {
    // A frozen instance is neither updated nor drawn: nothing about it may
    // change from one frame to the next while it stays frozen.
    std::map<std::uint64_t, const std::string*> before;
    for (const auto& [id, state] : frozen_) before[id] = &state;
    std::vector<std::pair<std::uint64_t, std::string>> now;
    for (const auto& inst : world.instances()) {
        if (!inst->alive() || inst->active()) continue;
        std::string state = fields_of(*inst);
        auto it = before.find(inst->id());
        if (it != before.end() && *it->second != state)
            return "frozen instance " + std::to_string(inst->id()) + " (" + inst->type_name() + ") changed: " +
                   *it->second + " -> " + state;
        now.emplace_back(inst->id(), std::move(state));
    }
    frozen_ = std::move(now);
    return "";
}

std::string SoakChecker::progress_only_improves(const engine::World& world) {
    const game::Globals& g = game::globals();
    const engine::Instance* root = nullptr;
    for (const auto& inst : world.instances())
        if (inst->alive() && inst->type_name() == "ini") root = inst.get();
    // A progress reset restarts the run with a new root; progress starts
    // over from there.
    if (root && root->id() != root_) {
        root_ = root->id();
        progress_.clear();
    }
    if (!g.save_map) return "";
    for (const auto& [id, was] : progress_) {
        auto it = g.save_map->find(id);
        if (it == g.save_map->end()) return "progress of " + id + " vanished";
        if (rank(it->second) < rank(was))
            return "progress of " + id + " got worse: " + std::to_string(was) + " -> " + std::to_string(it->second);
    }
    progress_.assign(g.save_map->begin(), g.save_map->end());
    return "";
}

std::string SoakChecker::placement(const engine::World& world) {
    // Counting a block being moved as placed: blocks_used is the number of
    // blocks the player placed, and per code the palette entry's amount
    // plus the placed blocks equals the level file's count.
    const engine::TypeId control = world.types().find("control");
    const engine::TypeId block = world.types().find("block_controller");
    if (control == engine::kNoType || block == engine::kNoType || count_named(world, "control") == 0) return "";
    const game::Globals& g = game::globals();
    std::map<std::string, int> placed;
    int total = 0;
    for (const auto& inst : world.instances()) {
        if (!inst->alive()) continue;
        nlohmann::json f = nlohmann::json::object();
        if (inst->is_a(block)) {
            inst->write_fields(f);
            if (f.value("locked", 1) != 0) continue;
            ++placed[game::block_code_of(inst->type_name())];
            ++total;
        } else if (inst->type_name() == "oomovingblock") {
            inst->write_fields(f);
            ++placed[f.value("block", std::string())];
            ++total;
        }
    }
    // A failed level load (a cancelled file dialog) leaves the counters of
    // the level before and a scene without blocks; there is no level to
    // hold the rule then.
    bool any_block = false;
    for (const auto& inst : world.instances()) any_block |= inst->alive() && inst->is_a(block);
    if (!any_block) return "";
    if (total != g.blocks_used)
        return "blocks_used is " + std::to_string(g.blocks_used) + " but " + std::to_string(total) +
               " placed blocks are on the grid";
    for (const auto& inst : world.instances()) {
        if (!inst->alive() || inst->type_name() != "ooplaceableblock") continue;
        nlohmann::json f = nlohmann::json::object();
        inst->write_fields(f);
        const std::string code = f.value("block", std::string());
        auto in_file = g.placeblocks.find(code);
        if (in_file == g.placeblocks.end()) continue;
        const double amount = f.value("amount", 0.0);
        if (amount + placed[code] != game::count_value(in_file->second))
            return "block " + code + ": " + std::to_string(amount) + " left and " + std::to_string(placed[code]) +
                   " placed, but the level gives " + in_file->second;
    }
    return "";
}

std::string SoakChecker::check(const engine::World& world) {
    const struct {
        const char* type;
        int most;
    } at_most[] = {{"mooquestion", 1}, {"moopausemenu", 1}, {"ooplayer", 1}};
    if (count_named(world, "ini") != 1) return std::to_string(count_named(world, "ini")) + " roots";
    for (const auto& c : at_most)
        if (count_named(world, c.type) > c.most) return std::to_string(count_named(world, c.type)) + " " + c.type;
    if (count_named(world, "ooplacingblock") + count_named(world, "oomovingblock") > 1) return "two drag ghosts";
    for (const auto& inst : world.instances())
        if (inst->alive() && !(std::isfinite(inst->x()) && std::isfinite(inst->y())))
            return inst->type_name() + " " + std::to_string(inst->id()) + " is at a position that is not finite";
    for (auto rule : {&SoakChecker::placement, &SoakChecker::frozen_unchanged, &SoakChecker::progress_only_improves}) {
        std::string broken = (this->*rule)(world);
        if (!broken.empty()) return broken;
    }
    return "";
}

std::vector<engine::Rect> press_targets(const engine::World& world) {
    std::vector<engine::Rect> out;
    for (const auto& k : world.input().virtual_keys())
        out.push_back({k.left, k.top, k.left + k.width - 1, k.top + k.height - 1});
    const engine::TypeId button = world.types().find("moobutton"), level_button = world.types().find("moolvlbutton");
    for (const auto& inst : world.instances()) {
        if (!inst->alive() || !inst->active()) continue;
        if ((button == engine::kNoType || !inst->is_a(button)) &&
            (level_button == engine::kNoType || !inst->is_a(level_button)))
            continue;
        const engine::Rect box = inst->bbox();
        if (!box.empty()) out.push_back(box);
    }
    return out;
}

void tally_frame(const engine::World& world, SoakTally& tally) {
    const game::Globals& g = game::globals();
    const int s = world.scene();
    if (s == game::scene::menu_main) ++tally["menu " + g.curr_menu];
    else if (s == game::scene::gameroom) ++tally["level " + g.mode];
    else ++tally["scene " + std::to_string(s)];
    if (count_named(world, "mooquestion") > 0) ++tally["dialog"];
    if (count_named(world, "moopausemenu") > 0) ++tally["pause menu"];
}

std::string format_tally(const SoakTally& tally) {
    std::string out;
    for (const auto& [place, frames] : tally) out += (out.empty() ? "" : ", ") + place + " " + std::to_string(frames);
    return out;
}

std::string run_soak(engine::World& world, engine::HeadlessRunner& runner, int frames, std::uint64_t seed,
                     const std::function<void()>& before_frame, std::vector<std::string>& script, SoakTally* tally) {
    SoakInput input(seed);
    SoakChecker checker;
    std::string error;
    for (int i = 0; i < frames && !world.ended(); ++i) {
        before_frame();
        const int frame = world.frame();
        const auto cmds =
            input.next(frame, world.display().gui_width, world.display().gui_height, press_targets(world));
        for (const Cmd& c : cmds) script.push_back(engine::format_command(c));
        runner.add_commands(cmds);
        if (!runner.run_frame(error)) return "frame " + std::to_string(frame) + ": " + error;
        const std::string broken = checker.check(world);
        if (!broken.empty()) return "frame " + std::to_string(frame) + ": " + broken;
        if (tally) tally_frame(world, *tally);
    }
    return "";
}

}  // namespace app
