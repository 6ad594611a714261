// The actions no screen of the game carries yet, and the website's guard.
#include <gtest/gtest.h>

#include "engine/storage/ini_file.hpp"
#include "game/ui/menu_actions.hpp"
#include "ui_fixture.hpp"

namespace {

using testing_support::UiGame;

TEST(Actions, OnlyPlainWebAddressesAreOpened) {
    // The scheme may be in capitals, but something must follow the slashes, and a space or line
    // break refuses the whole address even when its start is well formed.
    const struct {
        const char* address;
        bool ok;
    } cases[] = {
        {"https://example.org/game", true}, {"HTTP://example.org", true}, {"", false},
        {"https://", false},                {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://a.org/ x", false},        {"https://a.org/\nx", false},  {"ftp://a.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(game::is_web_address(c.address), c.ok) << c.address;
}

TEST(Actions, WebsiteWithoutAnAddressOpensNothing) {
    UiGame g;
    g.start_and_reach_menus();
    auto* b = g.world.create_as<game::moobutton>(game::type::moobutton, 10, 10);
    b->action = "website";
    // Called directly instead of through a press, so an event recorded here could not come from a
    // click being dispatched.
    game::action_website(*b);
    EXPECT_TRUE(g.desktop.events().empty());
    EXPECT_EQ(game::website_address(), "");  // this build has none set
}

TEST(Actions, ParticleAndControlTogglesNameTheNewValueAndSave) {
    UiGame g;
    g.start_and_reach_menus();
    auto* b = g.world.create_as<game::moobutton>(game::type::moobutton, 10, 10);
    // Expecting 0 after one call relies on particles being on at the start; the second call shows
    // that the toggle goes both ways.
    game::action_toggleparticles(*b);
    EXPECT_EQ(game::globals().enable_particles, 0);
    EXPECT_EQ(b->name, "Particle Effects: Off");
    game::action_toggleparticles(*b);
    EXPECT_EQ(b->name, "Particle Effects: On");

    // Besides the swap between 1 and 2, a start value of 4 must land on 2, not on 5 or 1.
    const struct {
        int from, to;
        const char* caption;
    } controls[] = {{1, 2, "Controls: One Handed"}, {2, 1, "Controls: Two Handed"}, {4, 2, "Controls: One Handed"}};
    for (const auto& c : controls) {
        game::globals().controls = c.from;
        game::action_togglecontrols(*b);
        EXPECT_EQ(game::globals().controls, c.to);
        EXPECT_EQ(b->name, c.caption);
        // Read back from disk in each round, so a toggle that changed only the global fails; the
        // default of -1 matches no expected value, so a missing key fails too.
        const engine::IniFile ini = engine::IniFile::load(g.save.file("options.ini"));
        EXPECT_EQ(ini.read_real("Options", "controls", -1), c.to);
    }
}

}  // namespace
