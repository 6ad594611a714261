/*
 * Draws random numbers from one seedable generator, whose seed can be locked, and reads the local
 * clock.
 */
#include "engine/runtime/random.hpp"

#include <ctime>

namespace engine {

void Random::seed(std::uint64_t value) {
    if (pinned_) return;
    seed_ = value;
    engine_.seed(value);
}

void Random::pin_seed(std::uint64_t value) {
    // Unlocked first, because seed() returns early while pinned; pinning again therefore replaces
    // the earlier value.
    pinned_ = false;
    seed(value);
    pinned_ = true;
}

double Random::real(double low, double high) {
    // Equal, reversed or NaN bounds return low without advancing the generator.
    if (!(high > low)) return low;
    std::uniform_real_distribution<double> dist(low, high);
    double v = dist(engine_);
    return v < high ? v : low;  // guard the rare rounding onto `high`
}

long long Random::integer(long long low, long long high) {
    if (high < low) std::swap(low, high);
    std::uniform_int_distribution<long long> dist(low, high);
    return dist(engine_);
}

LocalTime local_time_now() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_sec, tm.tm_min, tm.tm_hour, tm.tm_year + 1900};
}

}  // namespace engine
