// Music as Ogg Vorbis: what the headers tell without decoding, reading in
// pieces, and the loop join a streamed track makes when its end runs on
// into its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/ogg_stream.hpp"
#include "engine/backends/headless/headless_audio.hpp"

namespace {

using namespace engine;

const std::string kTrack = std::string(BW_ASSET_DIR) + "/sounds/snd_music_tri.ogg";

TEST(OggStream, ReadsInPiecesWhatAWholeDecodeGivesAndLoopsWithoutASeam) {
    std::string error;
    const auto whole = read_ogg(kTrack, error);
    ASSERT_TRUE(whole) << error;
    const auto info = probe_ogg(kTrack, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frames, whole->frame_count()) << "the length comes from the headers, exact";
    EXPECT_EQ(info->channels, 2);
    EXPECT_EQ(info->sample_rate, 44100);

    // Odd-sized pieces across the whole file and 3,000 frames past its end:
    // the samples after the end are the first ones again, with nothing lost
    // or doubled at the join.
    auto stream = OggStream::open(kTrack, error);
    ASSERT_TRUE(stream) << error;
    const std::size_t extra = 3000, total = info->frames + extra;
    std::vector<std::int16_t> played(total * 2);
    std::size_t at = 0;
    while (at < total) {
        const std::size_t n = std::min<std::size_t>(11025 + 7, total - at);
        ASSERT_EQ(stream->read(played.data() + at * 2, n, true), n);
        at += n;
    }
    const auto& ref = whole->samples;
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), played.begin())) << "one pass, as decoded whole";
    EXPECT_TRUE(std::equal(ref.begin(), ref.begin() + extra * 2, played.begin() + ref.size())) << "the loop starts over";

    // Without the loop the file ends where it ends.
    stream->rewind();
    std::vector<std::int16_t> once((info->frames + 10) * 2);
    EXPECT_EQ(stream->read(once.data(), info->frames + 10, false), info->frames);
}

// The probe reads the pages itself; the decoder, opening the file, must
// agree on every track that ships.
TEST(OggStream, ProbeAgreesWithTheDecoderOnEveryTrack) {
    int tracks = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(BW_ASSET_DIR) + "/sounds")) {
        if (e.path().extension() != ".ogg") continue;
        SCOPED_TRACE(e.path().string());
        ++tracks;
        std::string error;
        const auto probed = probe_ogg(e.path().string(), error);
        const auto opened = OggStream::open(e.path().string(), error);
        ASSERT_TRUE(probed && opened) << error;
        EXPECT_EQ(probed->frames, opened->info().frames);
        EXPECT_EQ(probed->channels, opened->info().channels);
        EXPECT_EQ(probed->sample_rate, opened->info().sample_rate);
    }
    EXPECT_GT(tracks, 0);
}

TEST(OggStream, SomethingElseIsRefusedWithAReason) {
    const std::string path = ::testing::TempDir() + "/not_music.ogg";
    std::ofstream(path) << "RIFF but not really";
    std::string error;
    EXPECT_FALSE(probe_ogg(path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(OggStream::open("/nonexistent/x.ogg", error));
}

// A headless run takes a track's length from its headers: the music is
// playable with its real length though nothing was decoded.
TEST(OggStream, HeadlessCatalogueKnowsMusicLengthsWithoutDecoding) {
    Audio audio(std::make_unique<HeadlessAudioDevice>());
    std::string error;
    ASSERT_TRUE(audio.load_catalogue(BW_ASSET_DIR, error)) << error;
    const int id = audio.find("snd_music_tri");
    ASSERT_GE(id, 0);
    const auto info = probe_ogg(kTrack, error);
    ASSERT_TRUE(info);
    EXPECT_TRUE(audio.sound(id)->playable);
    EXPECT_DOUBLE_EQ(audio.sound(id)->seconds, info->seconds());
}

}  // namespace
