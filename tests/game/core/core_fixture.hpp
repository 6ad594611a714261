// The whole game, headless, for the core's tests: the shared game fixture
// plus the clean-up the global state needs between tests (the level scene's
// virtual keys point into this world's input) and a few shortcuts.
#pragma once

#include "engine/audio/audio.hpp"
#include "game/core/globals.hpp"
#include "game/core/ini.hpp"
#include "game/core/type_ids.hpp"
#include "game/services/analytics.hpp"
#include "support/game_fixture.hpp"

namespace core_testing {

class CoreFixture : public testing_support::GameFixture {
public:
    explicit CoreFixture(testing_support::GameOptions o = {}) : GameFixture(o) {}
    ~CoreFixture() {
        game::reset_globals();
        game::kiv_analytics_shutdown();
    }

    game::ini* root() { return dynamic_cast<game::ini*>(world.first(game::type::ini)); }
    // Switches scene at once (the end of one frame) without a fade.
    void enter_scene(int scene) {
        world.goto_scene(scene);
        step();
    }
    bool playing(int sound) const { return audio.is_playing(sound); }
};

inline testing_support::GameOptions on_platform(int platform, double w = 640, double h = 480) {
    testing_support::GameOptions o;
    o.platform = platform;
    o.display_width = w;
    o.display_height = h;
    return o;
}

// Registered but not started: no root, no start-up sequence.
inline testing_support::GameOptions not_started() {
    testing_support::GameOptions o;
    o.start = false;
    return o;
}

}  // namespace core_testing
