// Reading and writing 16-bit PCM RIFF/WAV files (the only format the game
// loads). Writes go to a temporary file that is renamed into place.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace soundgen {

struct wav_data {
    int channels = 1;
    int rate = 44100;
    std::vector<float> samples;  // interleaved, -1 .. 1
    long frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
};

// Writes the samples as 16-bit PCM (clamped, rounded); false on an I/O error.
bool write_wav(const std::string& path, const wav_data& wav);

// Reads a 16-bit PCM WAV; nothing when the file is missing or not that format.
std::optional<wav_data> read_wav(const std::string& path);

// Writes text to `path` through a temporary file and a rename.
bool write_text_atomically(const std::string& path, const std::string& text);

}  // namespace soundgen
