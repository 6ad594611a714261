// The atlas's texels as the game ships them for a fast start: horizontal
// strips of whole rows, each compressed on its own with LZ4. A strip
// decodes at memory speed, and the window uploads the art a strip at a time,
// so the whole decoded image never exists beside the texture.
//
// File layout, all numbers 32-bit little-endian:
//   "BWA1", width, height, rows per strip (the last strip may have fewer),
//   strip count, then each strip's compressed size, then the strips' LZ4
//   blocks one after another. Each strip decodes to width * rows * 4 bytes
//   of straight-alpha RGBA8, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AtlasStrips {
    int width = 0, height = 0, strip_rows = 0;
    std::string file;                  // the file as read
    std::vector<std::size_t> offsets;  // where each strip starts in `file`; one more entry marks the end

    int count() const { return offsets.empty() ? 0 : static_cast<int>(offsets.size()) - 1; }
    bool empty() const { return count() == 0; }
    // The first row of strip i and how many rows it has.
    int first_row(int i) const { return i * strip_rows; }
    int rows(int i) const;
    // Decodes strip i into `out` (at least width * rows(i) * 4 bytes); false
    // when the block does not decode to exactly that many bytes.
    bool unpack(int i, std::uint8_t* out) const;
};

// Reads and checks the layout of `path`. A missing file gives false with an
// empty `error`; a file that is there but malformed gives false with `error`
// saying why.
bool read_atlas_strips(const std::string& path, AtlasStrips& out, std::string& error);

// The strips file that goes with an atlas PNG: the same name ending in
// ".lz4" instead of ".png".
std::string atlas_strips_path(const std::string& png_path);

}  // namespace engine
