// The whole game on the shipped levels, started and brought to the title
// screen, with helpers that find widgets as a player sees them and press
// them where they are drawn (the centre of their box).
#pragma once

#include <filesystem>
#include <string>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"
#include "game/core/type_ids.hpp"
#include "game/ui/controller_menu.hpp"
#include "game/ui/moobutton.hpp"
#include "game/ui/moolvlbutton.hpp"
#include "support/game_fixture.hpp"

namespace testing_support {

inline GameOptions shipped_levels(GameOptions o = {}) {
    if (o.data_dir.empty()) o.data_dir = std::string(BW_SOURCE_DIR) + "/assets/levels";
    return o;
}

class UiGame : public GameFixture {
public:
    // `before_start` runs before the root's start-up (to seed save files).
    explicit UiGame(GameOptions o = {}) : GameFixture(no_start(shipped_levels(o))) {}
    ~UiGame() { game::reset_globals(); }

    void start_and_reach_menus() {
        world.start();
        EXPECT_TRUE(settle(game::scene::menu_main));
    }
    // Steps until `scene` is open and no fade runs.
    bool settle(int scene, int limit = 600) {
        return step_until([&] { return world.scene() == scene && !world.exists(game::type::ootransition); }, limit);
    }

    game::controller_menu* menu() { return dynamic_cast<game::controller_menu*>(world.first(game::type::controller_menu)); }
    game::moobutton* button(const std::string& action) {
        for (engine::Instance* i : world.all(game::type::moobutton)) {
            auto* b = dynamic_cast<game::moobutton*>(i);
            if (b && b->action == action) return b;
        }
        return nullptr;
    }
    int buttons(const std::string& action) {
        int n = 0;
        for (engine::Instance* i : world.all(game::type::moobutton))
            n += dynamic_cast<game::moobutton*>(i)->action == action;
        return n;
    }
    game::moolvlbutton* level_button(const std::string& name) {
        for (engine::Instance* i : world.all(game::type::moolvlbutton)) {
            auto* b = dynamic_cast<game::moolvlbutton*>(i);
            if (b && b->name == name) return b;
        }
        return nullptr;
    }

    // A press and release at a GUI point, one frame each, then one more frame.
    void tap(double gx, double gy) {
        pointer_down(0, gx, gy);
        step();
        pointer_up(0, gx, gy);
        step();
    }
    // Taps an instance at the centre of its box; false when it is not there.
    bool tap(const engine::Instance* inst) {
        if (!inst) return false;
        const engine::Rect r = inst->bbox();
        tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        return true;
    }
    bool tap_button(const std::string& action) { return tap(button(action)); }
    // Opens a menu the way a player does, through the buttons that lead to it.
    bool open_menu(const std::string& menu) {
        if (menu == "play" || menu == "credits" || menu == "options") return tap_button(menu == "play" ? "play" : menu);
        if (menu == "store") return tap_button("store_open");
        if (menu.rfind("world", 0) == 0) return tap_button("play") && tap_button(menu);
        return false;
    }
    // Opens a shipped level from its world's level select.
    bool open_level(const std::string& world_menu, const std::string& number) {
        if (!open_menu(world_menu) || !tap(level_button(number))) return false;
        return settle(game::scene::gameroom);
    }

private:
    static GameOptions no_start(GameOptions o) {
        o.start = false;
        return o;
    }
};

}  // namespace testing_support
