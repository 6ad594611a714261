#include "game/actors/passive_blocks.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"

namespace game {

namespace {

// Frames from the first crack until a crumbling floor is gone.
constexpr int kCrumbleFrames = 60;
// The door opens when the player's box comes this close to its own.
constexpr double kDoorApproach = 24;
constexpr double kDoorBackingSaturation = 200, kDoorBackingValue = 128;

int sprite(engine::World& w, const char* name) { return w.sprites().find(name); }

}  // namespace

// ---- plain block --------------------------------------------------------------

void oblock001::on_create() {
    col_offset = 0;
    image_speed = 0;
    // 0..frame count inclusive: the extra value wraps round to frame 0, which
    // is therefore twice as likely as the others.
    const engine::Sprite* s = world().sprites().get(sprite_index());
    const int n = s ? s->frame_count() : 0;
    const long long pick = world().random().integer(0, n);
    image_index = n > 0 ? static_cast<double>(pick % n) : 0;
    reset_block();
}

// ---- crumbling floor ------------------------------------------------------------

void oblock002::on_create() {
    col_offset = 35;
    reset_block();
    emitter = world().audio().create_emitter(x(), y());
    emitter.set_falloff(32, 128, 1);
    touched = 0;
    image_speed = 0;
}

void oblock002::on_step() {
    engine::World& w = world();
    if (enabled == 0) {
        visible = true;
        set_mask(sprite(w, "ssblock002"));
        image_index = 0;
        image_speed = 0;
    } else if (enabled == 1) {
        touched = 0;
        image_speed = 0;
        image_index = 0;
        visible = true;
        set_mask(sprite(w, "ssblock002"));
        enabled = 2;
    } else if (enabled == 2) {
        if (touched == 0 && w.place_meeting(*this, x(), y() - 1, type::ooplayer)) {
            play_sound_on(w, emitter, random_sound(w, snd::crack_first, snd::crack_last), 0, kPriorityEmitter);
            touched = 1;
            set_timer(0, kCrumbleFrames);
            image_speed = 0.08;
        }
    }
}

void oblock002::on_timer(int n) {
    // A countdown that outlives a restart finds touched at 0 and does nothing.
    if (n == 0 && globals().mode == "play" && touched == 1) {
        set_mask(sprite(world(), "ssemptymask"));
        visible = false;
        touched = 0;
    }
}

void oblock002::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["touched"] = touched;
}

// ---- one-way platform -------------------------------------------------------------

void oblock003::on_create() {
    col_offset = 20;
    reset_block();
    image_speed = 0.3;
    // Idle from creation, so idle-shaped from creation: a block placed in
    // this frame can be picked up by its whole cell in the next one, before
    // its first per-frame update.
    set_mask(sprite(world(), "ssblock001"));
}

void oblock003::on_step() {
    if (enabled == 1) {
        set_mask(sprite(world(), "ssblock003mask"));
        enabled = 2;
    } else if (enabled == 0) {
        set_mask(sprite(world(), "ssblock001"));
    }
}

// ---- bounce pad ---------------------------------------------------------------------

void oblock011::on_create() {
    col_offset = 80;
    reset_block();
    image_speed = 0;
    image_index = 0;
    bounce = 0;
}

void oblock011::on_step() {
    if (enabled == 0) {
        image_speed = 0;
        image_index = 0;
    } else if (enabled == 1) {
        image_speed = 0;
        image_index = 0;
        enabled = 2;
    }
    if (bounce == 1) image_speed = 0.15;
}

void oblock011::on_animation_end() {
    image_speed = 0;
    image_index = 0;
    bounce = 0;
}

void oblock011::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["bounce"] = bounce;
}

// ---- spikes -------------------------------------------------------------------------

void oblock012::on_create() {
    col_offset = 90;
    reset_block();
    image_speed = 0.15;
    set_mask(sprite(world(), "ssblock001"));  // idle shape, as the one-way platform
}

void oblock012::on_step() {
    if (enabled == 0) {
        set_mask(sprite(world(), "ssblock001"));
        image_index = 0;
        image_speed = 0;
    } else {
        image_speed = 0.15;
        set_mask(-1);  // the spikes' own shape
    }
}

