// The real audio device: OpenAL on the default output, a pool of sources as
// voice slots and one buffer per sound.
//
// Space: the game's world has x to the right and y downwards, sounds in the
// plane z = 0. OpenAL's space is right-handed with y up, so positions go in
// as (x, -y, z). The listener orientation is passed through unchanged: the
// game faces the listener into the screen (at (0, 0, -1000)) with screen-up
// as up ((0, 1, 0)), which makes OpenAL's right (at x up) point along +x,
// the world's right, so a sound right of the listener pans right.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_device.hpp"

namespace engine {

// World position (y down) to OpenAL position (y up).
inline std::array<float, 3> openal_position(double x, double y, double z) {
    return {float(x), float(-y), float(z)};
}

// Opens the default output device. Returns null, with `error` saying why,
// when there is none (a machine without sound); the caller then goes on
// without sound.
std::unique_ptr<AudioDevice> open_openal_device(std::string& error);

}  // namespace engine
