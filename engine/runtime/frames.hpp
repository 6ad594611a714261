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

// The image frame an animation position shows: its floor, as an int. Every
// block asks every frame, and the generic build's std::floor is a library
// call; within int range truncation and a step down give the same.
inline int image_frame(double image_index) {
    if (!(std::abs(image_index) < 2147483647.0)) return static_cast<int>(std::floor(image_index));
    const int t = static_cast<int>(image_index);
    return image_index < t ? t - 1 : t;
}

}  // namespace engine
