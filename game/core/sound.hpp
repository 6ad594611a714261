// The game's sound rules: the numbered sound catalogue, the three ways a
// sound starts (plain effect, effect on an emitter, music) under the sound
// and music settings, the stop rule for the looping effects, and the choice
// of each world's theme track.
//
// Sound numbers are the ids of the built sound catalogue (sounds.json), so
// a number goes straight to the audio service.
#pragma once

#include <string>

#include "engine/audio/audio.hpp"

namespace engine {
class World;
}

namespace game {

inline constexpr int kSoundCount = 64;

// Sound numbers by role. Where a role has several sounds, *_first and *_last
// bound the range one of them is picked from (random_sound).
namespace snd {
inline constexpr int death_lava = 0, death_acid = 1, death_laser = 2, death_squish = 3;
inline constexpr int death_spike_first = 4, death_spike_last = 7;
inline constexpr int death_blade_first = 8, death_blade_last = 10;
inline constexpr int death_dart_first = 11, death_dart_last = 14;
inline constexpr int foot_first = 15, foot_last = 21;
inline constexpr int jump_first = 22, jump_last = 24;
inline constexpr int land_first = 25, land_last = 27;
inline constexpr int dart_hit_first = 28, dart_hit_last = 31;
inline constexpr int dart_fire = 32;
inline constexpr int crack_first = 33, crack_last = 36;
inline constexpr int fire_loop = 37, acid_loop = 38, piston_down = 39, piston_up = 40;
inline constexpr int door_open = 41, saw_loop = 42;
inline constexpr int bounce_first = 43, bounce_last = 45;
inline constexpr int laser = 46, pressure_switch = 47, toggle_switch = 48;
inline constexpr int block_place = 49, block_pickup = 50, block_reject = 51;
inline constexpr int confirm = 52, back = 53, to_menu = 54, click = 55;
inline constexpr int edit_return = 57, level_complete = 58;
inline constexpr int music_main = 59, music_circle = 60, music_square = 61, music_poly = 62, music_tri = 63;
}  // namespace snd

// Priorities: a higher one wins when voices run short. Plain effects and
// music sit above positional effects, and the constant hazard hums (lava,
// acid, laser) give way first.
inline constexpr int kPriorityPlain = 80;
inline constexpr int kPriorityEmitter = 30;
inline constexpr int kPriorityHazardLoop = 10;

inline constexpr double kMasterGain = 1.5;
// Gain of the level music in place mode, quieter than in play.
inline constexpr double kPlaceMusicGain = 0.25;

// Name of sound n ("" for the unused number 56 and anything out of range).
const std::string& sound_name(int n);

// One number from first..last inclusive, with equal chances.
int random_sound(engine::World& world, int first, int last);

// Plays a sound without position at the plain priority when effects are on.
void play_sound(engine::World& world, int sound, int loop);
// Plays a sound on an emitter when effects are on; the voice, or kNoVoice
// when effects are off (or the sound could not start).
engine::VoiceId play_sound_on(engine::World& world, const engine::Emitter& emitter, int sound, int loop,
                              int priority);
// With music on: stops every music track, starts this one and keeps its
// voice in bgmusic. With music off nothing changes at all.
void play_music(engine::World& world, int sound, int loop);
// Stops the looping hazard hums, the piston strokes and the crumbling floor
// cracks; music and every other sound play on.
void stop_all_sfx(engine::World& world);

// The theme track of the world whose first backdrop is bg1, or -1.
int world_track(int bg1);
// Starts the world's theme track (by bg1), looping, unless it already plays.
void start_world_music(engine::World& world);
// Fades the current music track's gain (0 ms: at once); nothing when no
// track plays.
void set_music_gain(engine::World& world, double gain, double milliseconds);

}  // namespace game
