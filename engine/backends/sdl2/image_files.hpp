// Reading the art atlas and writing screenshots as PNG files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl2/batch_builder.hpp"

namespace engine {

// The atlas in memory, RGBA8 with straight alpha. The texture made from it
// (info.width x info.height) adds a white block below the art so flat shapes
// sample the same texture as sprites. The art stays in the decoder's own
// buffer: a copy with the block in it would double the memory the atlas
// holds at start-up, tens of MB, for the time it takes to upload.
struct AtlasImage {
    struct FreePixels {
        void operator()(std::uint8_t* p) const;
    };
    AtlasInfo info;
    int art_width = 0, art_height = 0;                   // 0 when there is no art
    std::unique_ptr<std::uint8_t[], FreePixels> art;     // art_width * art_height * 4 bytes
    // The rows from info.white_y down: the white block at the left, the rest
    // transparent black (info.width * white_size * 4 bytes).
    std::vector<std::uint8_t> white_rows;
};

// Loads `png_path` and appends the white block. A missing or unreadable
// file gives an image of the white block alone (info.has_art false), so
// flat shapes still draw; `error` then says why.
AtlasImage load_atlas_image(const std::string& png_path, std::string& error);

// Writes tightly packed RGBA8 rows as a PNG file, atomically (temporary file,
// flush, rename). Alpha is forced opaque: a screenshot is what the eye saw.
bool write_png_atomic(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