// ---- door ---------------------------------------------------------------------------

void oblock016::on_create() {
    col_offset = 100;
    reset_block();
    image_speed = 0;
    open = 0;
    emitter = world().audio().create_emitter(x(), y());
    emitter.set_falloff(64, 128, 1);
    sparkle_index = 0;
    sparkle_speed = 0.25;
    back_col = 0;
}

void oblock016::on_step() {
    engine::World& w = world();
    if (open == 0) {
        if (engine::Instance* p = w.first(type::ooplayer); p && w.bbox_gap(*this, *p) < kDoorApproach) {
            image_speed = 0.1;
            open = 1;
            play_sound_on(w, emitter, snd::door_open, 0, kPriorityEmitter);
        }
    }
    if (enabled == 0) {
        image_index = 0;
        image_speed = 0;
        open = 0;
    } else if (enabled == 1) {
        image_index = 0;
        image_speed = 0;
        enabled = 2;
        open = 0;
    }
    sparkle_index = std::fmod(sparkle_index + sparkle_speed, 8);
    back_col = std::fmod(back_col + 4, 256);
}

void oblock016::on_animation_end() {
    image_speed = 0;
    image_index = 3;  // stays open
}

void oblock016::on_draw(engine::DrawList& list) {
    engine::World& w = world();
    list.sprite(sprite(w, "ssdoorbacking"), 0, x(), y(), 1, 1, 0,
                engine::make_color_hsv(back_col, kDoorBackingSaturation, kDoorBackingValue), 1);
    draw_base(list);
    list.sprite(sprite(w, "ssdoorsparkle"), static_cast<int>(sparkle_index), x(), y(), 1, 1, 0, engine::kWhite, 1);
}

void oblock016::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["open"] = open;
    out["sparkle_index"] = sparkle_index;
    out["sparkle_speed"] = sparkle_speed;
    out["back_col"] = back_col;
}

// ---- start block ------------------------------------------------------------------------

void oblock017::on_create() {
    col_offset = 0;
    reset_block();
    const Globals& g = globals();
    topimg = costume_at(g.a_top, g.cc_top);
    midimg = costume_at(g.a_mid, g.cc_mid);
    botimg = costume_at(g.a_bot, g.cc_bot);
}

void oblock017::on_step() {
    engine::World& w = world();
    if (enabled == 1) {
        w.create(type::ooplayer, x(), y());
        visible = false;
        set_mask(sprite(w, "ssemptymask"));
        enabled = 2;
    } else if (enabled == 0) {
        visible = true;
        set_mask(sprite(w, "ssblock001"));
    }
}

void oblock017::on_draw(engine::DrawList& list) {
    draw_base(list);
    engine::SpriteCatalogue& s = world().sprites();
    for (int img : {botimg, midimg, topimg})
        list.sprite(s.find_number(img), 0, x(), y(), image_xscale(), image_yscale(), 0, engine::kWhite, 1);
}

void oblock017::write_fields(nlohmann::json& out) const {
    write_block_fields(out);
    out["topimg"] = topimg;
    out["midimg"] = midimg;
    out["botimg"] = botimg;
}

// ---- place-mode marker ---------------------------------------------------------------------

void oblock020::on_create() {
    col_offset = 0;
    reset_block();
}

void oblock020::on_step() {
    if (enabled == 0) visible = true;
    else if (enabled == 1) visible = false;
}

void oblock020::on_draw(engine::DrawList& list) {
    list.sprite(sprite_index(), static_cast<int>(std::floor(image_index)), x(), y(), 1, 1, 0, engine::kWhite, 0.5);
}

// ---- boundary block and tutorial target ------------------------------------------------------

void oblock021::on_create() {
    col_offset = 0;
    reset_block();
}

void oblock028::on_create() {
    col_offset = 180;
    reset_block();
    image_speed = 0.05;
    // The first tutorial asks for a block on this very cell: the marker is
    // a picture on the grid, never in the way of a block or the player.
    set_mask(sprite(world(), "ssemptymask"));
}

}  // namespace game
