/*
 * Plays sounds through a fixed pool of OpenAL sources, where the index of a source is the voice
 * slot. A sound is either held whole in one buffer or decoded piece by piece from an Ogg file into
 * a short queue; start chooses between them by looking for a stream first. Streaming voices depend
 * on regular calls to advance, which refills played buffers, and finished and position combine the
 * source's state with the counts kept in SlotStream. Starting, stopping and destroying all go
 * through drop_stream, so a queue is emptied before its buffers are used again or deleted.
 */
#include "engine/backends/openal/openal_audio.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/ogg_stream.hpp"

namespace engine {

namespace {

// Music plays from a short queue of buffers refilled every frame: four
// quarter seconds ride out a stall of most of a second, and a looping track
// runs from its end into its start inside one buffer, so the join is seamless.
constexpr int kStreamBuffers = 4;
constexpr double kStreamBufferSeconds = 0.25;

// One slot's stream: its file, its buffers and how far it has got.
struct SlotStream {
    std::unique_ptr<OggStream> file;
    bool loop = false;
    bool ended = false;           // the file gave all it had (never, looping)
    std::size_t frames_done = 0;  // frames of buffers already played and taken back
    std::vector<std::size_t> queued_frames;  // frames of each buffer still queued, oldest first
};

// Owns the device, the context, the sources and the buffers. The context must already be current
// when this is constructed, because the constructor and the methods make OpenAL calls without
// selecting one.
class OpenALAudioDevice : public AudioDevice {
public:
    OpenALAudioDevice(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources)
        : device_(device), context_(context), sources_(std::move(sources)), started_(sources_.size(), false),
          streams_by_slot_(sources_.size()) {
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }

