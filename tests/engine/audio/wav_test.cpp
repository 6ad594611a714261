/*
 * Parses WAV files built in memory and checks the decoded samples, or that an unusable file gives
 * no result. Each test hands the parser an error string, which the success checks print if parsing
 * fails. Odd files are made by patching a good one at fixed byte offsets, so those edits depend on
 * make_wav putting the "fmt " chunk right after the 12-byte file header.
 */
#include "engine/audio/wav.hpp"

#include "tests/engine/audio/audio_fixture.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Wav, ReadsSixteenAndEightBitMonoAndStereo) {
    std::string error;
    const auto mono = parse_wav(testing::make_wav(441, 44100), error);
    ASSERT_TRUE(mono) << error;
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sample_rate, 44100);
    EXPECT_EQ(mono->frame_count(), 441u);
    EXPECT_DOUBLE_EQ(mono->seconds(), 0.01);
    EXPECT_EQ(mono->samples[0], 1000);
    EXPECT_EQ(mono->samples[8], -1000);

    const auto stereo = parse_wav(testing::make_wav(100, 8000, 2), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->samples.size(), 200u);
    EXPECT_EQ(stereo->frame_count(), 100u);

    // 8-bit samples are unsigned around 128, so they must be recentred and widened: 140 becomes 12
    // * 256 = 3072, and 116 becomes -3072.
    const auto narrow = parse_wav(testing::make_wav(16, 8000, 1, 8), error);
    ASSERT_TRUE(narrow) << error;
    EXPECT_EQ(narrow->samples[0], (140 - 128) << 8);
    EXPECT_EQ(narrow->samples[8], (116 - 128) << 8);
}

TEST(Wav, SkipsUnknownChunksIncludingOddSizedOnes) {
    std::vector<std::uint8_t> bytes = testing::make_wav(10);
    // A 3-byte "LIST" chunk plus its pad byte between the header and "fmt ".
    const std::vector<std::uint8_t> list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    std::string error;
    const auto wav = parse_wav(bytes, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->frame_count(), 10u);
}

TEST(Wav, RejectsWhatItCannotPlay) {
    std::string error;
    EXPECT_FALSE(parse_wav({}, error));
    EXPECT_FALSE(parse_wav(std::vector<std::uint8_t>(64, 'x'), error));

    std::vector<std::uint8_t> truncated = testing::make_wav(100);
    truncated.resize(truncated.size() - 10);  // data chunk claims more than is there
    EXPECT_FALSE(parse_wav(truncated, error));

    std::vector<std::uint8_t> float_samples = testing::make_wav(10);
    // The format code follows 12 bytes of file header and 8 of chunk header; this is its low byte.
    float_samples[20] = 3;  // IEEE float format code
    EXPECT_FALSE(parse_wav(float_samples, error));
    EXPECT_FALSE(error.empty());

    EXPECT_FALSE(read_wav("/nonexistent/folder/x.wav", error));
}

}  // namespace
}  // namespace engine
