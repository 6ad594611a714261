// Every menu, the pause menu and the dialog fit and stay pressable on the
// GUI sizes the display fitting produces: 4:3, 16:9 and 21:9 desktops and
// portrait phones and tablets. Nothing sticks out of the screen, no two
// controls overlap, and none sits under a title image.
#include <gtest/gtest.h>

#include <vector>

#include "game/game.hpp"
#include "game/scene/controller_transitionscreen.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/moopausemenu.hpp"
#include "ui_fixture.hpp"

namespace {

using testing_support::GameOptions;
using testing_support::UiGame;

struct Screen {
    const char* name;
    int platform;
    double w, h;
};
const Screen kScreens[] = {
    {"4:3 desktop", 0, 640, 480},   {"16:9 desktop", 0, 1920, 1080}, {"21:9 desktop", 0, 2560, 1080},
    {"portrait phone", 4, 1080, 2340}, {"portrait tablet", 3, 1536, 2048},
};

struct Control {
    engine::Rect box;
    bool corner;  // the back button in the top-right corner
};
std::vector<Control> controls(UiGame& g) {
    std::vector<Control> out;
    for (engine::TypeId t : {game::type::moobutton, game::type::moolvlbutton})
        for (engine::Instance* i : g.world.all(t)) {
            const auto* b = dynamic_cast<const game::moobutton*>(i);
            out.push_back({i->bbox(), b && (b->action == "back" || b->action == "exitpausemenu")});
        }
    return out;
}

// Boxes of the GUI images drawn this frame whose name holds `part`.
std::vector<engine::Rect> drawn_boxes(UiGame& g, const std::string& part) {
    std::vector<engine::Rect> out;
    for (const engine::DrawCmd& c : g.world.gui_draw().commands()) {
        const engine::Sprite* s = g.world.sprites().get(c.sprite);
        if (c.kind != engine::DrawCmd::Kind::sprite || !s || s->name.find(part) == std::string::npos) continue;
        const double l = c.x - s->origin_x * c.xscale, t = c.y - s->origin_y * c.yscale;
        out.push_back({l, t, l + s->width * c.xscale, t + s->height * c.yscale});
    }
    return out;
}

void expect_laid_out(UiGame& g, const std::string& what) {
    const double gw = game::globals().gui_width, gh = game::globals().gui_height;
    const std::vector<Control> cs = controls(g);
    ASSERT_FALSE(cs.empty()) << what;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const engine::Rect& a = cs[i].box;
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right < gw && a.bottom < gh) << what << ": control " << i;
        for (std::size_t j = i + 1; j < cs.size(); ++j)
            EXPECT_FALSE(a.overlaps(cs[j].box)) << what << ": " << i << ", " << j;
        for (const engine::Rect& t : drawn_boxes(g, "title")) {
            // The back button may stand beside the title's corner, never on
            // its middle third; every other control keeps off the title.
            const double third = (t.right - t.left) / 3;
            const engine::Rect middle{t.left + third, t.top, t.right - third, t.bottom};
            EXPECT_FALSE(a.overlaps(cs[i].corner ? middle : t)) << what << ": control " << i << " under the title";
        }
    }
    for (const engine::Rect& t : drawn_boxes(g, "title")) EXPECT_TRUE(t.left >= 0 && t.right <= gw && t.top >= 0 && t.bottom <= gh) << what;
}

TEST(Layout, EveryMenuFitsEveryScreen) {
    for (const Screen& s : kScreens) {
        GameOptions o;
        o.platform = s.platform;
        o.display_width = s.w;
        o.display_height = s.h;
        UiGame g(o);
        g.start_and_reach_menus();
        for (const char* menu : {"main", "play", "world1", "options", "credits", "store"}) {
            game::menu_load(g.world, menu);
            g.step();
            expect_laid_out(g, std::string(s.name) + " " + menu);
        }
        // The level's own buttons and the score between them.
        game::menu_load(g.world, "main");
        ASSERT_TRUE(g.open_level("world1", "1")) << s.name;
        g.step();
        const std::vector<engine::Rect> scores = drawn_boxes(g, "ssbackingrectangle");
        ASSERT_EQ(scores.size(), 1u) << s.name;
        for (const Control& c : controls(g)) EXPECT_FALSE(c.box.overlaps(scores[0])) << s.name << ": score";
        // The pause menu over the level.
        game::show_pause_menu(g.world);
        g.step();
        expect_laid_out(g, std::string(s.name) + " pause menu");
        // The level-complete screen with two new costumes, its widest result:
        // the result's backing stays off the title and the buttons.
        game::globals().newcostumes = {140, 150};
        g.world.goto_scene(game::scene::transition_room);
        g.step(2);
        expect_laid_out(g, std::string(s.name) + " level complete");
        const std::vector<engine::Rect> result = drawn_boxes(g, "ssbackingrectangle");
        ASSERT_EQ(result.size(), 1u) << s.name;
        const engine::Rect& r = result[0];
        EXPECT_TRUE(r.left >= 0 && r.right <= game::globals().gui_width) << s.name << ": result";
        for (const Control& c : controls(g)) EXPECT_FALSE(c.box.overlaps(r)) << s.name << ": result";
        for (const engine::DrawCmd& c : g.world.gui_draw().commands()) {
            if (c.kind != engine::DrawCmd::Kind::text || c.text() != game::kCompleteTitle) continue;
            EXPECT_LE(c.y + g.world.sprites().measure(c.font, std::string(c.text())).height * c.yscale / 2, r.top)
                << s.name << ": title";
        }
    }
}

}  // namespace
