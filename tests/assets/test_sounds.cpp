// Checks the built sound assets: the catalogue in sounds.json, and that every
// sound decodes (effects WAV, music Ogg Vorbis), stays below full scale,
// starts and ends where it should, and that loops and music tracks join up
// without a click once encoded, as the game's streaming plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

// Each test reads two static containers that SetUpTestSuite fills once: the parsed sounds.json and
// a map from id to decoded audio. For each catalogue entry decode_wav picks the decoder by file
// extension and returns float samples, whatever the format on disk. The expected ids, names and
// groups are written out here, so a wrong catalogue cannot confirm itself. A file that does not
// decode is left out of the map, which the later tests notice by its size or by a missing id.
const std::string asset_dir = BW_ASSET_DIR;

struct pcm {
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;  // interleaved
    long frames() const { return channels ? static_cast<long>(samples.size()) / channels : 0; }
    // There is no range check, so frame must stay within 0 and frames() - 1. In stereo, frame 3 of
    // channel 1 is sample 3 * 2 + 1 = 7.
    float at(long frame, int channel) const { return samples[frame * channels + channel]; }
};

// Reads a little-endian number of at most four bytes, highest byte first: 44 AC 00 00 gives
// 0xAC44, or 44100. The caller must make sure the bytes exist. The cast to unsigned char stops
// bytes of 0x80 and above from being sign-extended into the result.
uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::optional<pcm> decode_ogg(const std::string& path) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    // The result counts samples per channel, so the buffer holds frames * channels shorts. It is
    // negative when the file cannot be opened.
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
    if (frames <= 0 || !data) return std::nullopt;
    pcm out;
    out.channels = channels;
    out.rate = rate;
    out.bits = 16;
    out.samples.reserve(static_cast<size_t>(frames) * channels);
    for (long i = 0; i < static_cast<long>(frames) * channels; ++i) out.samples.push_back(data[i] / 32768.0f);
    // The decoder allocates the buffer with malloc and leaves it to the caller to release.
    std::free(data);
    return out;
}

std::optional<pcm> decode_wav(const std::string& path) {
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) return decode_ogg(path);
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file reads as an empty string and is turned away here by its size.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") || s.compare(8, 4, "WAVE")) return std::nullopt;
    pcm out;
    // The RIFF header takes 12 bytes; after it each chunk has a four-byte id, a four-byte size and
    // then its body.
    for (size_t at = 12; at + 8 <= s.size();) {
        std::string id = s.substr(at, 4);
        size_t size = le(s, at + 4, 4), body = at + 8;
        // A chunk that claims more bytes than the file holds means the file was cut short.
        if (body + size > s.size()) return std::nullopt;
        if (id == "fmt ") {
            if (le(s, body, 2) != 1) return std::nullopt;  // PCM only
            out.channels = static_cast<int>(le(s, body + 2, 2));
            out.rate = static_cast<int>(le(s, body + 4, 4));
            out.bits = static_cast<int>(le(s, body + 14, 2));
        } else if (id == "data" && out.bits == 16 && out.channels > 0) {
            // Samples are read only once a fmt chunk has announced 16 bits; otherwise the data
            // chunk is skipped and the decode fails at the end. The cast to int16_t restores the
            // sign: bytes 00 80 become -32768, which scales to -1.0.
            for (size_t i = 0; i + 1 < size; i += 2)
                out.samples.push_back(static_cast<int16_t>(le(s, body + i, 2)) / 32768.0f);
            return out;
        }
        // Chunks start at even offsets, so an odd-sized one is followed by a pad byte: a body at
        // 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// The game's sound catalogue: ids 0..63, 56 unused.
std::map<int, std::string> expected_catalogue() {
    std::map<int, std::string> names = {
        {0, "snd_death_lava"},      {1, "snd_death_acid"},      {2, "snd_death_laser"},
        {3, "snd_death_squish"},    {32, "snd_dart_fire"},      {37, "snd_fire_loop"},
        {38, "snd_acid_loop"},      {39, "snd_piston_down"},    {40, "snd_piston_up"},
        {41, "snd_door_open"},      {42, "snd_saw_loop"},       {46, "snd_laser"},
        {47, "snd_pressure_switch"}, {48, "snd_toggle_switch"}, {49, "snd_block_place"},
        {50, "snd_block_pickup"},   {51, "snd_block_reject"},   {52, "snd_confirm"},
        {53, "snd_back"},           {54, "snd_to_menu"},        {55, "snd_click"},
        {57, "snd_edit_return"},    {58, "snd_level_complete"}, {59, "snd_music_main"},
        {60, "snd_music_circle"},   {61, "snd_music_square"},   {62, "snd_music_poly"},
        {63, "snd_music_tri"}};
    // Numbers the variants of one role from 01 on consecutive ids: run(8, 3, "snd_death_blade")
    // gives id 8 the suffix 01 and id 10 the suffix 03.
    auto run = [&](int first, int count, const std::string& stem) {
        for (int i = 0; i < count; ++i) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%02d", stem.c_str(), i + 1);
            names[first + i] = buf;
        }
    };
    run(4, 4, "snd_death_spike");
    run(8, 3, "snd_death_blade");
    run(11, 4, "snd_death_dart");
    run(15, 7, "snd_foot");
    run(22, 3, "snd_jump");
    run(25, 3, "snd_land");
    run(28, 4, "snd_dart_hit");
    run(33, 4, "snd_crack");
    run(43, 3, "snd_bounce");
    return names;
}

