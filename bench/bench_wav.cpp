// Reading a sound file from disk: the start-up loads every sound this way,
// so its cost per megabyte shows here (debug builds pay it at every start).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/wav.hpp"

namespace {

// A 16-bit stereo WAV of `seconds` seconds at 44.1 kHz.
std::string write_test_wav(double seconds) {
    const std::uint32_t rate = 44100, frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data = frames * 4;
    std::vector<std::uint8_t> b;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF"), put(36 + data, 4), tag("WAVE");
    tag("fmt "), put(16, 4), put(1, 2), put(2, 2), put(rate, 4), put(rate * 4, 4), put(4, 2), put(16, 2);
    tag("data"), put(data, 4);
    for (std::uint32_t i = 0; i < frames * 2; ++i) put(i * 37u, 2);
    const std::string path = (std::filesystem::temp_directory_path() / "bw_bench_sound.wav").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
    return path;
}

void BM_ReadWav(benchmark::State& state) {
    const std::string path = write_test_wav(static_cast<double>(state.range(0)));
    std::string error;
    for (auto _ : state) {
        auto wav = engine::read_wav(path, error);
        benchmark::DoNotOptimize(wav);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0) * 44100 * 4);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadWav)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
