#include "tools/levels/sim.hpp"

#include <cmath>
#include <functional>
#include <numeric>
#include <nlohmann/json.hpp>

#include "engine/backends/headless/headless_audio.hpp"
#include "game/actors/block_controller.hpp"
#include "game/actors/hazards/oodart.hpp"
#include "game/actors/ooplayer.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control_play.hpp"
#include "game/scene/ooplaceableblock.hpp"
#include "game/scene/ooplacingblock.hpp"
#include "game/ui/moobutton.hpp"
#include "game/world_setup.hpp"

namespace levelsim {

namespace {

constexpr int kStartUpFrames = 600;  // ample for the start-up and its fade
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kCell = 16;

// Types whose state during an attempt is more than the clock: the
// crumbling floor, the vanishing wall, the two switches, the toggle blocks.
bool stateful(int code) { return code == 2 || code == 22 || code == 23 || code == 25 || code == 26 || code == 27; }
bool on_the_clock(int code) { return (code >= 4 && code <= 7) || code == 10 || code == 18 || code == 19 || code == 24; }

int block_code(const engine::Instance& i) {
    const int t = i.type();
    return t >= game::type::first_block && t <= game::type::last_block ? t - game::type::first_block + 1 : 0;
}

}  // namespace

Sim::Sim(const std::string& assets_dir, const std::string& data_dir, const std::string& save_dir,
         const std::string& level_id)
    : audio_(std::make_unique<engine::HeadlessAudioDevice>()) {
    engine::Display& d = world_.display();
    d.display_width = d.window_width = 640;
    d.display_height = d.window_height = 480;
    window_ = std::make_unique<engine::HeadlessWindow>(d);
    world_.set_window(window_.get());
    world_.set_desktop(&desktop_);
    game::WorldSetup setup;
    setup.assets = assets_dir;
    // The sound catalogue is left out: nothing heard changes the play, and a
    // smaller process forks faster.
    setup.sounds = false;
    setup.seed = 7;
    setup.game.data_dir = data_dir;
    setup.game.save_dir = save_dir;
    if (!game::set_up_world(world_, audio_, setup, error_)) return;
    world_.start();
    for (int i = 0; i < kStartUpFrames && world_.scene() != game::scene::menu_main; ++i) frame_step();
    for (int i = 0; i < kStartUpFrames && world_.exists(game::type::ootransition); ++i) frame_step();
    if (world_.scene() != game::scene::menu_main) {
        error_ = "the game did not reach its menus";
        return;
    }
    game::globals().nextlevel = level_id;
    world_.goto_scene(game::scene::gameroom);
    frame_step();
    frame_step();
    if (!world_.exists(game::type::oblock017) || !world_.exists(game::type::oblock016)) {
        error_ = level_id + " has no start block or no door";
        return;
    }
    deaths_at_open_ = game::globals().deathcount;
    ok_ = true;
}

Sim::~Sim() { game::reset_globals(); }

int Sim::deaths() const { return static_cast<int>(game::globals().deathcount - deaths_at_open_); }

void Sim::frame_step() {
    audio_.update(world_.frame(), kFrameSeconds);
    window_->refit(world_.camera());
    desktop_.set_frame(world_.frame());
    world_.step();
}

void Sim::push_key(int code, bool down) {
    world_.input().push({down ? engine::InputEvent::Kind::key_down : engine::InputEvent::Kind::key_up, code, 0, 0, 0});
}

bool Sim::place(const Placement& p) {
    const double cx = p.x * kCell + kCell / 2.0, cy = p.y * kCell + kCell / 2.0;
    // The game's own rule for a free cell (a tutorial marker, say, takes a block).
    if (!game::cell_is_free(world_, cx, cy)) return false;
    char name[16];
    std::snprintf(name, sizeof name, "%03d", p.code);
    game::ooplaceableblock* entry = nullptr;
    for (auto* i : world_.all(game::type::ooplaceableblock)) {
        auto* e = dynamic_cast<game::ooplaceableblock*>(i);
        if (e && e->block == name && e->amount > 0) entry = e;
    }
    if (!entry) return false;
    auto* b = dynamic_cast<game::block_controller*>(world_.create(std::string("oblock") + name, cx, cy));
    if (!b) return false;
    b->locked = 0;
    entry->amount -= 1;
    game::globals().blocks_used += 1;
    return true;
}

bool Sim::press_play() {
    game::moobutton* enter = nullptr;
    for (auto* i : world_.all(game::type::moobutton)) {
        auto* b = dynamic_cast<game::moobutton*>(i);
        if (b && b->action == "enter") enter = b;
    }
    if (!enter) return false;
    const engine::Rect box = enter->bbox();
    double rx, ry;
    world_.input().gui_to_raw((box.left + box.right) / 2, (box.top + box.bottom) / 2, rx, ry);
    world_.input().push({engine::InputEvent::Kind::pointer_down, 0, 0, rx, ry});
    frame_step();
    world_.input().push({engine::InputEvent::Kind::pointer_up, 0, 0, rx, ry});
    // The release is seen in the next frame, which is frame 0 of the
    // timeline: step() runs it.
    return true;
}

Outcome Sim::step(unsigned keys) {
    const std::pair<unsigned, int> map[] = {{kLeft, kKeyLeft}, {kRight, kKeyRight}, {kJump, kKeyJump}};
    for (auto [bit, code] : map)
        if ((keys & bit) != (held_ & bit)) push_key(code, keys & bit);
    held_ = keys;
    frame_step();
    return outcome();
}

Outcome Sim::outcome() const {
    Outcome o;
    if (auto* p = dynamic_cast<game::ooplayer*>(world_.first(game::type::ooplayer))) {
        o.player = true;
        o.won = p->lcomplete == 1;
        o.x = p->x(), o.y = p->y(), o.rx = p->rx, o.vspd = p->vspd, o.jumpstate = p->jumpstate;
        o.facing = p->image_xscale() < 0 ? -1 : 1;
    }
    // A death, a touch of the boundary or a fall out of the scene all end
    // in the restart sequence.
    o.dead = !o.won && (world_.exists(game::type::ooplayerdead) || game::restart_pending(world_));
    return o;
}

std::uint64_t Sim::blocks_signature() const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const auto& inst : world_.instances()) {
        if (!inst->alive() || !stateful(block_code(*inst))) continue;
        nlohmann::json f;
        inst->write_fields(f);
        mix(std::hash<std::string>{}(f.dump()));
        mix(inst->visible ? 1 : 2);
        mix(static_cast<std::uint64_t>(inst->mask_index() + 7));
        mix(static_cast<std::uint64_t>(inst->timer(0) + 3));
    }
    // Darts in flight: where the shooters' clock alone does not decide them
    // (a wall that vanished or a floor that crumbled at some moment lets
    // through the darts fired since), two attempts at the same phase can
    // differ in the darts about. A parked dart touches nothing.
    if (world_.types().get(game::type::oodart))
        for (const engine::Instance* d : world_.all(game::type::oodart)) {
            if (!d->alive() || (d->x() == game::kDartParkX && d->y() == game::kDartParkY)) continue;
            mix(static_cast<std::uint64_t>(std::llround(d->x() * 64) + (1 << 24)));
            mix(static_cast<std::uint64_t>(std::llround(d->y() * 64) + (1 << 24)));
            mix(static_cast<std::uint64_t>(std::llround(d->direction) + 1000));
        }
    return h;
}

int Sim::clock_period() const {
    // Shooters fire and pistons strike every 120 frames, a saw turns in 180,
    // a laser in 360: the level repeats after the least common multiple of
    // the kinds it holds.
    int period = 0;
    for (const auto& inst : world_.instances()) {
        if (!inst->alive() || !on_the_clock(block_code(*inst))) continue;
        const int code = block_code(*inst);
        const int p = code == 18 ? 360 : code == 10 ? 180 : 120;
        period = period == 0 ? p : std::lcm(period, p);
    }
    return period;
}

}  // namespace levelsim
