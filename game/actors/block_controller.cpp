#include "game/actors/block_controller.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"

namespace game {

void block_controller::on_create() {
    colour = globals().col;
    col_offset = 0;
    reset_block();
}

void block_controller::on_custom(int n) {
    if (n == 0) reset_block();
}

void block_controller::reset_block() {
    locked = 1;
    enabled = 0;
    colour = random_colour_offset(world(), col_offset);
}

void block_controller::on_draw(engine::DrawList& list) { draw_base(list); }

void block_controller::draw_base(engine::DrawList& list) const {
    const int image = sprite_index();
    if (image < 0) return;
    const engine::SpriteCatalogue& s = world().sprites();
    const int frame = static_cast<int>(std::floor(image_index));
    // Lava, acid and the start block keep their own colours.
    if (image == s.find("ssblock008") || image == s.find("ssblock009") || image == s.find("ssblock017")) {
        list.sprite(image, frame, x(), y(), 1, 1, image_angle(), engine::kWhite, image_alpha);
        return;
    }
    // Level blocks are tinted always, placed blocks only in play, so the
    // player sees at a glance which blocks are theirs.
    const bool tinted = globals().mode == "play" || locked == 1;
    int shown = image;
    // The saw arm shows as a plain block and the piston by its own picture.
    if (image == s.find("ssblock010")) shown = s.find("ssblock001");
    else if (image == s.find("ssblock019")) shown = s.find("sspiston");
    if (shown < 0) shown = image;
    list.sprite(shown, frame, x(), y(), 1, 1, image_angle(), tinted ? colour : engine::kWhite, image_alpha);
}

void block_controller::write_fields(nlohmann::json& out) const { write_block_fields(out); }

void block_controller::write_block_fields(nlohmann::json& out) const {
    out["colour"] = nlohmann::json::array({colour.r, colour.g, colour.b});
    out["col_offset"] = col_offset;
    out["locked"] = locked;
    out["enabled"] = enabled;
}

}  // namespace game
