// The options file and the music rule of saving it.
#include <gtest/gtest.h>

#include <fstream>

#include "core_fixture.hpp"
#include "engine/storage/ini_file.hpp"
#include "game/core/settings.hpp"
#include "game/core/sound.hpp"
#include "game/game.hpp"

using core_testing::CoreFixture;

namespace {

// Covers reading and writing options.ini and what saving does to the music. The loading test puts
// raw text into the fixture's save location and calls load_options on a game that has not been
// started. The other tests change the shared settings, call save_options and then look at the file
// or at the audio voices. Saving applies the music setting as well: off silences every voice, and
// on starts the scene's track, if it has one, unless it is already playing.
void write_options(const CoreFixture& f, const std::string& text) {
    std::ofstream(f.save.file("options.ini"), std::ios::binary) << text;
}

}  // namespace

TEST(Options, ReadWhatCanBeReadAndDefaultTheRest) {
    struct Case {
        const char* text;
        int sound, music, controls, particles;
    };
    // Words, empty values, nan and 1e300 give the default of 1, as does a key under another
    // section. A whole number is kept even when it is unusual, such as 7 for music.
    const Case cases[] = {
        {"", 1, 1, 1, 1},  // no file at all
        {"[Options]\nsound=0\nmusic=0\ncontrols=3\nparticles=0\n", 0, 0, 3, 0},
        {"[Options]\nsound=off\nmusic=\ncontrols=2\n\x01\xff garbage\n", 1, 1, 2, 1},
        {"[Other]\nsound=0\n", 1, 1, 1, 1},
        {"\x89PNG\r\n\x1a\n\0\0binary", 1, 1, 1, 1},
        {"[Options]\ncontrols=1e300\nsound=nan\nmusic=7\n", 1, 7, 1, 1},
        {"[Options]\nsound=1.5\nmusic=0.9\ncontrols=2.5\nparticles=1.2\n", 0, 0, 0, 0},  // fractions are other values
    };
    for (const Case& c : cases) {
        CoreFixture f(core_testing::not_started());
        // An empty text writes nothing, so that case tests a missing file and not an empty one.
        if (*c.text) write_options(f, c.text);
        game::load_options();
        const game::Globals& g = game::globals();
        EXPECT_EQ(g.sound, c.sound) << c.text;
        EXPECT_EQ(g.music, c.music) << c.text;
        EXPECT_EQ(g.controls, c.controls) << c.text;
        EXPECT_EQ(g.enable_particles, c.particles) << c.text;
    }
}

TEST(Options, SaveWritesTheFourSettingsAndLoadReadsThemBack) {
    CoreFixture f;
    game::Globals& g = game::globals();
    g.sound = 0;
    g.controls = 4;
    g.enable_particles = 0;
    game::save_options(f.world);
    // The fallback of -1 differs from each expected value, so a key missing from the file cannot
    // pass.
    const engine::IniFile ini = engine::IniFile::load(f.save.file("options.ini"));
    EXPECT_EQ(ini.read_real("Options", "sound", -1), 0);
    EXPECT_EQ(ini.read_real("Options", "music", -1), 1);
    EXPECT_EQ(ini.read_real("Options", "controls", -1), 4);
    EXPECT_EQ(ini.read_real("Options", "particles", -1), 0);
    // g refers to the live settings, so this overwrites them in place and load_options has to
    // bring the saved values back.
    g = game::Globals{};
    game::load_options();
    EXPECT_EQ(g.sound, 0);
    EXPECT_EQ(g.controls, 4);
}

TEST(Options, MusicOffStopsEverySoundAndOnStartsTheScenesTrack) {
    CoreFixture f;
    game::Globals& g = game::globals();
    f.enter_scene(game::scene::gameroom);
    // A looping effect beside the track shows that turning music off clears effects too.
    game::play_sound(f.world, game::snd::fire_loop, 1);
    ASSERT_TRUE(f.playing(game::snd::music_square));

    g.music = 0;
    game::save_options(f.world);
    EXPECT_TRUE(f.audio.voices().empty());

    g.music = 1;
    game::save_options(f.world);
    EXPECT_TRUE(f.playing(game::snd::music_square));
    // One start came from entering the scene and the second from this save.
    EXPECT_EQ(f.sound_starts("snd_music_square"), 2);  // restarted from its beginning
    EXPECT_DOUBLE_EQ(f.audio.voice_gain(g.bgmusic), 1.0);  // full volume until the next mode switch
    // The loop stopped along with the music, and turning music on brings back the track only.
    EXPECT_FALSE(f.playing(game::snd::fire_loop));

    // Saving again with music still on starts nothing.
    game::save_options(f.world);
    EXPECT_EQ(f.sound_starts("snd_music_square"), 2);

    // Sound off leaves what plays alone.
    g.sound = 0;
    game::save_options(f.world);
    EXPECT_TRUE(f.playing(game::snd::music_square));
}

TEST(Options, MusicBackOnByScene) {
    // A track of -1 marks a scene where turning music back on must start nothing.
    const std::pair<int, int> cases[] = {{game::scene::menu_main, game::snd::music_main},
                                         {game::scene::transition_room, -1}};
    for (auto [scene, track] : cases) {
        CoreFixture f;
        f.enter_scene(scene);
        game::globals().music = 0;
        // This save empties the voices first, so whatever plays after the next one was started by
        // it.
        game::save_options(f.world);
        game::globals().music = 1;
        game::save_options(f.world);
        if (track >= 0) {
            EXPECT_TRUE(f.playing(track));
        } else {
            EXPECT_TRUE(f.audio.voices().empty());
        }
    }
}
