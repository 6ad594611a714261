// A small reader for the game's sound files: RIFF WAVE with integer PCM
// samples (8 or 16 bit, mono or stereo). Both audio backends use it, the
// real one for its buffers and the headless one for sound lengths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int channels = 1;
    int sample_rate = 44100;
    // Interleaved 16-bit samples; 8-bit files are widened on reading.
    std::vector<std::int16_t> samples;

    std::size_t frame_count() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return sample_rate > 0 ? double(frame_count()) / sample_rate : 0.0; }
};

// Decodes a whole WAV file held in memory; on failure returns nothing and
// says why in `error`.
std::optional<WavData> parse_wav(const std::vector<std::uint8_t>& bytes, std::string& error);

// Reads and decodes the file at `path`; `error` names the problem (not the
// file: the caller knows which file it asked for).
std::optional<WavData> read_wav(const std::string& path, std::string& error);

}  // namespace engine