// Includes the music ids, so music goes through the seam test too and is left out of the one-shot
// test.
const std::set<int> looping_ids = {37, 38, 42, 46, 59, 60, 61, 62, 63};
const std::set<int> music_ids = {59, 60, 61, 62, 63};

struct sound {
    nlohmann::json entry;
    pcm wav;
};

class built_sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(asset_dir + "/sounds.json");
        // With exceptions turned off, a missing or broken file gives a discarded value, which the
        // first test reports.
        catalogue = nlohmann::json::parse(in, nullptr, false);
        if (catalogue.is_discarded() || !catalogue.contains("sounds")) return;
        for (const auto& e : catalogue["sounds"]) {
            auto wav = decode_wav(asset_dir + "/" + e.value("file", std::string()));
            // A repeated id overwrites the earlier sound, so duplicates have to be looked for in
            // the catalogue, not in this map.
            if (wav) sounds[e.value("id", -1)] = {e, *wav};
        }
    }
    static inline nlohmann::json catalogue;
    // Indexing with [] adds an empty sound for an absent id, which is why tests assert count(id)
    // first.
    static inline std::map<int, sound> sounds;
};

TEST_F(built_sounds, catalogue_lists_every_sound_once_with_its_name_and_file) {
    ASSERT_FALSE(catalogue.is_discarded()) << "sounds.json missing or not JSON in " << asset_dir;
    const auto expected = expected_catalogue();
    std::set<int> seen;
    for (const auto& e : catalogue["sounds"]) {
        int id = e.value("id", -1);
        EXPECT_TRUE(seen.insert(id).second) << "id listed twice: " << id;
        // This must stop the test, because expected.at(id) below throws for an unknown id.
        ASSERT_TRUE(expected.count(id)) << "unexpected id " << id;
        const std::string& name = expected.at(id);
        EXPECT_EQ(e.value("name", std::string()), name);
        // Music is streamed, so it ships compressed; effects stay PCM.
        EXPECT_EQ(e.value("file", std::string()), "sounds/" + name + (music_ids.count(id) ? ".ogg" : ".wav"));
        EXPECT_EQ(e.value("loop", false), looping_ids.count(id) == 1) << name;
        EXPECT_GT(e.value("gain", 0.0), 0.0) << name;
    }
    // Every id seen is an expected one, so equal sizes mean that none is missing.
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_FALSE(seen.count(56));
}

TEST_F(built_sounds, every_wav_decodes_with_its_length_and_leaves_headroom) {
    ASSERT_EQ(sounds.size(), expected_catalogue().size()) << "some WAVs are missing or unreadable";
    for (const auto& [id, s] : sounds) {
        const std::string name = s.entry["name"];
        EXPECT_EQ(s.wav.rate, 44100) << name;
        EXPECT_EQ(s.wav.channels, music_ids.count(id) ? 2 : 1) << name;
        ASSERT_GT(s.wav.frames(), 0) << name;
        EXPECT_NEAR(s.entry.value("seconds", 0.0), static_cast<double>(s.wav.frames()) / s.wav.rate, 0.001) << name;
        float peak = 0;
        for (float v : s.wav.samples) peak = std::max(peak, std::abs(v));
        // The game's master gain of 1.5 adds 3.5 dB, so every file keeps that much headroom.
        EXPECT_LT(peak, 0.67f) << name << " leaves no headroom below full scale";  // -3.5 dBFS
        EXPECT_GT(peak, 0.05f) << name << " is nearly silent";
    }
}

