// The sound catalogue and the WAV reader. The first byte picks which one
// reads the rest.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/catalogue.hpp"
#include "engine/audio/wav.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The selector byte data[0] must exist before it is read below.
    if (size == 0) return 0;
    std::string error;
    // Only the lowest bit counts: 3 picks the catalogue, 4 the WAV reader. Both get the input from
    // the second byte on.
    if (data[0] & 1) {
        const auto sounds = engine::parse_sound_catalogue(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                                                          error, [](std::string) {});
        // A refusal without a message counts as a failure, as does an accepted catalogue of more
        // than 4096 entries.
        if (!sounds && error.empty()) std::abort();
        if (sounds && sounds->size() > 4096) std::abort();
    } else {
        const std::vector<std::uint8_t> bytes(data + 1, data + size);
        const auto wav = engine::parse_wav(bytes, error);
        if (!wav && error.empty()) std::abort();
    }
    return 0;
}
