// Reading the art atlas and writing screenshots as PNG files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl2/atlas_strips.hpp"
#include "engine/backends/sdl2/batch_builder.hpp"

namespace engine {

// Frees decoded art: stb's own buffer, or one of ours from malloc.
struct FreeAtlasPixels {
    bool from_stb = true;
    void operator()(std::uint8_t* p) const;
};

// The atlas in memory, RGBA8 with straight alpha. The texture made from it
// (info.width x info.height) adds a white block below the art so flat shapes
// sample the same texture as sprites. The art is either whole, in the
// decoder's own buffer (a copy with the block in it would double the memory
// the atlas holds at start-up, tens of MB, for the time it takes to upload),
// or still in compressed strips, decoded one at a time as they go to the
// texture.
struct AtlasImage {
    using FreePixels = FreeAtlasPixels;
    AtlasInfo info;
    int art_width = 0, art_height = 0;                   // 0 when there is no art
    std::unique_ptr<std::uint8_t[], FreePixels> art;     // art_width * art_height * 4 bytes, or null
    AtlasStrips strips;                                  // the art still compressed, when `art` is null
    // The rows from info.white_y down: the white block at the left, the rest
    // transparent black (info.width * white_size * 4 bytes).
    std::vector<std::uint8_t> white_rows;
};

// How the art is wanted: decoded whole (to read texels), or in strips for a
// texture (create_atlas_texture decodes them one at a time).
enum class AtlasLoad { whole, strips };

// Loads the atlas named `png_path` and appends the white block. The strips
// file next to it (atlas_strips_path) is read in its place when there is
// one: it decodes many times faster. A missing or unreadable atlas gives an
// image of the white block alone (info.has_art false), so flat shapes still
// draw; `error` then says why.
AtlasImage load_atlas_image(const std::string& png_path, std::string& error, AtlasLoad how = AtlasLoad::whole);

// Writes tightly packed RGBA8 rows as a PNG file, atomically (temporary file,
// flush, rename). Alpha is forced opaque: a screenshot is what the eye saw.
bool write_png_atomic(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
