/*
 * Keeps a table of playing voices in step with the numbered slots of an audio device: a voice's
 * index in voices_ is its slot number. Starting a sound checks that it can play, claims a slot,
 * places it, sets its gain and only then starts it. Calls by voice id go through find_slot(),
 * which hides voices that have already run out. update() moves time on, retires ended voices and
 * steps the fades. Emitters live in a map, and a voice refers to one by id. A catalogue has to be
 * loaded before any sound can play.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/audio/ogg_stream.hpp"
#include "engine/audio/wav.hpp"
#include "engine/runtime/log.hpp"

namespace engine {

// The sounds log is bounded like the debug log: when it is full the oldest
// half goes, so hours of footsteps cannot eat all memory.
static constexpr std::size_t kMaxEvents = 20000;

// self_ shares only a small heap cell holding the address of this object, not the object itself,
// so emitter handles never keep the service alive.
Audio::Audio(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), self_(std::make_shared<Audio*>(this)) {
    // A device with 16 slots gives 16 voices, one with 64 gives 32. Without a device the table is
    // empty, so the slot loops below never run and the device calls inside them need no null
    // check.
    const int slots = device_ ? std::min(kMaxVoices, device_->slot_count()) : 0;
    // A negative count is raised to 0 first, because converted to size_t it would ask for an
    // enormous table.
    voices_.resize(std::size_t(std::max(slots, 0)));
}

void Audio::warn(const std::string& text) {
    if (log_) {
        log_->line(text);
    } else {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

// Needs at least one character before the extension and matches lower case only; any other name is
// read as WAV by load_catalogue().
static bool is_ogg_file(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
}

// The new table is built in `parsed` and replaces sounds_ only at the end. Both failing returns
// come before the device is given anything, so after a failure the earlier catalogue is still in
// use, with its voices stopped.
bool Audio::load_catalogue(const std::string& asset_dir, std::string& error) {
    // Voices refer to sounds by id, and push_gain() indexes sounds_ with that id unchecked. A
    // voice that outlived a change to a shorter table would read past its end.
    stop_all();
    const std::string path = asset_dir + "/sounds.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the sound catalogue " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto parsed = parse_sound_catalogue(text.str(), why, [this](std::string line) { warn(line); });
    if (!parsed) {
        error = path + ": " + why;
        return false;
    }
    for (SoundInfo& info : *parsed) {
        // Ids the catalogue does not name are gaps in the table, marked by a negative id.
        if (info.id < 0) continue;
        const std::string file = asset_dir + "/" + info.file;
        // Music comes as Ogg Vorbis: only its headers are read here, the
        // device decodes it while it plays (or never, without sound).
        if (is_ogg_file(info.file)) {
            auto ogg = probe_ogg(file, why);
            // A refusal by the device clears the result too, so an unreadable file and a rejected
            // one share the warning below.
            if (ogg && device_ && !device_->load_stream(info.id, file, *ogg, why)) ogg.reset();
            if (!ogg) {
                warn("sound " + info.name + " will not play: " + file + ": " + why);
                continue;
            }
            // Without a device the sound stays unplayable, yet its length is still taken from the
            // file and replaces the figure from the catalogue.
            info.playable = device_ != nullptr;
            info.seconds = ogg->seconds();
            continue;
        }
        auto wav = read_wav(file, why);
        if (wav && device_ && !device_->load_buffer(info.id, *wav, why)) wav.reset();
        if (!wav) {
            warn("sound " + info.name + " will not play: " + file + ": " + why);
            continue;
        }
        info.playable = device_ != nullptr;
        info.seconds = wav->seconds();
    }
    sounds_ = std::move(*parsed);
    return true;
}

// The id is the index into sounds_. Out-of-range ids and gaps in the table both give null, so
// callers need only the one check.
const SoundInfo* Audio::sound(int id) const {
    if (id < 0 || std::size_t(id) >= sounds_.size() || sounds_[std::size_t(id)].id < 0) return nullptr;
    return &sounds_[std::size_t(id)];
}

// Searches in id order, so when two sounds share a name the lowest id is returned.
int Audio::find(const std::string& name) const {
    for (const SoundInfo& info : sounds_) {
        if (info.id >= 0 && info.name == name) return info.id;
    }
    return -1;
}

VoiceId Audio::play(int sound, int priority, bool loop) { return start_voice(sound, kNoEmitter, priority, loop); }

VoiceId Audio::play_on(EmitterId emitter, int sound, int priority, bool loop) {
    const auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return kNoVoice;
    // Set even if no voice results below, and not cleared when the voices end. It only says that a
    // scan for voices may be worthwhile, so a stale true costs time, not correctness.
    it->second.voiced = true;
    return start_voice(sound, emitter, priority, loop);
}

VoiceId Audio::start_voice(int sound, EmitterId emitter, int priority, bool loop) {
    const SoundInfo* info = this->sound(sound);
    // Tested before take_slot(), so that a sound that cannot play never pushes out a running
    // voice. This also turns away every sound when there is no device.
    if (!info || !info->playable) return kNoVoice;
    const int slot = take_slot(priority);
    if (slot < 0) return kNoVoice;
    Voice& voice = voices_[std::size_t(slot)];
    // Wipes what the slot's last voice left, so the new one begins at gain 1, unpaused and with no
    // fade.
    voice = Voice{};
    voice.id = next_voice_++;
    voice.sound = sound;
    voice.emitter = emitter;
    voice.priority = priority;
    voice.loop = loop;
    // Placed and at its gain before it starts, so it never blips at full
    // volume from the wrong place.
    device_->place(slot, placement(voice));
    push_gain(slot);
    device_->start(slot, sound, loop);
    log_event("start", voice);
    return voice.id;
}

// A free voice if there is one; otherwise the voice of the lowest priority
// gives way, the oldest among equals. A sound of lower priority than every
// playing one gets no voice; one of equal priority replaces the oldest.
int Audio::take_slot(int priority) {
    int victim = -1;
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        const Voice& voice = voices_[std::size_t(slot)];
        if (voice.id == kNoVoice) return slot;
        // A voice that has played out but is not yet retired gives up its slot here, logged as
        // "end", before any running voice is considered.
        if (!alive(slot)) {
            stop_slot(slot);
            return slot;
        }
        const Voice* best = victim < 0 ? nullptr : &voices_[std::size_t(victim)];
        if (!best || voice.priority < best->priority || (voice.priority == best->priority && voice.id < best->id))
            victim = slot;
    }
    // With priorities 5, 3, 3 and ids 7, 9, 8 the victim is the voice with id 8. A request of
    // priority 3 replaces it; one of priority 2 gets -1. An empty table leaves the victim at -1 as
    // well.
    if (victim < 0 || voices_[std::size_t(victim)].priority > priority) return -1;
    stop_slot(victim);
    return victim;
}

int Audio::find_slot(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        if (voices_[std::size_t(slot)].id == voice) return alive(slot) ? slot : -1;
    }
    return -1;
}

// A voice whose sound ran out counts as over at once, even before update()
// gets round to retiring it.
bool Audio::alive(int slot) const {
    const Voice& voice = voices_[std::size_t(slot)];
    return voice.id != kNoVoice && (voice.paused || !device_->finished(slot));
}

// Frees the slot, logging "stop" for a voice cut short and "end" for one
// that had already played out.
void Audio::stop_slot(int slot) {
    Voice& voice = voices_[std::size_t(slot)];
    // Logged before the device is stopped: a stopped slot reports finished, so afterwards every
    // voice would be logged as "end". The entry also needs the voice's fields, which are wiped
    // last.
    log_event(alive(slot) ? "stop" : "end", voice);
    device_->stop(slot);
    voice = Voice{};
}

void Audio::log_event(const char* event, const Voice& voice) {
    // At 20,000 entries the oldest 10,000 go in one step, so the cost of shifting the rest falls
    // only once per 10,000 events.
    if (events_.size() >= kMaxEvents) events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    const SoundInfo* info = sound(voice.sound);
    events_.push_back({frame_, event, info ? info->name : std::to_string(voice.sound), voice.loop, voice.priority});
}

void Audio::stop_sound(int sound) {
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        if (voices_[std::size_t(slot)].id != kNoVoice && voices_[std::size_t(slot)].sound == sound) stop_slot(slot);
    }
}

void Audio::stop_voice(VoiceId voice) {
    const int slot = find_slot(voice);
    if (slot >= 0) stop_slot(slot);
}

void Audio::stop_all() {
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        if (voices_[std::size_t(slot)].id != kNoVoice) stop_slot(slot);
    }
}

void Audio::pause_all() {
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        Voice& voice = voices_[std::size_t(slot)];
        // Skipping paused voices keeps a second call from logging them again. Voices that have run
        // out are left for update() to retire.
        if (voice.paused || !alive(slot)) continue;
        device_->pause(slot);
        voice.paused = true;
        log_event("pause", voice);
    }
}

void Audio::resume_all() {
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        Voice& voice = voices_[std::size_t(slot)];
        if (voice.id == kNoVoice || !voice.paused) continue;
        device_->resume(slot);
        voice.paused = false;
        log_event("resume", voice);
    }
}

bool Audio::is_playing(int sound) const {
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        if (voices_[std::size_t(slot)].sound == sound && alive(slot)) return true;
    }
    return false;
}

bool Audio::voice_playing(VoiceId voice) const { return find_slot(voice) >= 0; }

void Audio::set_voice_gain(VoiceId id, double gain, double milliseconds) {
    const int slot = find_slot(id);
    if (slot < 0) return;
    Voice& voice = voices_[std::size_t(slot)];
    // Negative gains become 0; there is no upper limit.
    gain = std::max(gain, 0.0);
    if (milliseconds <= 0) {
        voice.gain = gain;
        // Drops a running fade, which would otherwise overwrite this gain at the next update().
        voice.fade = Fade{};
        push_gain(slot);
    } else {
        // Starts from the gain reached so far, so a fade that replaces another does not jump: a
        // rise from 0 to 1 interrupted at 0.5 falls from 0.5.
        voice.fade = Fade{voice.gain, gain, milliseconds / 1000.0, 0.0};
    }
}

double Audio::voice_gain(VoiceId voice) const {
    const int slot = find_slot(voice);
    return slot < 0 ? 0.0 : voices_[std::size_t(slot)].gain;
}

// The master gain is the device's listener gain, so it scales everything
// after distance attenuation, as it does in OpenAL.
void Audio::set_master_gain(double gain) {
    master_gain_ = std::max(gain, 0.0);
    if (device_) device_->set_master_gain(master_gain_);
}

void Audio::set_falloff_linear() {
    model_ = FalloffModel::linear_clamped;
    if (device_) device_->set_falloff_model(model_);
}

Emitter Audio::create_emitter(double x, double y) {
    const EmitterId id = next_emitter_++;
    emitters_[id] = EmitterState{x, y, Falloff{}};
    return Emitter(self_, id);
}

void Audio::set_emitter_position(EmitterId emitter, double x, double y) {
    const auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    it->second.x = x;
    it->second.y = y;
    if (it->second.voiced) place_voices_on(emitter);
}

void Audio::set_emitter_falloff(EmitterId emitter, const Falloff& falloff) {
    const auto it = emitters_.find(emitter);
    if (it == emitters_.end()) return;
    it->second.falloff = falloff;
    if (it->second.voiced) place_voices_on(emitter);
}

// Sounds already playing on an emitter follow it when it moves or changes.
void Audio::place_voices_on(EmitterId emitter) {
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        if (voices_[std::size_t(slot)].id != kNoVoice && voices_[std::size_t(slot)].emitter == emitter)
            device_->place(slot, placement(voices_[std::size_t(slot)]));
    }
}

void Audio::release_emitter(EmitterId emitter) {
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        // Done before the emitter is erased: a voice left without its entry would count as a plain
        // sound in placement() and distance_gain().
        if (voices_[std::size_t(slot)].id != kNoVoice && voices_[std::size_t(slot)].emitter == emitter) stop_slot(slot);
    }
    emitters_.erase(emitter);
}

SourcePlacement Audio::placement(const Voice& voice) const {
    SourcePlacement place;
    const auto it = emitters_.find(voice.emitter);
    // A voice with no emitter keeps the default placement, which is not positional.
    if (it == emitters_.end()) return place;
    place.positional = true;
    place.x = it->second.x;
    place.y = it->second.y;
    place.falloff = it->second.falloff;
    return place;
}

void Audio::set_listener_position(double x, double y, double z) {
    listener_ = {x, y, z};
    if (device_) device_->set_listener_position(x, y, z);
}

void Audio::set_listener_orientation(double at_x, double at_y, double at_z, double up_x, double up_y, double up_z) {
    if (device_) device_->set_listener_orientation(at_x, at_y, at_z, up_x, up_y, up_z);
}

void Audio::push_gain(int slot) {
    const Voice& voice = voices_[std::size_t(slot)];
    // Voice gain 0.5 and catalogue gain 0.8 send 0.4. Distance and master gain are left out
    // because the device applies them itself.
    device_->set_gain(slot, voice.gain * sounds_[std::size_t(voice.sound)].gain);
}

// Paused voices hold still entirely: neither their sound nor their fade
// moves on until they are resumed.
void Audio::update(int frame, double seconds) {
    // Set first, so that voices retired below are logged under the new frame.
    frame_ = frame;
    // Moves the device's clock before the voices are checked, so one that ends within this step is
    // retired in the same call.
    if (device_) device_->advance(seconds);
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        Voice& voice = voices_[std::size_t(slot)];
        if (voice.id == kNoVoice) continue;
        if (!alive(slot)) {
            stop_slot(slot);
            continue;
        }
        if (voice.fade.seconds > 0 && !voice.paused) {
            Fade& fade = voice.fade;
            fade.elapsed += seconds;
            // The small allowance keeps 30 steps of 1/60 s from falling a
            // rounding error short of a 500 ms fade.
            if (fade.elapsed >= fade.seconds - 1e-9) {
                voice.gain = fade.to;
                fade = Fade{};
            } else {
                // Fading from 1 to 0 over 0.5 s, 0.125 s in, gives 1 - 1 * 0.25 = 0.75.
                voice.gain = fade.from + (fade.to - fade.from) * (fade.elapsed / fade.seconds);
            }
        }
        push_gain(slot);
    }
}

std::vector<VoiceInfo> Audio::voices() const {
    std::vector<VoiceInfo> out;
    for (int slot = 0; slot < int(voices_.size()); ++slot) {
        const Voice& voice = voices_[std::size_t(slot)];
        if (!alive(slot)) continue;
        const SoundInfo* info = sound(voice.sound);
        out.push_back({voice.id, voice.sound, info ? info->name : std::string(), voice.emitter, voice.gain, voice.loop,
                       voice.priority, voice.paused});
    }
    // Slots are reused in any order, while ids only grow, so sorting by id lists the voices in the
    // order they started.
    std::sort(out.begin(), out.end(), [](const VoiceInfo& a, const VoiceInfo& b) { return a.id < b.id; });
    return out;
}

double Audio::distance_gain(VoiceId id) const {
    const int slot = find_slot(id);
    if (slot < 0) return 0.0;
    const auto it = emitters_.find(voices_[std::size_t(slot)].emitter);
    if (it == emitters_.end()) return 1.0;
    // Emitters lie in the plane z = 0, so the listener's z counts in full: a listener at (0, 0, 3)
    // is 5 away from an emitter at (4, 0).
    const double d = std::hypot(it->second.x - listener_[0], it->second.y - listener_[1], listener_[2]);
    return falloff_gain(model_, d, it->second.falloff);
}

double Audio::voice_position(VoiceId id) const {
    const int slot = find_slot(id);
    return slot < 0 ? 0.0 : device_->position(slot);
}

}  // namespace engine
