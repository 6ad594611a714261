// The sound catalogue and the rules of playing sounds and music.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core_fixture.hpp"
#include "game/core/sound.hpp"

using core_testing::CoreFixture;

// Checks the sound names against the built catalogue, and the rules for starting, replacing and
// stopping voices. Effects go through play_sound and play_sound_on and obey the sound setting,
// while play_music obeys the music setting, stops the other tracks and keeps its voice in bgmusic.
// Here the settings decide whether a new sound may start, so turning one off leaves running voices
// alone.
TEST(SoundCatalogue, NamesMatchTheBuiltCatalogue) {
    std::ifstream in(std::string(BW_ASSET_DIR) + "/sounds.json");
    ASSERT_TRUE(in) << "sounds.json not built";
    const nlohmann::json cat = nlohmann::json::parse(in);
    // Keyed by id, so the order of the entries in the JSON array does not matter.
    std::map<int, std::string> built;
    for (const auto& s : cat["sounds"]) built[s["id"].get<int>()] = s["name"].get<std::string>();
    for (int n = 0; n < game::kSoundCount; ++n) {
        const std::string& name = game::sound_name(n);
        // 56 is a gap inside the range: its name is empty and it is not compared with the
        // catalogue.
        if (n == 56) {
            EXPECT_EQ(name, "");
            continue;
        }
        EXPECT_EQ(name, built[n]) << n;
    }
    EXPECT_EQ(game::sound_name(64), "");
}

TEST(Sound, EffectsFollowTheSoundSettingAtTheirPriorities) {
    CoreFixture f;
    game::play_sound(f.world, game::snd::click, 0);
    engine::Emitter em = f.audio.create_emitter(10, 10);
    const engine::VoiceId v = game::play_sound_on(f.world, em, game::snd::laser, 1, game::kPriorityHazardLoop);
    ASSERT_NE(v, engine::kNoVoice);
    // play_sound takes no priority and its voice gets 80; play_sound_on uses the one passed in,
    // here 10 for a hazard loop.
    for (const auto& voice : f.audio.voices()) {
        if (voice.sound == game::snd::click) {
            EXPECT_EQ(voice.priority, 80);
        }
        if (voice.sound == game::snd::laser) {
            EXPECT_EQ(voice.priority, 10);
            EXPECT_TRUE(voice.loop);
            EXPECT_EQ(voice.emitter, em.id());
        }
    }
    game::globals().sound = 0;
    game::play_sound(f.world, game::snd::back, 0);
    EXPECT_EQ(game::play_sound_on(f.world, em, game::snd::door_open, 0, 30), engine::kNoVoice);
    EXPECT_FALSE(f.playing(game::snd::back));
    EXPECT_TRUE(f.playing(game::snd::laser));  // switching sound off stops nothing
}

TEST(Sound, MusicReplacesTheOtherTracksUnlessMusicIsOff) {
    CoreFixture f;
    game::Globals& g = game::globals();
    game::play_music(f.world, game::snd::music_main, 1);
    const engine::VoiceId menu = g.bgmusic;
    ASSERT_NE(menu, engine::kNoVoice);
    // The click shows that a change of track stops music only.
    game::play_sound(f.world, game::snd::click, 0);
    game::play_music(f.world, game::snd::music_tri, 1);
    EXPECT_FALSE(f.playing(game::snd::music_main));
    EXPECT_TRUE(f.playing(game::snd::music_tri));
    EXPECT_TRUE(f.playing(game::snd::click));
    EXPECT_NE(g.bgmusic, menu);

    g.music = 0;
    // Kept to show that a refused play_music leaves bgmusic on the track that is still running.
    const engine::VoiceId tri = g.bgmusic;
    game::play_music(f.world, game::snd::music_poly, 1);
    EXPECT_TRUE(f.playing(game::snd::music_tri));  // not even the other tracks stop
    EXPECT_FALSE(f.playing(game::snd::music_poly));
    EXPECT_EQ(g.bgmusic, tri);
}

TEST(Sound, StopAllSfxStopsTheLevelLoopsOnly) {
    CoreFixture f;
    // 41 lies between stopped ids and yet has to keep playing, so the rule is a list of sounds and
    // not a plain range.
    const int stopped[] = {37, 38, 39, 40, 46, 42, 33, 34, 35, 36};
    const int kept[] = {0, 32, 41, 47, 55};
    for (int s : stopped) game::play_sound(f.world, s, 0);
    for (int s : kept) game::play_sound(f.world, s, 0);
    game::play_music(f.world, game::snd::music_square, 1);
    game::stop_all_sfx(f.world);
    for (int s : stopped) EXPECT_FALSE(f.playing(s)) << s;
    for (int s : kept) EXPECT_TRUE(f.playing(s)) << s;
    EXPECT_TRUE(f.playing(game::snd::music_square));
}

TEST(Sound, RandomPicksCoverTheRangeEvenly) {
    CoreFixture f;
    std::map<int, int> seen;
    // 7000 draws over the seven ids 15 to 21 give 1000 expected for each. For even, independent
    // draws the standard deviation is about 29, so a margin of 150 allows roughly five of them.
    for (int i = 0; i < 7000; ++i) ++seen[game::random_sound(f.world, game::snd::foot_first, game::snd::foot_last)];
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.begin()->first, 15);
    EXPECT_EQ(seen.rbegin()->first, 21);
    for (auto [s, n] : seen) EXPECT_NEAR(n, 1000, 150) << s;
}
