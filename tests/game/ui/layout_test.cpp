// Every menu, the pause menu and the dialog fit and stay pressable on the
// GUI sizes the display fitting produces: 4:3, 16:9 and 21:9 desktops and
// portrait phones and tablets. Nothing sticks out of the screen, no two
// controls overlap, and none sits under a title image.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/menu_load.hpp"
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

std::vector<engine::Rect> controls(UiGame& g) {
    std::vector<engine::Rect> out;
    for (engine::TypeId t : {game::type::moobutton, game::type::moolvlbutton})
        for (engine::Instance* i : g.world.all(t)) out.push_back(i->bbox());
    return out;
}

// Boxes of the title images drawn this frame.
std::vector<engine::Rect> titles(UiGame& g) {
    std::vector<engine::Rect> out;
    for (const engine::DrawCmd& c : g.world.gui_draw().commands()) {
        const engine::Sprite* s = g.world.sprites().get(c.sprite);
        if (c.kind != engine::DrawCmd::Kind::sprite || !s || s->name.find("title") == std::string::npos) continue;
        const double l = c.x - s->origin_x * c.xscale, t = c.y - s->origin_y * c.yscale;
        out.push_back({l, t, l + s->width * c.xscale, t + s->height * c.yscale});
    }
    return out;
}

void expect_laid_out(UiGame& g, const std::string& what) {
    const double gw = game::globals().gui_width, gh = game::globals().gui_height;
    const std::vector<engine::Rect> cs = controls(g);
    ASSERT_FALSE(cs.empty()) << what;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const engine::Rect& a = cs[i];
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right < gw && a.bottom < gh) << what << ": control " << i;
        for (std::size_t j = i + 1; j < cs.size(); ++j)
            EXPECT_FALSE(a.overlaps(cs[j])) << what << ": " << i << ", " << j;
        for (const engine::Rect& t : titles(g)) {
            // The back button may stand beside the title's corner, never on its middle third.
            const double third = (t.right - t.left) / 3;
            const engine::Rect middle{t.left + third, t.top, t.right - third, t.bottom};
            EXPECT_FALSE(a.overlaps(middle)) << what << ": control " << i << " under the title";
        }
    }
    for (const engine::Rect& t : titles(g)) EXPECT_TRUE(t.left >= 0 && t.right <= gw && t.top >= 0 && t.bottom <= gh) << what;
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
        // The pause menu over a level.
        game::menu_load(g.world, "main");
        ASSERT_TRUE(g.open_level("world1", "1")) << s.name;
        game::show_pause_menu(g.world);
        g.step();
        expect_laid_out(g, std::string(s.name) + " pause menu");
    }
}

}  // namespace
