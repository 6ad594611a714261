// Reading the art atlas and writing screenshots as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/sdl2/batch_builder.hpp"

namespace engine {

// The atlas in memory, RGBA8 with straight alpha, with a white block added
// below the art so flat shapes sample the same texture as sprites.
struct AtlasImage {
    AtlasInfo info;
    std::vector<std::uint8_t> rgba;  // info.width * info.height * 4 bytes
};

// Loads `png_path` and appends the white block. A missing or unreadable
// file gives an image of the white block alone (info.has_art false), so
// flat shapes still draw; `error` then says why.
AtlasImage load_atlas_image(const std::string& png_path, std::string& error);

// Writes tightly packed RGBA8 rows as a PNG file, atomically (temporary file,
// flush, rename). Alpha is forced opaque: a screenshot is what the eye saw.
bool write_png_atomic(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
