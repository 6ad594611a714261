// Setting up a world: which asset files a run needs, and that a run whose
// assets cannot be read gets no game registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio.hpp"
#include "engine/backends/headless/headless_audio.hpp"
#include "engine/runtime/world.hpp"
#include "game/world_setup.hpp"
#include "support/game_fixture.hpp"

TEST(WorldSetup, NeedsTheManifestAndTheSoundsOnlyWhenAskedFor) {
    struct Case {
        bool manifest, sounds, ok;
        const char* error;  // a part of the message
    };
    const Case cases[] = {
        {false, true, false, "manifest.json"},
        {true, true, false, "sounds.json"},
        {true, false, true, ""},
    };
    for (const Case& c : cases) {
        testing_support::TempDir assets;
        if (c.manifest)
            std::filesystem::copy_file(std::string(BW_ASSET_DIR) + "/manifest.json", assets.file("manifest.json"));
        engine::Audio audio{std::make_unique<engine::HeadlessAudioDevice>()};
        engine::World world;
        game::WorldSetup setup;
        setup.assets = assets.path;
        setup.sounds = c.sounds;
        std::string error;
        EXPECT_EQ(game::set_up_world(world, audio, setup, error), c.ok) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(world.scene_by_number(game::scene::ini_room) != nullptr, c.ok) << error;
    }
}
