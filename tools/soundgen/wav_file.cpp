/*
 * Builds and parses whole WAV files in memory. write_wav assembles a fixed 44-byte header and the
 * samples in one string, then hands it to the same temporary-file writer that text output uses.
 * read_wav loads the file and walks its chunks until it has a format and the data after it. The
 * put and get helpers work byte by byte in little-endian order, so the host's own byte order does
 * not matter.
 */
#include "wav_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundgen {
namespace {

void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put_u16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
uint32_t get_u32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}
uint16_t get_u16(const std::string& s, size_t at) {
    // The casts to unsigned char stop a byte such as 0xff from being sign-extended and filling the
    // upper bits.
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

bool write_bytes_atomically(const std::string& path, const std::string& bytes) {
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename; any failure up to then returns
        // early and leaves the old file at `path` untouched.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

bool write_wav(const std::string& path, const wav_data& wav) {
    uint32_t data_bytes = static_cast<uint32_t>(wav.samples.size() * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
    // header. 100 mono samples give 236 in a 244-byte file.
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, static_cast<uint16_t>(wav.channels));
    put_u32(out, static_cast<uint32_t>(wav.rate));
    put_u32(out, static_cast<uint32_t>(wav.rate * wav.channels * 2));
    put_u16(out, static_cast<uint16_t>(wav.channels * 2));
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (float s : wav.samples) {
        // Scaling by 32767 keeps both extremes in range: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return write_bytes_atomically(path, out);
}

std::optional<wav_data> read_wav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return std::nullopt;
    wav_data wav;
    bool have_format = false;
    for (size_t at = 12; at + 8 <= s.size();) {
        std::string id = s.substr(at, 4);
        size_t size = get_u32(s, at + 4), body = at + 8;
        // A chunk that claims more bytes than the file holds rejects the whole file, so the reads
        // below stay inside `s`.
        if (body + size > s.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            if (get_u16(s, body) != 1 || get_u16(s, body + 14) != 16) return std::nullopt;
            wav.channels = get_u16(s, body + 2);
            wav.rate = static_cast<int>(get_u32(s, body + 4));
            have_format = wav.channels > 0;
        } else if (id == "data" && have_format) {
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(get_u16(s, body + 2 * i)) / 32768.0f;
            return wav;
        }
        // Chunks start on even offsets: a 5-byte body at 20 is followed by a pad byte, and the
        // next header is at 26. Unknown chunks, and data that comes before a format, are skipped
        // this way.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool write_text_atomically(const std::string& path, const std::string& text) {
    return write_bytes_atomically(path, text);
}

}  // namespace soundgen
