#include "game/scene/controller_transitionscreen.hpp"

#include <algorithm>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/levels/progress.hpp"
#include "game/scene/controller_hud.hpp"
#include "game/scene/hud_text.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

// The medal and the costumes are shown at twice their size, a little apart.
constexpr double kRowScale = 2;
constexpr double kRowPitch = 40;
constexpr double kRowDy = -10;    // the row's centre from the screen centre
constexpr double kScoreDy = 22;   // the score's centre from the screen centre
constexpr double kTitleY = 1.0 / 5;  // of the screen height
constexpr double kTitleScale = 2;
constexpr double kBackingMargin = 12;
constexpr double kBackingHeight = 72;

}  // namespace

std::vector<double> result_row(double cx, int n) {
    std::vector<double> xs;
    for (int k = 0; k <= n; ++k) xs.push_back(cx + (k - n / 2.0) * kRowPitch);
    return xs;
}

void controller_transitionscreen::on_create() {
    engine::World& w = world();
    Globals& g = globals();
    g.showgui = 1;
    struct ButtonSpec {
        const char* action;
        const char* image;
        double at;  // share of the screen width
    };
    for (const ButtonSpec& b : {ButtonSpec{"gotomenu", "ssback", 0.25}, ButtonSpec{"replay", "ssclear", 0.5},
                                ButtonSpec{"next", "ssnextlevel", 0.75}}) {
        const int image = w.sprites().find(b.image);
        const engine::Sprite* s = w.sprites().get(image);
        // The button images keep their origin at a corner; each button is
        // centred on its point of the row so the row looks even.
        const double dx = s ? s->width / 2.0 - s->origin_x : 0;
        const double dy = s ? s->height / 2.0 - s->origin_y : 0;
        auto* btn = w.create_as<moobutton>(type::moobutton, g.gui_width * b.at - dx, g.gui_height * 2 / 3 - dy);
        if (!btn) continue;
        btn->action = b.action;
        btn->set_sprite(image);
        btn->colourise = 0;
    }
}

void controller_transitionscreen::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const Globals& g = globals();
    const engine::SpriteCatalogue& s = w.sprites();
    const int font = game_font(w);
    const double cx = g.gui_width / 2, cy = g.gui_height / 2;
    list.text(font, cx, g.gui_height * kTitleY, "Level Complete!", engine::kWhite, 1, engine::HAlign::center,
              engine::VAlign::middle, kTitleScale, kTitleScale);

    // The medal this run earned by its own count, whatever the level's best.
    const int m = get_par_level();
    const int n = static_cast<int>(g.newcostumes.size());
    const std::vector<double> row = result_row(cx, n);
    const int backing = s.find("ssbackingrectangle");
    if (const engine::Sprite* b = s.get(backing)) {
        const double width = std::max<double>(b->width, row.back() - row.front() + kRowPitch + kBackingMargin);
        list.sprite(backing, 0, cx, cy, width / b->width, kBackingHeight / b->height);
    }
    const double ry = cy + kRowDy;
    list.sprite(s.find("ssparsquare"), m, row[0], ry, kRowScale, kRowScale);
    // A costume is shown worn: the bare body with the piece over it.
    const int body = s.find("ssplayer");
    for (int k = 0; k < n; ++k) {
        list.sprite(body, 0, row[k + 1], ry, kRowScale, kRowScale);
        list.sprite(s.find_number(g.newcostumes[k]), 0, row[k + 1], ry, kRowScale, kRowScale);
    }
    list.text(font, cx, cy + kScoreDy, score_text(), engine::kWhite, 1, engine::HAlign::center,
              engine::VAlign::middle);
}

}  // namespace game