// A one-shot must fade in from and out to silence, or it clicks.
TEST_F(built_sounds, one_shots_start_and_end_quietly) {
    for (const auto& [id, s] : sounds) {
        if (looping_ids.count(id)) continue;
        const std::string name = s.entry["name"];
        EXPECT_LT(std::abs(s.wav.at(0, 0)), 0.02f) << name;
        // Checking channel 0 is enough, since one-shots are required to be mono.
        EXPECT_LT(std::abs(s.wav.at(s.wav.frames() - 1, 0)), 0.01f) << name;
    }
}

// Looping from the last sample back to the first must be no bigger a step than
// the sound takes between neighbouring samples anyway.
TEST_F(built_sounds, loops_join_end_to_start_without_a_jump) {
    for (int id : looping_ids) {
        ASSERT_TRUE(sounds.count(id));
        const pcm& w = sounds[id].wav;
        const std::string name = sounds[id].entry["name"];
        for (int c = 0; c < w.channels; ++c) {
            double sum = 0;
            // Channels are measured separately, because neighbouring values in the interleaved
            // data belong to different channels.
            for (long f = 1; f < w.frames(); ++f) sum += std::pow(w.at(f, c) - w.at(f - 1, c), 2);
            double typical_step = std::sqrt(sum / (w.frames() - 1));
            double seam = std::abs(w.at(w.frames() - 1, c) - w.at(0, c));
            // The limit follows the sound's own RMS step: 0.01 allows a seam below 0.042. The
            // added 0.002 keeps very smooth sounds from failing on tiny differences, and the fixed
            // 0.1 below takes over for rough ones.
            EXPECT_LT(seam, 4 * typical_step + 0.002) << name << " channel " << c;
            EXPECT_LT(seam, 0.1) << name << " channel " << c;
        }
    }
}

TEST_F(built_sounds, music_tracks_last_a_minute_and_are_loud_enough_for_the_quiet_mix) {
    for (int id : music_ids) {
        ASSERT_TRUE(sounds.count(id));
        const pcm& w = sounds[id].wav;
        const std::string name = sounds[id].entry["name"];
        EXPECT_GE(static_cast<double>(w.frames()) / w.rate, 60.0) << name;
        double sum = 0;
        for (float v : w.samples) sum += static_cast<double>(v) * v;
        // Taking 10 * log10 of the mean square equals 20 * log10 of the RMS: an RMS of 0.1 gives
        // -20 dB, inside the limits.
        double rms_db = 10 * std::log10(sum / w.samples.size());
        // Played at a quarter in place mode, it must still be heard; at 0.9 not blare.
        EXPECT_GT(rms_db, -24.0) << name;
        EXPECT_LT(rms_db, -12.0) << name;
    }
}

// Footsteps pace the walk (the next starts when the last ends) and must
// never drag; the variants of one role must really differ.
TEST_F(built_sounds, footsteps_are_short_and_variants_differ) {
    for (int id = 15; id <= 21; ++id) {
        ASSERT_TRUE(sounds.count(id));
        // 11025 frames are a quarter of a second at the 44100 Hz that another test requires.
        EXPECT_LE(sounds[id].wav.frames(), 44100 / 4) << sounds[id].entry["name"];
    }
    // First and last ids, both inclusive, matching the run() calls in expected_catalogue: run(4,
    // 4, ...) is {4, 7}. A change to one needs the same change in the other.
    const std::vector<std::pair<int, int>> roles = {{4, 7}, {8, 10}, {11, 14}, {15, 21}, {22, 24},
                                                    {25, 27}, {28, 31}, {33, 36}, {43, 45}};
    for (auto [first, last] : roles)
        for (int a = first; a <= last; ++a)
            for (int b = a + 1; b <= last; ++b)
                EXPECT_NE(sounds[a].wav.samples, sounds[b].wav.samples) << a << " and " << b << " are identical";
}

}  // namespace
