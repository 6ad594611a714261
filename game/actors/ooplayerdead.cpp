/*
 * Turns the living player into a dying one and plays out the death. player_dead counts the death,
 * swaps the player for an ooplayerdead at the same place and starts the restart countdown. The new
 * object copies the player's fields, works out the cause from what it overlaps, and lets that
 * cause choose the animation, the sinking, the pieces and the costume drawing.
 */
#include "game/actors/ooplayerdead.hpp"

#include "game/actors/ooplayerdeadparticle.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/sound.hpp"
#include "game/core/type_ids.hpp"
#include "game/scene/control_play.hpp"

namespace game {

namespace {

constexpr int kDeathRestartFrames = 120;
constexpr int kTapRestartFrames = 1;
constexpr double kLavaSinkPerFrame = 0.1;

bool overlaps(engine::Instance& self, engine::TypeId t) {
    engine::World& w = self.world();
    // Types of later features (blades, darts) may not be registered yet.
    return w.types().get(t) && w.place_meeting(self, self.x(), self.y(), t);
}

}  // namespace

// Hands the player over to on_create, because create is given only a type and a position. It is
// null outside that one call, and on_create then keeps the default fields.
const ooplayer* ooplayerdead::source_ = nullptr;

void player_dead(engine::World& world) {
    globals().deathcount += 1;
    for (engine::Instance* inst : world.all(type::ooplayer)) {
        auto* p = dynamic_cast<ooplayer*>(inst);
        if (!p) continue;
        // The player's destruction runs first (its particles go), then the
        // dead player is created with everything the player had.
        world.destroy(p);
        // p is read after destroy, here and through source_ in on_create, so the instance must
        // stay readable until the dead player is made.
        ooplayerdead::source_ = p;
        world.create(type::ooplayerdead, p->x(), p->y());
        ooplayerdead::source_ = nullptr;
    }
    set_restart_timer(world, kDeathRestartFrames);
}

void ooplayerdead::on_create() {
    engine::World& w = world();
    if (source_) {
        // Copies only the player_fields part, the record both types share; scale, sprite and frame
        // belong to the instance and are copied one by one.
        static_cast<player_fields&>(*this) = *source_;
        set_scale(source_->image_xscale(), source_->image_yscale());
        set_sprite(source_->sprite_index());
        image_index = source_->image_index;
    }
    image_speed = 0.1;
    // Spikes leave this default in place, and so does a death that overlaps nothing, such as
    // leaving the level.
    death = "cut";

    // Every matching test plays its sound; the last kind that matches wins.
    if (overlaps(*this, type::oblock(12)) || overlaps(*this, type::oblock(13)) ||
        overlaps(*this, type::oblock(14)) || overlaps(*this, type::oblock(15)))
        play_sound(w, random_sound(w, snd::death_spike_first, snd::death_spike_last), 0);
    if (overlaps(*this, type::ooblade)) {
        death = "cut";
        play_sound(w, random_sound(w, snd::death_blade_first, snd::death_blade_last), 0);
    }
    if (overlaps(*this, type::oodart)) {
        death = "cut";
        play_sound(w, random_sound(w, snd::death_dart_first, snd::death_dart_last), 0);
    }
    // Touching a blade and lava together plays both sounds, but death ends as lava.
    if (overlaps(*this, type::oblock(8))) {
        death = "lava";
        play_sound(w, snd::death_lava, 0);
    }
    if (overlaps(*this, type::oblock(9))) {
        death = "lava";
        play_sound(w, snd::death_acid, 0);
    }
    if (overlaps(*this, type::oblock(19)) || overlaps(*this, type::oblock(24))) {
        death = "squish";
        play_sound(w, snd::death_squish, 0);
    }
    // Gives the lava look without a sound of its own.
    if (overlaps(*this, type::oblock021)) death = "lava";

    // The death sprite is set only after the tests above, which run while the object still wears
    // the player's sprite.
    engine::SpriteCatalogue& s = w.sprites();
    if (death == "lava") {
        set_sprite(s.find("ssplayerdeathlava"));
        image_speed = 0.1;
    } else if (death == "squish") {
        set_sprite(s.find("ssplayerdeathsquish"));
        image_speed = 0.3;
    } else {
        set_sprite(s.find("ssplayerdeathcut"));
        image_speed = 0.1;
    }
    image_index = 0;
    const Globals& g = globals();
    topimg = costume_at(g.a_top, g.cc_top);
    midimg = costume_at(g.a_mid, g.cc_mid);
    botimg = costume_at(g.a_bot, g.cc_bot);
}

void ooplayerdead::on_step() {
    // Over the full wait of 120 frames this adds up to about 12 pixels.
    if (death == "lava") move_by(0, kLavaSinkPerFrame);
    // A tap anywhere, on a button too, cuts the wait short.
    if (world().input().pointer_pressed(0)) set_restart_timer(world(), kTapRestartFrames);
}

void ooplayerdead::on_animation_end() {
    if (death == "cut") {
        // Stopping the animation keeps it from ending again, which would throw four more pieces
        // each time round. A lava death has no branch here, so its animation runs on.
        image_speed = 0;
        image_alpha = 0;
        const double offsets[4] = {-8, -4, 1, 5};
        for (int i = 0; i < 4; ++i) {
            engine::Instance* piece = world().create(type::ooplayerdeadparticle, x() + offsets[i], y() + 4);
            if (piece) piece->image_index = i;  // each piece a different shape
        }
    } else if (death == "squish") {
        image_speed = 0;
        image_index = 3;
    }
}

void ooplayerdead::on_draw(engine::DrawList& list) {
    draw_self(list);
    // The costume is drawn apart from the body only for lava; the other deaths show the body
    // sprite alone.
    if (death != "lava") return;
    engine::SpriteCatalogue& s = world().sprites();
    for (int img : {botimg, midimg, topimg})
        list.sprite(s.find_number(img), 0, x(), y() - 2, image_xscale(), image_yscale(), 0, engine::kWhite, 1);
}

void ooplayerdead::write_fields(nlohmann::json& out) const {
    write_player_fields(out);
    out["death"] = death;
    out["topimg"] = topimg;
    out["midimg"] = midimg;
    out["botimg"] = botimg;
}

}  // namespace game
