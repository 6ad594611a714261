// The wardrobe in the menu scene: what it draws, its arrows over one and
// several unlocked pieces, choices out of step with the progress, the costume
// file it writes on every choice and on closing, and its fit on every screen shape.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "game/actors/passive_blocks.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/costumes/costumes.hpp"
#include "game/costumes/oocostumepreview.hpp"
#include "game/levels/progress.hpp"
#include "game/scene/level_fixture.hpp"
#include "game/ui/menu_layout.hpp"
#include "game/ui/menu_load.hpp"
#include "game/ui/moobutton.hpp"
#include "support/draw_queries.hpp"
#include "support/game_fixture.hpp"

using namespace testing_support;

namespace {

constexpr int kTop5 = 142, kTop1 = 138;  // gold in a01..a05, complete a03

class WardrobeGame : public GameFixture {
public:
    explicit WardrobeGame(GameOptions o = {}) : GameFixture(o) { reach_menus(); }
    ~WardrobeGame() { game::reset_globals(); }

    void reach_menus() {
        EXPECT_TRUE(step_until([&] { return world.scene() == game::scene::menu_main; }));
        step_until([&] { return !world.exists(game::type::ootransition); });
    }
    // Stores level states as the level select would, and saves them.
    void progress(const std::map<std::string, double>& states) {
        for (const auto& [id, state] : states) (*game::globals().save_map)[id] = state;
        game::save_game(world);
    }
    void gold_a01_to_a05() {
        progress({{"a01.alv", 3}, {"a02.alv", 3}, {"a03.alv", 3}, {"a04.alv", 3}, {"a05.alv", 3}});
    }
    // The wardrobe as a player opens it: the "store" menu in place of the
    // main menu, whose buttons would otherwise lie under the arrows.
    game::oocostumepreview* open() {
        game::menu_load(world, "store");
        auto* w = dynamic_cast<game::oocostumepreview*>(world.first(game::type::oocostumepreview));
        step();
        return w;
    }
    game::moobutton* arrow(const std::string& action) {
        for (auto* b : world.all(game::type::moobutton))
            if (auto* m = dynamic_cast<game::moobutton*>(b); m && m->action == action) return m;
        return nullptr;
    }
    void click(const std::string& action) {
        game::moobutton* b = arrow(action);
        ASSERT_NE(b, nullptr) << action;
        const engine::Rect r = b->bbox();
        pointer_down(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        pointer_up(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        step();
    }
    // The costume images drawn over the enlarged body in the last frame,
    // bottom, middle, top.
    std::vector<engine::DrawCmd> layers() {
        std::vector<engine::DrawCmd> out;
        for (const engine::DrawCmd& c : world.gui_draw().commands())
            if (c.kind == engine::DrawCmd::Kind::sprite && c.xscale == 4 &&
                c.sprite != world.sprites().find("ssplayer"))
                out.push_back(c);
        return out;
    }
    int image(int number) const { return world.sprites().find_number(number); }
    void restart_game() {
        world.restart_run();
        step();
        reach_menus();
    }
};

TEST(Wardrobe, FreshStartShowsTheBareBodyAndEveryArrowKeepsTheBlank) {
    WardrobeGame g;
    const game::Globals& gl = game::globals();
    game::oocostumepreview* w = g.open();
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->x(), gl.gui_width / 2);
    EXPECT_DOUBLE_EQ(w->y(), game::menu_band_centre());

    // Six tinted arrows in three rows, left arrows left of the preview.
    const char* rows[3][2] = {{"tl", "tr"}, {"ml", "mr"}, {"bl", "br"}};
    double last_y = -1e9;
    for (auto& row : rows) {
        game::moobutton* l = g.arrow(row[0]);
        game::moobutton* r = g.arrow(row[1]);
        ASSERT_TRUE(l && r);
        EXPECT_EQ(l->sprite_index(), g.world.sprites().find("ssarrowleft"));
        EXPECT_EQ(r->sprite_index(), g.world.sprites().find("ssarrowright"));
        EXPECT_EQ(l->colourise, 1);
        EXPECT_LT(l->x(), w->x());
        EXPECT_GT(r->x(), w->x());
        EXPECT_DOUBLE_EQ(l->y(), r->y());
        EXPECT_GT(l->y(), last_y);
        last_y = l->y();
    }

    // The idle body at four times its size, its frame going by 0.12 a frame,
    // and the layers following the idle offsets of that frame.
    const double bot[] = {0, 0, 1, 0}, midtop[] = {0, 1, 2, 1};
    for (int k = 0; k < 40; ++k) {
        const double before = w->image_index;
        g.step();
        EXPECT_NEAR(w->image_index, std::fmod(before + 0.12, 4.0), 1e-9) << k;
        const int frame = static_cast<int>(std::floor(w->image_index));
        auto bodies = drawn(g.world, g.world.gui_draw(), "ssplayer");
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].frame, frame) << k;
        EXPECT_EQ(bodies[0].xscale, 4);
        EXPECT_EQ(bodies[0].yscale, 4);
        auto l = g.layers();
        ASSERT_EQ(l.size(), 3u);
        EXPECT_DOUBLE_EQ(l[0].y - w->y(), bot[frame] * 4) << k;
        EXPECT_DOUBLE_EQ(l[1].y - w->y(), midtop[frame] * 4) << k;
        EXPECT_DOUBLE_EQ(l[2].y - w->y(), midtop[frame] * 4) << k;
        for (const auto& c : l) {
            EXPECT_EQ(c.sprite, g.image(game::kBlankCostumeImage));
            EXPECT_EQ(c.frame, 0);
            EXPECT_DOUBLE_EQ(c.x, w->x());
        }
    }

