/*
 * Simulates playback by bookkeeping alone. Loading records a sound's length under its id, start
 * ties a slot to a loaded sound, and advance moves the positions on and frees slots whose sound
 * has run out. A slot's sound of -1 is the one mark for idle: finished tests it, and the other
 * queries go through finished. A sound has to be loaded before it is started, or the slot stays
 * idle.
 */
#include "engine/backends/headless/headless_audio.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// A negative count gives a device with no slots, on which valid rejects every slot number.
HeadlessAudioDevice::HeadlessAudioDevice(int slots) : slots_(std::size_t(std::max(slots, 0))) {}

bool HeadlessAudioDevice::load_buffer(int sound, const WavData& wav, std::string& error) {
    if (sound < 0) {
        error = "negative sound id";
        return false;
    }
    // Ids may arrive in any order. Loading id 5 first makes six entries, and 0 to 4 hold -1.0,
    // which start reads as not loaded.
    if (std::size_t(sound) >= lengths_.size()) lengths_.resize(std::size_t(sound) + 1, -1.0);
    lengths_[std::size_t(sound)] = wav.seconds();
    return true;
}

bool HeadlessAudioDevice::load_stream(int sound, const std::string&, const OggInfo& info, std::string& error) {
    if (sound < 0) {
        error = "negative sound id";
        return false;
    }
    // Streams share the length table with buffers, so loading either kind under an id replaces the
    // length stored there.
    if (std::size_t(sound) >= lengths_.size()) lengths_.resize(std::size_t(sound) + 1, -1.0);
    lengths_[std::size_t(sound)] = info.seconds();
    return true;
}

void HeadlessAudioDevice::start(int slot, int sound, bool loop) {
    if (!valid(slot)) return;
    Slot& s = slots_[std::size_t(slot)];
    const bool loaded = sound >= 0 && std::size_t(sound) < lengths_.size() && lengths_[std::size_t(sound)] >= 0;
    // An id that is not loaded still ends whatever the slot was playing. Gain and placement are
    // not reset here, so the new sound takes over the slot's last values.
    s.sound = loaded ? sound : -1;
    s.loop = loop;
    s.paused = false;
    s.position = 0;
}

void HeadlessAudioDevice::stop(int slot) {
    if (valid(slot)) slots_[std::size_t(slot)].sound = -1;
}

void HeadlessAudioDevice::pause(int slot) {
    if (valid(slot) && slots_[std::size_t(slot)].sound >= 0) slots_[std::size_t(slot)].paused = true;
}

void HeadlessAudioDevice::resume(int slot) {
    if (valid(slot)) slots_[std::size_t(slot)].paused = false;
}

// A slot number out of range counts as finished. position, output_gain, slot_sound and slot_paused
// rely on this as their bounds check before they index slots_.
bool HeadlessAudioDevice::finished(int slot) const { return !valid(slot) || slots_[std::size_t(slot)].sound < 0; }

double HeadlessAudioDevice::position(int slot) const {
    return finished(slot) ? 0.0 : slots_[std::size_t(slot)].position;
}

void HeadlessAudioDevice::set_gain(int slot, double gain) {
    if (valid(slot)) slots_[std::size_t(slot)].gain = gain;
}

void HeadlessAudioDevice::place(int slot, const SourcePlacement& placement) {
    if (valid(slot)) slots_[std::size_t(slot)].placement = placement;
}

void HeadlessAudioDevice::set_listener_position(double x, double y, double z) { listener_ = {x, y, z}; }

// Orientation only turns the stereo image, which nothing here listens to;
// distances do not depend on it.
void HeadlessAudioDevice::set_listener_orientation(double, double, double, double, double, double) {}

void HeadlessAudioDevice::advance(double seconds) {
    for (Slot& s : slots_) {
        if (s.sound < 0 || s.paused) continue;
        // The index is in range because start stores only loaded ids and lengths_ never shrinks.
        const double length = lengths_[std::size_t(s.sound)];
        s.position += seconds;
        if (s.loop) {
            // fmod also copes with a step longer than the sound: at 0.9 s of a 1 s loop, a step of
            // 2.25 s lands on 0.15 s. A length of zero is kept out because fmod by zero gives NaN.
            s.position = length > 0 ? std::fmod(s.position, length) : 0.0;
        } else if (s.position >= length - 1e-9) {
            // The allowance keeps six steps of 1/60 s from falling a rounding
            // error short of a 0.1 s sound.
            s.sound = -1;
        }
    }
}

double HeadlessAudioDevice::output_gain(int slot) const {
    if (finished(slot)) return 0.0;
    const Slot& s = slots_[std::size_t(slot)];
    double distance = 1.0;
    if (s.placement.positional) {
        // A placement is used with x and y only, so the listener's z is the whole depth
        // difference: offsets of 3 and 4 with a listener z of 12 give a distance of 13.
        const double d = std::hypot(s.placement.x - listener_[0], s.placement.y - listener_[1], listener_[2]);
        distance = falloff_gain(model_, d, s.placement.falloff);
    }
    // OpenAL limits a source's attenuated gain to 1 before the listener
    // gain scales it.
    return std::min(s.gain * distance, 1.0) * master_gain_;
}

int HeadlessAudioDevice::slot_sound(int slot) const { return finished(slot) ? -1 : slots_[std::size_t(slot)].sound; }

bool HeadlessAudioDevice::slot_paused(int slot) const { return !finished(slot) && slots_[std::size_t(slot)].paused; }

}  // namespace engine
