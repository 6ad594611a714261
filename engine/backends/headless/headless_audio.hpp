// An audio device without sound hardware: it keeps what a real device would
// be playing (which sound on which slot, gain, looping, placement, how far
// each voice has played) and moves time on only when told, so is-playing,
// overlap and loop rules run deterministically in tests and headless runs.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

class HeadlessAudioDevice : public AudioDevice {
public:
    explicit HeadlessAudioDevice(int slots = 32);

    int slot_count() const override { return int(slots_.size()); }
    bool load_buffer(int sound, const WavData& wav, std::string& error) override;
    // Only the length counts here: a headless run never decodes music.
    bool load_stream(int sound, const std::string& path, const OggInfo& info, std::string& error) override;
    void start(int slot, int sound, bool loop) override;
    void stop(int slot) override;
    void pause(int slot) override;
    void resume(int slot) override;
    bool finished(int slot) const override;
    double position(int slot) const override;
    void set_gain(int slot, double gain) override;
    void place(int slot, const SourcePlacement& placement) override;
    void set_listener_position(double x, double y, double z) override;
    void set_listener_orientation(double at_x, double at_y, double at_z, double up_x, double up_y, double up_z) override;
    void set_master_gain(double gain) override { master_gain_ = gain; }
    void set_falloff_model(FalloffModel model) override { model_ = model; }
    // Playing, unpaused voices move on by `seconds`; a non-looping one that
    // reaches its sound's length has finished, a looping one wraps round.
    void advance(double seconds) override;

    // What the slot would put out: its gain x distance attenuation x master
    // gain, as OpenAL combines them. 0 when nothing plays there.
    double output_gain(int slot) const;
    int slot_sound(int slot) const;  // -1 when nothing plays there
    bool slot_paused(int slot) const;

private:
    struct Slot {
        int sound = -1;  // -1: idle
        bool loop = false;
        bool paused = false;
        double position = 0;
        double gain = 1;
        SourcePlacement placement;
    };
    bool valid(int slot) const { return slot >= 0 && slot < int(slots_.size()); }

    std::vector<Slot> slots_;
    std::vector<double> lengths_;  // seconds per sound id; negative: not loaded
    std::array<double, 3> listener_{0, 0, 0};
    double master_gain_ = 1;
    FalloffModel model_ = FalloffModel::inverse_clamped;
};

}  // namespace engine
