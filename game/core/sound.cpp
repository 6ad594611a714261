/*
 * Starts, stops and fades sounds through the world's audio service, with the sound and music
 * settings in the globals deciding whether anything starts. Sound numbers go to the service
 * unchanged; the name table only serves lookups by number. Level music is chosen from bg1, so that
 * must be set before start_world_music runs. play_music leaves its voice in bgmusic, and
 * set_music_gain later acts on that voice, so a fade belongs after the start.
 */
#include "game/core/sound.hpp"

#include <array>

#include "engine/runtime/world.hpp"
#include "game/core/globals.hpp"

namespace game {

namespace {

// Number -> name of every sound of the game. 56 has no sound.
const std::array<std::string, kSoundCount> kSoundNames = {
    "snd_death_lava",      "snd_death_acid",      "snd_death_laser",     "snd_death_squish",
    "snd_death_spike01",   "snd_death_spike02",   "snd_death_spike03",   "snd_death_spike04",
    "snd_death_blade01",   "snd_death_blade02",   "snd_death_blade03",   "snd_death_dart01",
    "snd_death_dart02",    "snd_death_dart03",    "snd_death_dart04",    "snd_foot01",
    "snd_foot02",          "snd_foot03",          "snd_foot04",          "snd_foot05",
    "snd_foot06",          "snd_foot07",          "snd_jump01",          "snd_jump02",
    "snd_jump03",          "snd_land01",          "snd_land02",          "snd_land03",
    "snd_dart_hit01",      "snd_dart_hit02",      "snd_dart_hit03",      "snd_dart_hit04",
    "snd_dart_fire",       "snd_crack01",         "snd_crack02",         "snd_crack03",
    "snd_crack04",         "snd_fire_loop",       "snd_acid_loop",       "snd_piston_down",
    "snd_piston_up",       "snd_door_open",       "snd_saw_loop",        "snd_bounce01",
    "snd_bounce02",        "snd_bounce03",        "snd_laser",           "snd_pressure_switch",
    "snd_toggle_switch",   "snd_block_place",     "snd_block_pickup",    "snd_block_reject",
    "snd_confirm",         "snd_back",            "snd_to_menu",         "snd_click",
    "",                    "snd_edit_return",     "snd_level_complete",  "snd_music_main",
    "snd_music_circle",    "snd_music_square",    "snd_music_poly",      "snd_music_tri",
};

// What stop_all_sfx silences: the sounds that loop or repeat on their own
// while a level plays and must not carry over into place mode or the next
// scene.
constexpr std::array<int, 10> kLevelLoops = {
    snd::fire_loop,      snd::acid_loop,   snd::piston_down,     snd::piston_up,       snd::laser,
    snd::saw_loop,       snd::crack_first, snd::crack_first + 1, snd::crack_first + 2, snd::crack_last,
};

}  // namespace

// Returns a reference, so the out-of-range case needs a static empty string that outlives the
// call. Number 56 gets its empty name from the table itself, while -1 or 64 gets the static one.
const std::string& sound_name(int n) {
    static const std::string none;
    return (n >= 0 && n < kSoundCount) ? kSoundNames[std::size_t(n)] : none;
}

// Draws from the world's shared random sequence, so each call also shifts what later draws return.
// For the cracks, 33 to 36 gives one of four sounds.
int random_sound(engine::World& world, int first, int last) {
    return static_cast<int>(world.random().integer(first, last));
}

// Only the value 1 counts as on; a setting of 0 or 2 keeps effects silent.
void play_sound(engine::World& world, int sound, int loop) {
    if (globals().sound != 1 || !world.has_audio()) return;
    world.audio().play(sound, kPriorityPlain, loop != 0);
}

engine::VoiceId play_sound_on(engine::World& world, const engine::Emitter& emitter, int sound, int loop,
                              int priority) {
    if (globals().sound != 1 || !world.has_audio()) return engine::kNoVoice;
    return world.audio().play_on(emitter.id(), sound, priority, loop != 0);
}

// Returns before stopping anything when music is off, which leaves bgmusic as it was. Asking for
// the track that is already playing stops it and starts it again.
void play_music(engine::World& world, int sound, int loop) {
    if (globals().music != 1 || !world.has_audio()) return;
    engine::Audio& audio = world.audio();
    // Relies on the music numbers being contiguous, 59 to 63 with music_main first and music_tri
    // last. A track numbered outside that range would play on under the new one.
    for (int track = snd::music_main; track <= snd::music_tri; ++track) audio.stop_sound(track);
    globals().bgmusic = audio.play(sound, kPriorityPlain, loop != 0);
}

// Does not look at the sound setting, so loops started before effects were switched off are still
// stopped.
void stop_all_sfx(engine::World& world) {
    if (!world.has_audio()) return;
    for (int s : kLevelLoops) world.audio().stop_sound(s);
}

// For example, 101 gives music_square, number 61; 102 has no case and gives -1.
int world_track(int bg1) {
    switch (bg1) {
        case 101: return snd::music_square;
        case 103: return snd::music_circle;
        case 105: return snd::music_tri;
        case 107: return snd::music_poly;
        default: return -1;
    }
}

void start_world_music(engine::World& world) {
    const int track = world_track(globals().bg1);
    if (track < 0 || !world.has_audio()) return;
    // A replay or the next level of the same world keeps the track running.
    if (world.audio().is_playing(track)) return;
    // Goes through play_music for the music setting and to stop whichever other track is running,
    // such as the menu's.
    play_music(world, track, 1);
}

// A track that start_world_music left running keeps its voice in bgmusic, so the root's call at
// scene start brings it back to the quieter place-mode gain.
void set_music_gain(engine::World& world, double gain, double milliseconds) {
    if (!world.has_audio()) return;
    world.audio().set_voice_gain(globals().bgmusic, gain, milliseconds);
}

}  // namespace game