    // The order matters: stream queues are emptied before their buffers are deleted, and the
    // sources go before the sound buffers, since OpenAL will not delete a buffer still attached to
    // a source. The context is released before it is destroyed, and the device closes last.
    ~OpenALAudioDevice() override {
        for (std::size_t i = 0; i < sources_.size(); ++i) drop_stream(int(i));
        if (!stream_buffers_.empty()) alDeleteBuffers(ALsizei(stream_buffers_.size()), stream_buffers_.data());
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
        // Clears any earlier error, so the check below speaks only for these calls.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = wav.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The size is in bytes and covers all channels. OpenAL copies the samples, so `wav` need
        // not outlive the call.
        alBufferData(buffer, format, wav.samples.data(), ALsizei(wav.samples.size() * sizeof(std::int16_t)),
                     wav.sample_rate);
        // The sound's previous buffer has not been touched yet, so after a refusal it still plays
        // as before.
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
                    // A source has to be stopped first, because OpenAL refuses to change the
                    // buffer of one that is playing or paused.
                    alSourceStop(source);
                    alSourcei(source, AL_BUFFER, 0);
                }
            }
            alDeleteBuffers(1, &old->second);
        }
        buffers_[sound] = buffer;
        // start looks in streams_ first, so a stream left under this id would hide the new buffer.
        streams_.erase(sound);
        return true;
    }

    // Only the path is noted here. Each start opens the file anew, so several slots can play the
    // same sound at their own places, and a file that cannot be opened shows up as a silent start,
    // not as a load error.
    bool load_stream(int sound, const std::string& path, const OggInfo&, std::string&) override {
        streams_[sound] = path;
        return true;
    }

    void start(int slot, int sound, bool loop) override {
        if (!valid(slot)) return;
        // Ends the slot's previous stream, or advance would go on feeding the old music into this
        // source.
        drop_stream(slot);
        if (const auto stream = streams_.find(sound); stream != streams_.end()) {
            start_stream(slot, stream->second, loop);
            return;
        }
        const auto buffer = buffers_.find(sound);
        if (buffer == buffers_.end()) return;
        const ALuint source = sources_[std::size_t(slot)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, ALint(buffer->second));
        // Set on each start, because a source keeps the flag from the sound it played before.
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
        started_[std::size_t(slot)] = true;
    }

    void stop(int slot) override {
        if (!valid(slot)) return;
        // Needed besides drop_stream, which does nothing for a slot playing a plain buffer.
        alSourceStop(sources_[std::size_t(slot)]);
        drop_stream(slot);
        started_[std::size_t(slot)] = false;
    }

    // Takes back the buffers a streaming voice has played, refills and
    // queues them again, and restarts a voice that ran dry during a stall.
    void advance(double) override {
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            SlotStream* st = streams_by_slot_[i].get();
            // Plain sounds need no upkeep: their one buffer already holds everything.
            if (!st) continue;
            const ALuint source = sources_[i];
            ALint processed = 0;
            alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
            // OpenAL hands buffers back oldest first, the same order as queued_frames, so the
            // front entry is the length of the buffer just taken. Lengths are kept one by one
            // because the last piece of a file may be shorter.
            while (processed-- > 0) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(source, 1, &buffer);
                if (!st->queued_frames.empty()) {
                    st->frames_done += st->queued_frames.front();
                    st->queued_frames.erase(st->queued_frames.begin());
                }
                // Once the file has ended this queues nothing, and the queue drains to zero, which
                // is what finished waits for.
                fill_and_queue(*st, source, buffer);
            }
            ALint state = 0, queued = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
            // A voice that ran dry is AL_STOPPED and now has fresh buffers, so it plays on from
            // them. A paused voice is AL_PAUSED and stays silent.
            if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
        }
    }

    void pause(int slot) override {
        if (valid(slot)) alSourcePause(sources_[std::size_t(slot)]);
    }

    void resume(int slot) override {
        if (!valid(slot)) return;
        ALint state = 0;
        alGetSourcei(sources_[std::size_t(slot)], AL_SOURCE_STATE, &state);
        // Only a paused source is played, since alSourcePlay would send a playing one back to its
        // beginning and start a stopped one again.
        if (state == AL_PAUSED) alSourcePlay(sources_[std::size_t(slot)]);
    }

    // A paused voice is not finished. A slot that was never started, was stopped or is out of
    // range is.
    bool finished(int slot) const override {
        if (!valid(slot) || !started_[std::size_t(slot)]) return true;
        ALint state = 0;
        alGetSourcei(sources_[std::size_t(slot)], AL_SOURCE_STATE, &state);
        if (const SlotStream* st = streams_by_slot_[std::size_t(slot)].get()) {
            // A stream that ran dry in a stall is restarted by advance(); it
            // is over only once the file has ended and the queue played out.
            ALint queued = 0;
            alGetSourcei(sources_[std::size_t(slot)], AL_BUFFERS_QUEUED, &queued);
            // Played buffers count as queued until advance takes them back, so a stream reports
            // its end only after an advance that follows its last sample.
            return st->ended && (state == AL_STOPPED || state == AL_INITIAL) && queued == 0;
        }
        return state == AL_STOPPED || state == AL_INITIAL;
    }

    double position(int slot) const override {
        if (finished(slot)) return 0.0;
        ALfloat seconds = 0;
        // For a stream this offset counts from the oldest buffer still queued, not from the start
        // of the file.
        alGetSourcef(sources_[std::size_t(slot)], AL_SEC_OFFSET, &seconds);
        if (const SlotStream* st = streams_by_slot_[std::size_t(slot)].get()) {
            const OggInfo& info = st->file->info();
            // At 44100 Hz, ten full buffers taken back make 110250 frames, or 2.5 s; with an
            // offset of 0.1 s the voice is at 2.6 s. In a looping track of 2 s that wraps to 0.6
            // s.
            double at = double(st->frames_done) / info.sample_rate + seconds;
            // The length test keeps fmod from dividing by zero, which would give nan.
            if (st->loop && info.seconds() > 0) at = std::fmod(at, info.seconds());
            return at;
        }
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
        // Undoes what a plain sound may have left on this source; otherwise the world position
        // would be taken as an offset from the listener.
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
        // AL_ORIENTATION wants six values in this order: the facing direction, then up.
        const ALfloat values[6] = {ALfloat(at_x), ALfloat(at_y), ALfloat(at_z), ALfloat(up_x), ALfloat(up_y), ALfloat(up_z)};
        alListenerfv(AL_ORIENTATION, values);
    }

    void set_master_gain(double gain) override { alListenerf(AL_GAIN, ALfloat(gain)); }

    void set_falloff_model(FalloffModel model) override {
        // The model belongs to the whole context, so a change reaches voices already playing.
        // Plain sounds keep full volume because their rolloff factor is 0.
        alDistanceModel(model == FalloffModel::linear_clamped ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED);
    }

