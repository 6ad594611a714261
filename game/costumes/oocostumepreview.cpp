#include "game/costumes/oocostumepreview.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/costumes/costumes.hpp"
#include "game/registration.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

// Four times the body's size on menus of the full design height; squat
// screens shrink the wardrobe with the rest of the menus.
constexpr double kPreviewScale = 4;
// The idle body's four frames go by at this pace.
constexpr double kFrameSpeed = 0.12;
// Space between the preview and an arrow, and between two rows of arrows:
// the rows stay close so the top one clears the title image above them.
constexpr double kArrowGap = 8;
constexpr double kRowGap = 2;

double preview_scale() { return kPreviewScale * menu_scale(); }

const engine::Sprite* sprite_named(const engine::World& w, const char* name) {
    return w.sprites().get(w.sprites().find(name));
}

// The image offsets of one layer for a frame of the idle body; frames past
// the table (art with more frames than offsets) get none.
double idle_offset(const std::vector<double>& table, int frame) {
    return frame >= 0 && frame < static_cast<int>(table.size()) ? table[frame] : 0;
}

}  // namespace

double wardrobe_preview_half_size(const engine::World& world) {
    // The costume pieces are drawn over the body and may reach beyond it
    // (a tall hat); the blank costume has the pieces' common size.
    double side = 0;
    for (const engine::Sprite* s :
         {sprite_named(world, "ssplayer"), world.sprites().get(world.sprites().find_number(kBlankCostumeImage))})
        if (s) side = std::max<double>({side, static_cast<double>(s->width), static_cast<double>(s->height)});
    return side * preview_scale() / 2;
}

std::array<WardrobeArrow, 6> wardrobe_arrows(const engine::World& world, double cx, double cy) {
    const engine::Sprite* arrow = sprite_named(world, "ssarrowleft");
    const double m = menu_scale();
    const double aw = arrow ? arrow->width * m : 0, ah = arrow ? arrow->height * m : 0;
    const double dx = wardrobe_preview_half_size(world) + kArrowGap * m + aw / 2;
    const double dy = ah + kRowGap * m;
    // The images are centred on their origin, so these are the centres.
    return {{
        {"tl", "ssarrowleft", cx - dx, cy - dy},
        {"tr", "ssarrowright", cx + dx, cy - dy},
        {"ml", "ssarrowleft", cx - dx, cy},
        {"mr", "ssarrowright", cx + dx, cy},
        {"bl", "ssarrowleft", cx - dx, cy + dy},
        {"br", "ssarrowright", cx + dx, cy + dy},
    }};
}

void oocostumepreview::on_create() {
    engine::World& w = world();
    // Whatever was earned since the last evaluation is in the lists before
    // the first frame is drawn.
    unlock_costumes(w);
    image_index = 0;
    image_speed = kFrameSpeed;
    set_scale(preview_scale(), preview_scale());
    const auto spots = wardrobe_arrows(w, x(), y());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto* b = w.create_as<moobutton>(type::moobutton, spots[i].x, spots[i].y);
        if (!b) continue;
        b->action = spots[i].action;
        b->set_sprite(w.sprites().find(spots[i].image));
        b->set_scale(menu_scale(), menu_scale());
        arrows[i] = b->id();
    }
}

void oocostumepreview::on_destroy() {
    costume_file_save(world());
    // The arrows are the wardrobe's; a menu change may have taken them already.
    for (engine::InstanceId id : arrows) world().destroy(id);
}

// Leaving the menus by a scene switch, or quitting the game, ends the
// wardrobe without its destruction; the choice is kept all the same.
void oocostumepreview::on_scene_end() { costume_file_save(world()); }
void oocostumepreview::on_run_end() { costume_file_save(world()); }

void oocostumepreview::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const Globals& g = globals();
    const engine::SpriteCatalogue& s = w.sprites();
    const int frame = static_cast<int>(std::floor(image_index));
    const double scale = image_xscale();
    list.sprite(s.find("ssplayer"), frame, x(), y(), scale, scale);
    // Looked up every frame, so an arrow's step shows at once.
    struct Layer {
        const std::vector<int>& list;
        int selection;
        const std::vector<double>& offsets;
    };
    for (const Layer& l : {Layer{g.a_bot, g.cc_bot, g.a3_idley}, Layer{g.a_mid, g.cc_mid, g.a2_idley},
                           Layer{g.a_top, g.cc_top, g.a1_idley}}) {
        const double dy = idle_offset(l.offsets, frame) * scale;
        list.sprite(s.find_number(costume_at(l.list, l.selection)), 0, x(), y() + dy, scale, scale);
    }
}

void oocostumepreview::write_fields(nlohmann::json& out) const {
    out["arrows"] = arrows;
}

oocostumepreview* open_wardrobe(engine::World& world) {
    // Centred across the screen and in the band under the title image, which
    // the menus keep showing here: at the very centre the top row of arrows
    // would reach into the title on squat screens.
    return world.create_as<oocostumepreview>(type::oocostumepreview, globals().gui_width / 2, menu_band_centre());
}

void register_costume_types(engine::World& world) {
    world.types().add(type_desc<oocostumepreview>(type::oocostumepreview, "oocostumepreview", "ssplayer"));
}

}  // namespace game
