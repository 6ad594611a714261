// The one random number generator of a run, and the local clock.
//
// Everything random in the game draws from this generator, so a fixed seed
// reproduces a whole run. The headless runner can pin the seed: once pinned,
// later seed() calls from game code are ignored and the pinned value stays.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    Random() { engine_.seed(0); }

    void seed(std::uint64_t value);
    void pin_seed(std::uint64_t value);
    bool pinned() const { return pinned_; }
    std::uint64_t last_seed() const { return seed_; }

    // Uniform real in [low, high).
    double real(double low, double high);
    // Uniform whole number in [low, high], both ends included.
    long long integer(long long low, long long high);

private:
    std::mt19937_64 engine_;
    std::uint64_t seed_ = 0;
    bool pinned_ = false;
};

struct LocalTime {
    int second = 0, minute = 0, hour = 0, year = 1970;
};

// The machine's local clock now.
LocalTime local_time_now();

}  // namespace engine