    for (const char* a : {"tl", "tr", "ml", "mr", "bl", "br"}) g.click(a);
    EXPECT_EQ(gl.cc_top + gl.cc_mid + gl.cc_bot, 0);
    EXPECT_EQ(g.layers()[2].sprite, g.image(game::kBlankCostumeImage));
}

TEST(Wardrobe, ArrowsWrapOverTheUnlockedPiecesAndShowAtOnce) {
    WardrobeGame g;
    g.gold_a01_to_a05();  // a03 gold counts as complete too
    const game::Globals& gl = game::globals();
    const auto file_text = [&] {
        std::ifstream in(g.save.file("ctm.ini"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    g.open();
    // Unlocked while the wardrobe opened, in rule order.
    ASSERT_EQ(gl.a_top, (std::vector<int>{170, kTop5, kTop1}));
    ASSERT_EQ(gl.a_mid.size(), 1u);
    const struct {
        const char* action;
        int cc_top;
        int shown;
    } steps[] = {{"tr", 1, kTop5}, {"tr", 2, kTop1}, {"tr", 0, 170}, {"tl", 2, kTop1}, {"tl", 1, kTop5},
                 {"ml", 1, kTop5}, {"mr", 1, kTop5}};
    for (const auto& s : steps) {
        g.click(s.action);
        EXPECT_EQ(gl.cc_top, s.cc_top) << s.action;
        EXPECT_EQ(gl.cc_mid, 0) << s.action;
        // The click's own frame drew the new choice, and the costume file
        // holds it already: a closed browser tab never closes the wardrobe.
        EXPECT_EQ(g.layers()[2].sprite, g.image(s.shown)) << s.action;
        const std::string text = file_text();
        EXPECT_NE(text.find("t=" + std::to_string(s.cc_top)), std::string::npos) << s.action << "\n" << text;
        EXPECT_NE(text.find("m=0"), std::string::npos) << s.action << "\n" << text;
    }
}

TEST(Wardrobe, ClosingWritesTheChoiceAndTheNextStartWearsIt) {
    WardrobeGame g;
    g.gold_a01_to_a05();
    g.open();
    g.click("tr");
    g.click("br");  // a single bottom piece: stays at the blank
    // The next menu takes the wardrobe and its arrows away.
    game::menu_load(g.world, "main");
    g.step();
    EXPECT_FALSE(g.world.exists(game::type::oocostumepreview));
    for (const char* a : {"tl", "tr", "ml", "mr", "bl", "br"}) EXPECT_EQ(g.arrow(a), nullptr) << a;
    std::ifstream in(g.save.file("ctm.ini"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("t=1"), std::string::npos) << text;
    EXPECT_NE(text.find("b=0"), std::string::npos) << text;

    game::globals().cc_top = 0;
    g.restart_game();
    const game::Globals& gl = game::globals();
    EXPECT_EQ(gl.cc_top, 1);
    EXPECT_EQ(game::costume_at(gl.a_top, gl.cc_top), kTop5);

    // Back in the wardrobe, one more step; then straight into a level (a
    // scene switch, no menu change): the choice is written all the same,
    // and the start block and the player wear it.
    g.open();
    g.click("tr");
    {
        std::ofstream f(g.data.file("t01.alv"));
        f << level_text("t01.alv", {"B......B", "..S...D.", "########", "B......B"});
    }
    game::globals().nextlevel = "t01.alv";
    g.world.goto_scene(game::scene::gameroom);
    g.step(2);
    std::ifstream again(g.save.file("ctm.ini"));
    text.assign((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("t=2"), std::string::npos) << text;
    auto* start = dynamic_cast<game::oblock017*>(g.world.first(game::type::oblock017));
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->topimg, kTop1);
    EXPECT_EQ(start->botimg, 170);
    game::set_gamemode(g.world, 1);
    g.step(2);
    auto* player = dynamic_cast<game::ooplayer*>(g.world.first(game::type::ooplayer));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->cost_top, kTop1);
    EXPECT_FALSE(drawn(g.world.world_draw(), g.image(kTop1)).empty());
}

// Quitting the game (the window closed, the phone's back key on the title
// screen) with the wardrobe open still keeps the last choice; a second end
// of the run writes nothing new.
TEST(Wardrobe, QuittingWithTheWardrobeOpenKeepsTheChoice) {
    WardrobeGame g;
    g.gold_a01_to_a05();
    g.open();
    g.click("tr");
    auto read = [&] {
        std::ifstream in(g.save.file("ctm.ini"));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The arrow wrote the file already; the run's end writes it again.
    std::remove(g.save.file("ctm.ini").c_str());
    g.world.finish_run();
    EXPECT_NE(read().find("t=1"), std::string::npos) << read();
    std::remove(g.save.file("ctm.ini").c_str());
    g.world.finish_run();
    EXPECT_EQ(read(), "");
}

TEST(Wardrobe, ChoicesOutOfStepWithTheProgressFallBackToTheBlank) {
    WardrobeGame g;
    g.gold_a01_to_a05();  // three tops, one middle, one bottom
    {
        std::ofstream f(g.save.file("ctm.ini"), std::ios::trunc);
        f << "[c]\nt=5\nm=-1\nb=0.5\n";
    }
    g.restart_game();
    const game::Globals& gl = game::globals();
    EXPECT_EQ(gl.cc_top, 0);
    EXPECT_EQ(gl.cc_mid, 0);
    EXPECT_EQ(gl.cc_bot, 0);
    int lines = 0;
    for (const auto& l : g.world.log().lines())
        if (l.text.find("costume choice") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 3);

    // The wardrobe opens as usual on the blanks.
    ASSERT_NE(g.open(), nullptr);
    for (const auto& c : g.layers()) EXPECT_EQ(c.sprite, g.image(170));
    // A choice past the end of its list (the lists are the progress's, the
    // choice a stale one) comes back into the list by either arrow.
    game::globals().cc_top = 7;
    g.click("tl");
    EXPECT_EQ(gl.cc_top, 0);
    game::globals().cc_top = 7;
    g.click("tr");
    EXPECT_EQ(gl.cc_top, 2);
    game::globals().cc_top = -4;
    g.click("tr");
    EXPECT_EQ(gl.cc_top, 0);

    // A good choice in the file is kept (the wardrobe, closing, writes its own first).
    g.world.destroy(g.world.first(game::type::oocostumepreview));
    {
        std::ofstream f(g.save.file("ctm.ini"), std::ios::trunc);
        f << "[c]\nt=2\nm=0\nb=0\n";
    }
    g.restart_game();
    EXPECT_EQ(gl.cc_top, 2);
}

TEST(Wardrobe, FitsEveryScreenShape) {
    const struct {
        int platform;
        double w, h;
        const char* what;
    } screens[] = {
        {0, 640, 480, "4:3 window"},      {0, 2520, 1080, "21:9 window"},   {3, 2048, 1536, "4:3 tablet"},
        {4, 2400, 1080, "wide phone"},    {3, 1080, 1920, "portrait 9:16"}, {4, 1080, 2520, "portrait 9:21"},
        {3, 1536, 2048, "portrait tablet"},
    };
    for (const auto& s : screens) {
        GameOptions o;
        o.platform = s.platform;
        o.display_width = s.w;
        o.display_height = s.h;
        WardrobeGame g(o);
        const double gw = game::globals().gui_width, gh = game::globals().gui_height;
        game::oocostumepreview* w = g.open();
        ASSERT_NE(w, nullptr);
        const double half = game::wardrobe_preview_half_size(g.world);
        const engine::Rect preview{w->x() - half, w->y() - half, w->x() + half, w->y() + half};
        // The menu's back button takes the top-right corner; the title image
        // stays above the wardrobe.
        const engine::Rect back{gw - 40, 0, gw, 40};
        const engine::Rect title = game::menu_title_box(g.world, "ssmaintitle_vec");
        ASSERT_FALSE(title.empty());
        EXPECT_FALSE(preview.overlaps(title)) << s.what;
        const engine::Rect screen{0, 0, gw, gh};
        EXPECT_TRUE(screen.contains(preview.left, preview.top) && screen.contains(preview.right, preview.bottom))
            << s.what;
        std::vector<engine::Rect> boxes;
        for (const char* a : {"tl", "tr", "ml", "mr", "bl", "br"}) {
            const engine::Rect r = g.arrow(a)->bbox();
            EXPECT_TRUE(screen.contains(r.left, r.top) && screen.contains(r.right, r.bottom)) << s.what << " " << a;
            EXPECT_FALSE(r.overlaps(preview)) << s.what << " " << a;
            EXPECT_FALSE(r.overlaps(back)) << s.what << " " << a;
            EXPECT_FALSE(r.overlaps(title)) << s.what << " " << a;
            for (const engine::Rect& other : boxes) EXPECT_FALSE(r.overlaps(other)) << s.what << " " << a;
            boxes.push_back(r);
        }
    }
}

}  // namespace
