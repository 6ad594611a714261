// A tiny sound catalogue written to a fresh temporary folder: short WAVs made
// on the spot, so the audio tests need no generated assets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace engine::testing {

// Little-endian RIFF WAVE bytes holding `frames` frames of a quiet square wave.
inline std::vector<std::uint8_t> make_wav(int frames, int rate = 8000, int channels = 1, int bits = 16) {
    std::vector<std::uint8_t> out;
    const auto u16 = [&](unsigned v) { out.push_back(std::uint8_t(v)); out.push_back(std::uint8_t(v >> 8)); };
    // Low half first, so the value goes out little-endian, as RIFF wants: 1636 is 0x664 and is
    // written 64 06 00 00.
    const auto u32 = [&](unsigned v) { u16(v & 0xFFFF); u16(v >> 16); };
    const auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i])); };
    const unsigned data_bytes = unsigned(frames * channels * bits / 8);
    tag("RIFF");
    // The RIFF size leaves out its tag and itself: WAVE (4), the fmt header and body (8 + 16), the
    // data header (8) and the samples. 800 frames at the defaults make 1600 sample bytes and a
    // size of 1636.
    u32(4 + 8 + 16 + 8 + data_bytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(unsigned(channels));
    u32(unsigned(rate));
    u32(unsigned(rate * channels * bits / 8));
    u16(unsigned(channels * bits / 8));
    u16(unsigned(bits));
    tag("data");
    u32(data_bytes);
    for (int i = 0; i < frames * channels; ++i) {
        // Eight samples high, then eight low. The count runs over the samples of all channels, so
        // mono at 8000 Hz gives a 500 Hz tone.
        const bool high = (i / 8) % 2 == 0;
        if (bits == 16) {
            u16(high ? 1000u : unsigned(std::uint16_t(-1000)));
        } else {
            // 8-bit WAV samples are unsigned around 128, so this swings 12 either way. One byte
            // per sample matches data_bytes only when bits is 8.
            out.push_back(high ? 140 : 116);
        }
    }
    return out;
}

// Owns a temporary folder for as long as it lives. Copying is off because the first copy destroyed
// would remove the folder the other still uses.
class SoundFolder {
public:
    SoundFolder() {
        std::random_device seed;
        dir_ = std::filesystem::temp_directory_path() / ("bw_audio_test_" + std::to_string(seed()));
        // Makes both levels at once; an ofstream does not create missing folders, so writes under
        // sounds/ rely on this.
        std::filesystem::create_directories(dir_ / "sounds");
    }
    ~SoundFolder() {
        // With an error code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    std::string path() const { return dir_.string(); }
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(dir_ / relative, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }

private:
    std::filesystem::path dir_;
};

// Sound ids of the standard fixture.
enum FixtureSound { kShort = 0, kLong = 1, kLoop = 2, kMissing = 3, kGarbage = 5 };

// 0: 0.1 s, 1: 1 s at mix gain 0.5, 2: 0.25 s meant to loop, 3: file absent,
// 4: no entry, 5: a file that is not a WAV.
inline void write_fixture(const SoundFolder& folder) {
    // At the default rate of 8000, 800 frames last 0.1 s.
    folder.write("sounds/short.wav", make_wav(800));
    folder.write("sounds/long.wav", make_wav(8000));
    folder.write("sounds/loop.wav", make_wav(2000));
    folder.write("sounds/garbage.wav", std::string("this is not a wav file"));
    folder.write("sounds.json", std::string(R"({ "sounds": [
      { "id": 0, "name": "snd_short", "file": "sounds/short.wav", "seconds": 0.1, "loop": false, "gain": 1.0 },
      { "id": 1, "name": "snd_long", "file": "sounds/long.wav", "seconds": 1.0, "loop": false, "gain": 0.5 },
      { "id": 2, "name": "snd_loop", "file": "sounds/loop.wav", "seconds": 0.25, "loop": true, "gain": 1.0 },
      { "id": 3, "name": "snd_missing", "file": "sounds/missing.wav", "seconds": 0.5, "loop": false, "gain": 1.0 },
      { "id": 5, "name": "snd_garbage", "file": "sounds/garbage.wav", "seconds": 0.5, "loop": false, "gain": 1.0 }
    ] })"));
}

}  // namespace engine::testing
