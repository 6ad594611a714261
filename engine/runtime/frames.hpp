// Turning durations into whole frames.
//
// Timings are often given in seconds (0.45 s of fade-in) and frame timers
// count whole frames. Every such conversion goes through frames_from(), which
// rounds to the nearest whole frame with exact halves rounded up, so
// 0.45 s x 60 = 27 frames and a count of 2.5 becomes 3. One rule, everywhere.
#pragma once

#include <cmath>

namespace engine {

inline int frames_from(double count) { return static_cast<int>(std::floor(count + 0.5)); }

inline int frames_from_seconds(double seconds, double fps) { return frames_from(seconds * fps); }

}  // namespace engine
