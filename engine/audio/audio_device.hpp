// The thin interface an audio backend implements. engine::Audio keeps all
// the rules (voices, priorities, fades, emitters, pause state) and drives a
// device through numbered slots; a device only plays what it is told.
//
// Coordinates given to a device are the game's: world pixels, y downwards,
// sounds in the plane z = 0. A device that needs another space (OpenAL is
// right-handed with y up) converts them itself.
#pragma once

#include <string>

#include "engine/audio/falloff.hpp"
#include "engine/audio/ogg_stream.hpp"
#include "engine/audio/wav.hpp"

namespace engine {

// Where a voice sounds from.
struct SourcePlacement {
    bool positional = false;  // false: a plain sound, heard at the listener at full volume
    double x = 0.0;
    double y = 0.0;
    Falloff falloff;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // How many voices the device can play at once (slots 0 .. count-1).
    virtual int slot_count() const = 0;
    // Makes `sound` playable from these samples, replacing what it had.
    virtual bool load_buffer(int sound, const WavData& wav, std::string& error) = 0;
    // Makes `sound` playable from an Ogg Vorbis file of `info`. A device that
    // can decode while it plays (OpenAL) streams it; one that keeps no
    // samples (headless) only notes its length. By default the whole file is
    // decoded into a buffer.
    virtual bool load_stream(int sound, const std::string& path, const OggInfo& /*info*/, std::string& error) {
        auto wav = read_ogg(path, error);
        return wav && load_buffer(sound, *wav, error);
    }

    // Plays a loaded sound on a slot from its beginning, stopping whatever
    // the slot played. The caller places the slot and sets its gain first.
    virtual void start(int slot, int sound, bool loop) = 0;
    virtual void stop(int slot) = 0;
    virtual void pause(int slot) = 0;
    virtual void resume(int slot) = 0;
    // True once a started, unpaused, non-looping voice has played to its end
    // (or was stopped); true for a slot that never started.
    virtual bool finished(int slot) const = 0;
    // Playback position of the slot's voice in seconds.
    virtual double position(int slot) const = 0;

    virtual void set_gain(int slot, double gain) = 0;
    virtual void place(int slot, const SourcePlacement& placement) = 0;

    virtual void set_listener_position(double x, double y, double z) = 0;
    // The orientation is taken as given: the game passes "at" and "up"
    // vectors already meant for a listener facing into the screen.
    virtual void set_listener_orientation(double at_x, double at_y, double at_z, double up_x, double up_y, double up_z) = 0;
    virtual void set_master_gain(double gain) = 0;
    virtual void set_falloff_model(FalloffModel model) = 0;

    // Lets time pass for devices that keep their own clock (headless). A real
    // device plays in real time and ignores it.
    virtual void advance(double /*seconds*/) {}
};

}  // namespace engine
