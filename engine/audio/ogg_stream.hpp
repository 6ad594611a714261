// Ogg Vorbis files, decoded a piece at a time: music is stored compressed
// and decoded only while it plays, so neither start-up nor memory pays for
// minutes of samples that may never be heard. The decoder is stb_vorbis.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/wav.hpp"

namespace engine {

struct OggInfo {
    int channels = 0;
    int sample_rate = 0;
    std::size_t frames = 0;  // sample frames in the whole file
    double seconds() const { return sample_rate > 0 ? double(frames) / sample_rate : 0.0; }
};

// What a file holds, read from its headers and last page without decoding
// it; nothing (and `error`) when it is no Ogg Vorbis file.
std::optional<OggInfo> probe_ogg(const std::string& path, std::string& error);

// Decodes a whole file (for devices that want every sample at once).
std::optional<WavData> read_ogg(const std::string& path, std::string& error);

// One open file, read forward in pieces. With `loop` the end runs straight
// on into the start inside one read, so a looping track has no seam.
class OggStream {
public:
    static std::unique_ptr<OggStream> open(const std::string& path, std::string& error);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    const OggInfo& info() const { return info_; }
    // Fills up to `frames` sample frames of interleaved 16-bit samples; the
    // number filled, fewer only at the end of a file that does not loop.
    std::size_t read(std::int16_t* out, std::size_t frames, bool loop);
    // Back to the first sample.
    void rewind();

private:
    explicit OggStream(void* handle, OggInfo info) : handle_(handle), info_(info) {}
    void* handle_;
    OggInfo info_;
};

}  // namespace engine
