#include "engine/backends/openal/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

namespace {

class OpenALAudioDevice : public AudioDevice {
public:
    OpenALAudioDevice(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources)
        : device_(device), context_(context), sources_(std::move(sources)), started_(sources_.size(), false) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }

    ~OpenALAudioDevice() override {
        for (ALuint source : sources_) alSourceStop(source);
        alDeleteSources(ALsizei(sources_.size()), sources_.data());
        for (const auto& [sound, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    int slot_count() const override { return int(sources_.size()); }

    bool load_buffer(int sound, const WavData& wav, std::string& error) override {
        if (wav.samples.empty()) {
            error = "no samples";
            return false;
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, wav.samples.data(), ALsizei(wav.samples.size() * sizeof(std::int16_t)),
                     wav.sample_rate);
        if (const ALenum code = alGetError(); code != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            error = "OpenAL refused the samples (error " + std::to_string(code) + ")";
            return false;
        }
        const auto old = buffers_.find(sound);
        if (old != buffers_.end()) {
            // A buffer still attached to a source cannot be deleted.
            for (ALuint source : sources_) {
                ALint attached = 0;
                alGetSourcei(source, AL_BUFFER, &attached);
                if (ALuint(attached) == old->second) {
                    alSourceStop(source);
                    alSourcei(source, AL_BUFFER, 0);
                }
            }
            alDeleteBuffers(1, &old->second);
        }
        buffers_[sound] = buffer;
        return true;
    }

    void start(int slot, int sound, bool loop) override {
        const auto buffer = buffers_.find(sound);
        if (!valid(slot) || buffer == buffers_.end()) return;
        const ALuint source = sources_[std::size_t(slot)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, ALint(buffer->second));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        started_[std::size_t(slot)] = true;
    }

    void stop(int slot) override {
        if (!valid(slot)) return;
        alSourceStop(sources_[std::size_t(slot)]);
        started_[std::size_t(slot)] = false;
    }

    void pause(int slot) override {
        if (valid(slot)) alSourcePause(sources_[std::size_t(slot)]);
    }

    void resume(int slot) override {
        if (!valid(slot)) return;
        ALint state = 0;
        alGetSourcei(sources_[std::size_t(slot)], AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(sources_[std::size_t(slot)]);
    }

    bool finished(int slot) const override {
        if (!valid(slot) || !started_[std::size_t(slot)]) return true;
        ALint state = 0;
        alGetSourcei(sources_[std::size_t(slot)], AL_SOURCE_STATE, &state);
        return state == AL_STOPPED || state == AL_INITIAL;
    }

    double position(int slot) const override {
        if (finished(slot)) return 0.0;
        ALfloat seconds = 0;
        alGetSourcef(sources_[std::size_t(slot)], AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void set_gain(int slot, double gain) override {
        if (valid(slot)) alSourcef(sources_[std::size_t(slot)], AL_GAIN, ALfloat(gain));
    }

    void place(int slot, const SourcePlacement& placement) override {
        if (!valid(slot)) return;
        const ALuint source = sources_[std::size_t(slot)];
        if (!placement.positional) {
            // Plain sounds sit on the listener and never fade with distance.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0, 0, 0);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0);
            return;
        }
        const auto at = openal_position(placement.x, placement.y, 0);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source, AL_POSITION, at[0], at[1], at[2]);
        alSourcef(source, AL_REFERENCE_DISTANCE, ALfloat(placement.falloff.reference));
        alSourcef(source, AL_MAX_DISTANCE, ALfloat(placement.falloff.maximum));
        alSourcef(source, AL_ROLLOFF_FACTOR, ALfloat(placement.falloff.factor));
    }

    void set_listener_position(double x, double y, double z) override {
        const auto at = openal_position(x, y, z);
        alListener3f(AL_POSITION, at[0], at[1], at[2]);
    }

    void set_listener_orientation(double at_x, double at_y, double at_z, double up_x, double up_y, double up_z) override {
        const ALfloat values[6] = {ALfloat(at_x), ALfloat(at_y), ALfloat(at_z), ALfloat(up_x), ALfloat(up_y), ALfloat(up_z)};
        alListenerfv(AL_ORIENTATION, values);
    }

    void set_master_gain(double gain) override { alListenerf(AL_GAIN, ALfloat(gain)); }

    void set_falloff_model(FalloffModel model) override {
        alDistanceModel(model == FalloffModel::linear_clamped ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    }

private:
    bool valid(int slot) const { return slot >= 0 && slot < int(sources_.size()); }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<ALuint> sources_;
    std::vector<bool> started_;
    std::map<int, ALuint> buffers_;
};

// As many voices as the engine mixes at most; a device that offers fewer
// sources gives fewer voices.
constexpr int kSourceCount = 32;

}  // namespace

std::unique_ptr<AudioDevice> open_openal_device(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device refused a playback context";
        return nullptr;
    }
    std::vector<ALuint> sources;
    alGetError();
    for (int i = 0; i < kSourceCount; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        sources.push_back(source);
    }
    if (sources.empty()) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device offers no sources to play on";
        return nullptr;
    }
    return std::make_unique<OpenALAudioDevice>(device, context, std::move(sources));
}

}  // namespace engine
