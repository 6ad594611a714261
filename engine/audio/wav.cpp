#include "engine/audio/wav.hpp"

#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::uint32_t read_u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t read_u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// Far beyond any effect or loop the game plays (ten minutes of 16-bit
// stereo at 48 kHz is 110 MB).
constexpr std::uint64_t kMaxWavBytes = 256u * 1024u * 1024u;

}  // namespace

std::optional<WavData> parse_wav(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    bool have_format = false;
    int bits = 0;
    WavData wav;
    // Walk the chunks; anything besides "fmt " and "data" (LIST, cue, ...)
    // is skipped. Chunks are padded to an even size.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* head = bytes.data() + at;
        const std::size_t size = read_u32(head + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return std::nullopt;
        }
        const std::uint8_t* p = bytes.data() + body;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            const std::uint16_t format = read_u16(p);
            wav.channels = read_u16(p + 2);
            wav.sample_rate = int(read_u32(p + 4));
            bits = read_u16(p + 14);
            // Extensible headers carry the real format in their sub-format
            // GUID, whose first two bytes are the plain format code.
            const bool pcm = format == kFormatPcm || (format == kFormatExtensible && size >= 26 && read_u16(p + 24) == kFormatPcm);
            if (!pcm || (bits != 8 && bits != 16) || wav.channels < 1 || wav.channels > 2 || wav.sample_rate <= 0) {
                error = "unsupported sample format (want 8 or 16-bit PCM, mono or stereo)";
                return std::nullopt;
            }
            have_format = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!have_format) {
                error = "data chunk before the format chunk";
                return std::nullopt;
            }
            const std::size_t frame_bytes = std::size_t(bits / 8) * wav.channels;
            const std::size_t count = size / frame_bytes * wav.channels;
            wav.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                // 8-bit samples are unsigned around 128.
                wav.samples[i] = bits == 16 ? std::int16_t(read_u16(p + 2 * i)) : std::int16_t((int(p[i]) - 128) << 8);
            }
            return wav;
        }
        at = body + size + (size & 1);
    }
    error = have_format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::optional<WavData> read_wav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    // One read of the whole file: going through a stream byte by byte costs
    // seconds at start-up in unoptimised builds.
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxWavBytes) {
        error = size < 0 ? "cannot tell the file's size" : "file too large for a sound";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "read error";
        return std::nullopt;
    }
    return parse_wav(bytes, error);
}

}  // namespace engine
