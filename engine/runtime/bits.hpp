// The bits of a double, for comparing numbers exactly (a cache key, "has
// this coordinate changed at all"). memcpy rather than std::bit_cast: the
// browser build's C++ library has no bit_cast, and compilers turn this into
// the same single move.
#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

inline std::uint64_t bits_of(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

}  // namespace engine
