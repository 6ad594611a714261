// The audio service the game calls: the sound catalogue, a fixed table of
// voices with priorities, gain fades, positional emitters, one listener,
// pause and resume of everything, and a log of what started and stopped for
// the headless dump. The rules live here once; an AudioDevice (OpenAL or
// headless) only plays what this class tells it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/catalogue.hpp"
#include "engine/audio/emitter.hpp"
#include "engine/audio/falloff.hpp"

namespace engine {

class Log;

// A playing sound. Ids count up from 1 and are never reused, so a stale id
// simply finds no voice.
using VoiceId = std::int64_t;
inline constexpr VoiceId kNoVoice = -1;

// One entry of the sounds log. `event` is "start", "stop" (stopped by a call,
// by its emitter's release or by a higher-priority sound taking its voice),
// "pause", "resume", or "end" (played to its end by itself).
struct SoundEvent {
    int frame = 0;
    std::string event;
    std::string sound;
    bool loop = false;
    int priority = 0;
};

// What a voice is doing, for tests and the dump.
struct VoiceInfo {
    VoiceId id = kNoVoice;
    int sound = -1;
    std::string name;
    EmitterId emitter = kNoEmitter;  // kNoEmitter for plain sounds
    double gain = 1.0;               // the voice's own gain (fades act on it)
    bool loop = false;
    int priority = 0;
    bool paused = false;
};

class Audio {
public:
    // At most this many sounds play at once (fewer if the device has fewer).
    static constexpr int kMaxVoices = 32;

    // A null device is allowed and plays nothing.
    explicit Audio(std::unique_ptr<AudioDevice> device);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Problems (unreadable sound files) go to this log; without one, to stderr.
    void set_log(Log* log) { log_ = log; }

    // Reads <asset_dir>/sounds.json and loads every WAV it names. A sound
    // whose file is missing or unreadable gets one log line and never plays.
    // Fails, with `error` naming the file, only when sounds.json itself
    // cannot be read. Stops every voice first.
    bool load_catalogue(const std::string& asset_dir, std::string& error);
    const SoundInfo* sound(int id) const;
    int find(const std::string& name) const;  // -1 when absent

    // Plays a sound without position. Returns kNoVoice when the sound cannot
    // play or every voice is busy with sounds of higher priority.
    VoiceId play(int sound, int priority, bool loop);
    // Plays a sound on an emitter; kNoVoice for an unknown emitter as well.
    VoiceId play_on(EmitterId emitter, int sound, int priority, bool loop);

    void stop_sound(int sound);  // every voice of it
    void stop_voice(VoiceId voice);
    void stop_all();
    void pause_all();
    // Paused voices continue where they stopped. Voices started while the
    // others were paused are not touched by either call's counterpart.
    void resume_all();
    bool is_playing(int sound) const;  // paused voices count as playing
    bool voice_playing(VoiceId voice) const;

    // Fades the voice's gain linearly to `gain` over `milliseconds` (0: at
    // once). Does nothing for a voice that has stopped or never was.
    void set_voice_gain(VoiceId voice, double gain, double milliseconds);
    double voice_gain(VoiceId voice) const;  // 0 for a voice that is not playing
    void set_master_gain(double gain);
    double master_gain() const { return master_gain_; }

    void set_falloff_linear();
    FalloffModel falloff_model() const { return model_; }
    static double linear_clamped_gain(double d, double ref, double max, double factor) {
        return engine::linear_clamped_gain(d, ref, max, factor);
    }

    Emitter create_emitter(double x, double y);
    std::size_t emitter_count() const { return emitters_.size(); }
    void set_listener_position(double x, double y, double z);
    const std::array<double, 3>& listener_position() const { return listener_; }
    void set_listener_orientation(double at_x, double at_y, double at_z, double up_x, double up_y, double up_z);

    // Once per frame, before the frame's events, with that frame's number and
    // the seconds since the last call: lets fades and playback advance,
    // retires voices that have ended and hands the device its gains. Events
    // logged until the next call carry `frame`.
    void update(int frame, double seconds);

    const std::vector<SoundEvent>& events() const { return events_; }
    void clear_events() { events_.clear(); }
    std::vector<VoiceInfo> voices() const;
    // Distance attenuation of a voice under the current falloff model: 1 for
    // plain sounds, 0 for a voice that is not playing.
    double distance_gain(VoiceId voice) const;
    // Playback position of a voice in seconds (0 when it is not playing).
    double voice_position(VoiceId voice) const;

private:
    friend class Emitter;

    struct Fade {
        double from = 0;
        double to = 0;
        double seconds = 0;  // total length; 0 = no fade running
        double elapsed = 0;
    };
    struct Voice {
        VoiceId id = kNoVoice;  // kNoVoice: the slot is free
        int sound = -1;
        EmitterId emitter = kNoEmitter;
        int priority = 0;
        bool loop = false;
        bool paused = false;
        double gain = 1.0;
        Fade fade;
    };
    struct EmitterState {
        double x = 0;
        double y = 0;
        Falloff falloff;
        // A sound has been started on it: until then a move or a new
        // falloff has no voice to carry along (a level load sets up every
        // crumbling floor's emitter before anything plays).
        bool voiced = false;
    };

    void set_emitter_position(EmitterId emitter, double x, double y);
    void set_emitter_falloff(EmitterId emitter, const Falloff& falloff);
    void release_emitter(EmitterId emitter);
    void place_voices_on(EmitterId emitter);

    VoiceId start_voice(int sound, EmitterId emitter, int priority, bool loop);
    int take_slot(int priority);
    int find_slot(VoiceId voice) const;
    bool alive(int slot) const;
    void stop_slot(int slot);
    void log_event(const char* event, const Voice& voice);
    void push_gain(int slot);
    SourcePlacement placement(const Voice& voice) const;
    void warn(const std::string& text);

    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    std::vector<SoundInfo> sounds_;
    std::map<EmitterId, EmitterState> emitters_;
    EmitterId next_emitter_ = 0;
    VoiceId next_voice_ = 1;
    std::array<double, 3> listener_{0, 0, 0};
    double master_gain_ = 1.0;
    FalloffModel model_ = FalloffModel::inverse_clamped;
    std::vector<SoundEvent> events_;
    int frame_ = 0;
    Log* log_ = nullptr;
    // Emitter handles hold a weak pointer to this, so they can tell whether
    // the service they came from still exists.
    std::shared_ptr<Audio*> self_;
};

}  // namespace engine
