#include "engine/audio/ogg_stream.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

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

namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The length and format of a plain single-stream file straight from its
// pages: the identification header on the first page, the sample count as
// the granule position of the final page, which ends the file. Opening the
// decoder costs far more (it reads the whole setup header and searches the
// last 64 KB page by page). Nothing when the file is anything less plain,
// so the decoder has the last word on it.
std::optional<OggInfo> read_pages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char head[27 + 255 + 30];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != std::streamsize(sizeof head) || std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) return std::nullopt;
    const unsigned char* id = head + 27 + head[26];
    if (head[26] == 0 || head[27] < 30 || id + 30 > head + sizeof head || id[0] != 1 ||
        std::memcmp(id + 1, "vorbis", 6) != 0 || le32(id + 7) != 0)
        return std::nullopt;
    OggInfo info;
    info.channels = id[11];
    info.sample_rate = int(le32(id + 12));
    const std::uint32_t serial = le32(head + 14);

    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff from = std::max<std::streamoff>(0, size - 65536);
    std::vector<unsigned char> tail(std::size_t(size - from));
    in.seekg(from);
    in.read(reinterpret_cast<char*>(tail.data()), std::streamsize(tail.size()));
    if (in.gcount() != std::streamsize(tail.size())) return std::nullopt;
    for (std::size_t at = tail.size() < 27 ? 0 : tail.size() - 27 + 1; at-- > 0;) {
        const unsigned char* p = tail.data() + at;
        if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || at + 27 + p[26] > tail.size()) continue;
        std::size_t length = 27 + p[26];
        for (int k = 0; k < p[26]; ++k) length += p[27 + k];
        if (at + length != tail.size()) continue;
        // The final page: flagged as the end of the stream, of the same
        // stream, with a granule position of 32 bits (what the decoder
        // reports).
        const std::uint32_t lo = le32(p + 6), hi = le32(p + 10);
        if (!(p[5] & 4) || le32(p + 14) != serial || hi != 0 || lo == 0xffffffffu) return std::nullopt;
        info.frames = lo;
        return info;
    }
    return std::nullopt;
}

}  // namespace

std::optional<OggInfo> probe_ogg(const std::string& path, std::string& error) {
    if (const auto info = read_pages(path)) {
        if (info->channels >= 1 && info->channels <= 2 && info->sample_rate > 0) return info;
    }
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
