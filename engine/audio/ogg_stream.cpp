#include "engine/audio/ogg_stream.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>

namespace engine {

namespace {

stb_vorbis* open_file(const std::string& path, std::string& error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &code, nullptr);
    if (!v) error = "not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
    return v;
}

OggInfo info_of(stb_vorbis* v) {
    const stb_vorbis_info i = stb_vorbis_get_info(v);
    OggInfo out;
    out.channels = i.channels;
    out.sample_rate = int(i.sample_rate);
    out.frames = stb_vorbis_stream_length_in_samples(v);
    return out;
}

}  // namespace

std::optional<OggInfo> probe_ogg(const std::string& path, std::string& error) {
    stb_vorbis* v = open_file(path, error);
    if (!v) return std::nullopt;
    const OggInfo info = info_of(v);
    stb_vorbis_close(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate <= 0) {
        error = "only mono or stereo Ogg Vorbis is supported";
        return std::nullopt;
    }
    return info;
}

std::optional<WavData> read_ogg(const std::string& path, std::string& error) {
    auto stream = OggStream::open(path, error);
    if (!stream) return std::nullopt;
    WavData out;
    out.channels = stream->info().channels;
    out.sample_rate = stream->info().sample_rate;
    out.samples.resize(stream->info().frames * std::size_t(out.channels));
    const std::size_t got = stream->read(out.samples.data(), stream->info().frames, false);
    out.samples.resize(got * std::size_t(out.channels));
    return out;
}

std::unique_ptr<OggStream> OggStream::open(const std::string& path, std::string& error) {
    stb_vorbis* v = open_file(path, error);
    if (!v) return nullptr;
    const OggInfo info = info_of(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate <= 0) {
        stb_vorbis_close(v);
        error = "only mono or stereo Ogg Vorbis is supported";
        return nullptr;
    }
    return std::unique_ptr<OggStream>(new OggStream(v, info));
}

OggStream::~OggStream() { stb_vorbis_close(static_cast<stb_vorbis*>(handle_)); }

void OggStream::rewind() { stb_vorbis_seek_start(static_cast<stb_vorbis*>(handle_)); }

std::size_t OggStream::read(std::int16_t* out, std::size_t frames, bool loop) {
    auto* v = static_cast<stb_vorbis*>(handle_);
    const int ch = info_.channels;
    std::size_t done = 0;
    bool rewound_empty = false;
    while (done < frames) {
        const int want = int(std::min<std::size_t>(frames - done, 1u << 16) * std::size_t(ch));
        const int got = stb_vorbis_get_samples_short_interleaved(v, ch, out + done * std::size_t(ch), want);
        if (got > 0) {
            done += std::size_t(got);
            rewound_empty = false;
            continue;
        }
        // The end: a loop carries on from the start (an empty file stops).
        if (!loop || rewound_empty) break;
        stb_vorbis_seek_start(v);
        rewound_empty = true;
    }
    return done;
}

}  // namespace engine