private:
    bool valid(int slot) const { return slot >= 0 && slot < int(sources_.size()); }

    void start_stream(int slot, const std::string& path, bool loop) {
        const ALuint source = sources_[std::size_t(slot)];
        alSourceStop(source);
        // Detaches the buffer a plain sound may have left, since OpenAL will not queue onto a
        // source that holds a static one.
        alSourcei(source, AL_BUFFER, 0);
        std::string error;
        auto st = std::make_unique<SlotStream>();
        st->file = OggStream::open(path, error);
        if (!st->file) return;
        st->loop = loop;
        // Buffers for all slots are made together, once, and then reused. Slot s owns the four
        // from s * 4 on, so slot 2 has 8 to 11.
        if (stream_buffers_.empty()) {
            stream_buffers_.resize(sources_.size() * kStreamBuffers);
            alGenBuffers(ALsizei(stream_buffers_.size()), stream_buffers_.data());
        }
        // Looping is done by the file reader. With the source's own flag set, OpenAL would repeat
        // the queue and never report a buffer as processed, so advance could not refill it.
        alSourcei(source, AL_LOOPING, AL_FALSE);
        // A short file fills fewer buffers: 0.3 s gives one of 0.25 s and one of 0.05 s, which
        // marks the end, and the last two calls return at once.
        for (int b = 0; b < kStreamBuffers; ++b)
            fill_and_queue(*st, source, stream_buffers_[std::size_t(slot) * kStreamBuffers + std::size_t(b)]);
        streams_by_slot_[std::size_t(slot)] = std::move(st);
        alSourcePlay(source);
        started_[std::size_t(slot)] = true;
    }

    // Decodes the next piece into `buffer` and queues it; at the end of a
    // file that does not loop the buffer stays out of the queue.
    void fill_and_queue(SlotStream& st, ALuint source, ALuint buffer) {
        if (st.ended) return;
        const OggInfo& info = st.file->info();
        // At 44100 Hz this is 11025 frames, so a stereo file needs 22050 samples of scratch space.
        const std::size_t frames = std::size_t(info.sample_rate * kStreamBufferSeconds);
        scratch_.resize(frames * std::size_t(info.channels));
        const std::size_t got = st.file->read(scratch_.data(), frames, st.loop);
        // A short read marks the end, but the frames it did bring are still queued below.
        if (got < frames) st.ended = true;
        if (got == 0) return;
        const ALenum format = info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // The data is copied here, so all slots can share the one scratch_.
        alBufferData(buffer, format, scratch_.data(), ALsizei(got * std::size_t(info.channels) * sizeof(std::int16_t)),
                     info.sample_rate);
        alSourceQueueBuffers(source, 1, &buffer);
        st.queued_frames.push_back(got);
    }

    // Leaves a slot without a stream alone, including a plain sound playing there. The buffers
    // stay in stream_buffers_ for the slot's next stream.
    void drop_stream(int slot) {
        if (!streams_by_slot_[std::size_t(slot)]) return;
        const ALuint source = sources_[std::size_t(slot)];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);  // empties the queue
        streams_by_slot_[std::size_t(slot)].reset();
    }

    ALCdevice* device_;
    ALCcontext* context_;
    // Must stay declared before started_ and streams_by_slot_: members are initialised in
    // declaration order, and the constructor sizes both from this one.
    std::vector<ALuint> sources_;
    std::vector<bool> started_;
    std::map<int, ALuint> buffers_;
    std::map<int, std::string> streams_;  // sound -> its Ogg file
    std::vector<std::unique_ptr<SlotStream>> streams_by_slot_;
    std::vector<ALuint> stream_buffers_;  // kStreamBuffers per slot, made on the first stream
    std::vector<std::int16_t> scratch_;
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
    // Sources can only be made in a current context, so this comes before alGenSources.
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
        // The first refusal ends the loop and the sources gained so far are kept, so a device that
        // grants 16 gives 16 slots.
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
    // From here the device object owns all three, and its destructor releases them.
    return std::make_unique<OpenALAudioDevice>(device, context, std::move(sources));
}

}  // namespace engine
