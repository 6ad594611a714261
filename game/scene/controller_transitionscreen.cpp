#include "game/scene/controller_transitionscreen.hpp"

#include <algorithm>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/levels/progress.hpp"
#include "game/scene/controller_hud.hpp"
#include "game/scene/hud_text.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/moobutton.hpp"

namespace game {

namespace {

// The medal and the costumes are shown at twice their size, a little apart.
// Everything is laid out for a GUI layer 240 pixels high and shrunk with the
// menus on squat screens.
constexpr double kRowScale = 2;
constexpr double kRowPitch = 40;
constexpr double kRowDy = -10;    // the row's centre from the result's centre
constexpr double kScoreDy = 22;   // the score's centre from the result's centre
constexpr double kTitleY = 1.0 / 5;  // of the screen height
constexpr double kTitleScale = 2;
constexpr double kBackingMargin = 12;
constexpr double kBackingHeight = 72;
constexpr double kButtonsY = 2.0 / 3;  // of the screen height

}  // namespace

std::vector<double> result_row(double cx, int n) {
    std::vector<double> xs;
    for (int k = 0; k <= n; ++k) xs.push_back(cx + (k - n / 2.0) * kRowPitch * menu_scale());
    return xs;
}

double result_centre_y(const engine::World& w) {
    const Globals& g = globals();
    const double s = menu_scale();
    // The result stands round the screen centre, moved up into the middle of
    // the room between the title and the buttons, so the score never runs
    // under the replay button.
    const double title_bottom =
        g.gui_height * kTitleY + w.sprites().measure(game_font(w), kCompleteTitle).height * kTitleScale * s / 2;
    const engine::Sprite* b = w.sprites().get(w.sprites().find("ssclear"));
    const double buttons_top = g.gui_height * kButtonsY - (b ? b->height : 0) * s / 2;
    return std::min(g.gui_height / 2, (title_bottom + buttons_top) / 2);
}

void controller_transitionscreen::on_create() {
    globals().showgui = 1;
    lay_out_buttons();
}

void controller_transitionscreen::lay_out_buttons() {
    engine::World& w = world();
    Globals& g = globals();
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
        const double sc = menu_scale();
        const double x = g.gui_width * b.at - dx * sc, y = g.gui_height * kButtonsY - dy * sc;
        moobutton* btn = nullptr;
        w.for_each(type::moobutton, [&](engine::Instance& i) {
            if (static_cast<moobutton&>(i).action == b.action) btn = static_cast<moobutton*>(&i);
        });
        if (btn) {
            btn->set_position(x, y);
        } else {
            btn = w.create_as<moobutton>(type::moobutton, x, y);
            if (!btn) continue;
            btn->action = b.action;
            btn->set_sprite(image);
            btn->colourise = 0;
        }
        btn->set_scale(sc, sc);
    }
}

void controller_transitionscreen::on_draw_gui(engine::DrawList& list) {
    engine::World& w = world();
    const Globals& g = globals();
    const engine::SpriteCatalogue& s = w.sprites();
    const int font = game_font(w);
    const double sc = menu_scale();
    const double cx = g.gui_width / 2, cy = result_centre_y(w);
    outlined_text(w, list, cx, g.gui_height * kTitleY, kCompleteTitle, 1, engine::HAlign::center,
                  engine::VAlign::middle, kTitleScale * sc);

    // The medal this run earned by its own count, whatever the level's best.
    const int m = get_par_level();
    const int n = static_cast<int>(g.newcostumes.size());
    const std::vector<double> row = result_row(cx, n);
    const int backing = s.find("ssbackingrectangle");
    if (const engine::Sprite* b = s.get(backing)) {
        const double width =
            std::max<double>(b->width * sc, row.back() - row.front() + (kRowPitch + kBackingMargin) * sc);
        list.sprite(backing, 0, cx, cy, width / b->width, kBackingHeight * sc / b->height);
    }
    const double ry = cy + kRowDy * sc, rs = kRowScale * sc;
    list.sprite(s.find("ssparsquare"), m, row[0], ry, rs, rs);
    // A costume is shown worn: the bare body with the piece over it.
    const int body = s.find("ssplayer");
    for (int k = 0; k < n; ++k) {
        list.sprite(body, 0, row[k + 1], ry, rs, rs);
        list.sprite(s.find_number(g.newcostumes[k]), 0, row[k + 1], ry, rs, rs);
    }
    list.text(font, cx, cy + kScoreDy * sc, score_text(), engine::kWhite, 1, engine::HAlign::center,
              engine::VAlign::middle, sc, sc);
}

}  // namespace game
