#include "game/actors/block_controller.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"

namespace game {

void block_controller::on_create() {
    colour = globals().col;
    col_offset = 0;
    reset_block();
}

void block_controller::reset_block() { world().custom_event(*this, 0); }

void block_controller::on_custom(int n) {
    if (n != 0) return;
    locked = 1;
    enabled = 0;
    colour = random_colour_offset(world(), col_offset);
}

block_controller* as_block(engine::Instance& inst) {
    struct Known {
        const std::type_info* cls;
        bool is_block;
        std::ptrdiff_t offset;  // of the block part from the instance part
    };
    // A level has a few dozen classes of blocks at most; past the table's
    // room the cast is simply made each time.
    thread_local std::array<Known, 48> known{};
    thread_local std::size_t used = 0;
    char* const base = reinterpret_cast<char*>(&inst);
    const std::type_info* cls = &typeid(inst);
    for (std::size_t k = 0; k < used; ++k)
        if (known[k].cls == cls)
            return known[k].is_block ? reinterpret_cast<block_controller*>(base + known[k].offset) : nullptr;
    block_controller* b = dynamic_cast<block_controller*>(&inst);
    if (used < known.size())
        known[used++] = {cls, b != nullptr, b ? reinterpret_cast<char*>(b) - base : 0};
    return b;
}

std::string block_code_of(const std::string& type_name) {
    // The name after "oblock", read as a number and written with three digits.
    const long code = type_name.size() > 6 ? std::strtol(type_name.c_str() + 6, nullptr, 10) : 0;
    char out[8];
    std::snprintf(out, sizeof out, "%03ld", code < 0 ? 0L : code % 1000);
    return out;
}

void block_controller::on_begin_step() {
    // A level block can never be picked up: it rests until made a placed one.
    if (locked != 0) {
        rest(engine::phase::begin_step);
        return;
    }
    engine::World& w = world();
    const Globals& g = globals();
    const engine::Input& in = w.input();
    if (!in.pointer_pressed(0) || g.showgui != 1 || g.mode != "place") return;
    // Blocks under the palette strip stay where they are.
    if (x() <= w.camera().left + 16) return;
    if (!bbox().contains(in.pointer_world_x(0), in.pointer_world_y(0))) return;
    const engine::TypeDesc* desc = w.types().get(type());
    const std::string code = block_code_of(desc ? desc->name : std::string());
    // Without the ghost type (or if it cannot be made) the block stays put,
    // so nothing the player placed is ever lost.
    engine::Instance* ghost = w.create(type::oomovingblock, x(), y());
    if (!ghost) return;
    if (auto* f = dynamic_cast<moving_ghost_fields*>(ghost)) {
        f->block = code;
        f->px = x();
        f->py = y();
    }
    w.destroy(this);
}

void block_controller::on_draw(engine::DrawList& list) { draw_base(list); }

namespace {

// The images the base draw treats apart, looked up again only when the
// catalogue changes (every block asks, every frame).
struct BaseImages {
    std::uint64_t serial = 0;
    int count = -1;
    int lava = -1, acid = -1, start = -1, saw_arm = -1, plain = -1, piston_block = -1, piston = -1;

    const BaseImages& of(const engine::SpriteCatalogue& s) {
        if (serial != s.serial() || count != s.count()) {
            lava = s.find("ssblock008"), acid = s.find("ssblock009"), start = s.find("ssblock017");
            saw_arm = s.find("ssblock010"), plain = s.find("ssblock001");
            piston_block = s.find("ssblock019"), piston = s.find("sspiston");
            serial = s.serial();
            count = s.count();
        }
        return *this;
    }
};

}  // namespace

void block_controller::draw_base(engine::DrawList& list) const {
    const int image = sprite_index();
    if (image < 0) return;
    static BaseImages images;
    const BaseImages& ids = images.of(world().sprites());
    const int frame = engine::image_frame(image_index);
    // Lava, acid and the start block keep their own colours.
    if (image == ids.lava || image == ids.acid || image == ids.start) {
        list.sprite(image, frame, x(), y(), 1, 1, image_angle(), engine::kWhite, image_alpha);
        return;
    }
    // Level blocks are tinted always, placed blocks only in play, so the
    // player sees at a glance which blocks are theirs.
    const bool tinted = locked == 1 || globals().mode == "play";
    int shown = image;
    // The saw arm shows as a plain block and the piston by its own picture.
    if (image == ids.saw_arm) shown = ids.plain;
    else if (image == ids.piston_block) shown = ids.piston;
    if (shown < 0) shown = image;
    list.sprite(shown, frame, x(), y(), 1, 1, image_angle(), tinted ? colour : engine::kWhite, image_alpha);
}

void block_controller::write_fields(nlohmann::json& out) const { write_block_fields(out); }

void block_controller::write_block_fields(nlohmann::json& out) const {
    out["colour"] = nlohmann::json::array({colour.r, colour.g, colour.b});
    out["col_offset"] = col_offset;
    out["locked"] = static_cast<int>(locked);
    out["enabled"] = enabled;
}

}  // namespace game
