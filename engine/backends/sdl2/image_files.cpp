/*
 * Loads the art atlas into memory and encodes RGBA pixels as PNG files. Loading tries the
 * compressed strips first and falls back to the PNG through stb when they can't be read or
 * decoded. The size that results places the white block, which is built even when both sources
 * fail. Art buffers come from two allocators, so their deleter carries a flag saying which one
 * must free them.
 */
#include "engine/backends/sdl2/image_files.hpp"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/storage/file_io.hpp"

namespace engine {

namespace {

// The white block: 4 x 4 texels, so linear filtering at its centre never
// reaches a neighbouring texel.
constexpr int kWhiteBlock = 4;

}  // namespace

void FreeAtlasPixels::operator()(std::uint8_t* p) const {
    // The flag must match the allocator: unpack_whole uses malloc and its buffer is wrapped with
    // false, while a buffer from stbi_load keeps the default true.
    if (from_stb) stbi_image_free(p);
    else std::free(p);
}

namespace {

// Every strip decoded into one buffer; null when one does not decode.
std::uint8_t* unpack_whole(const AtlasStrips& s) {
    auto* all = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(s.width) * s.height * 4));
    if (!all) return nullptr;
    for (int i = 0; i < s.count(); ++i)
        if (!s.unpack(i, all + static_cast<std::size_t>(s.first_row(i)) * s.width * 4)) {
            std::free(all);
            return nullptr;
        }
    return all;
}

}  // namespace

AtlasImage load_atlas_image(const std::string& png_path, std::string& error, AtlasLoad how) {
    AtlasImage img;
    int w = 0, h = 0, channels = 0;
    bool have = false;
    if (png_path.empty()) {
        error = "no atlas named";
    } else if (read_atlas_strips(atlas_strips_path(png_path), img.strips, error)) {
        w = img.strips.width, h = img.strips.height;
        have = true;
        if (how == AtlasLoad::whole) {
            img.art = std::unique_ptr<std::uint8_t[], AtlasImage::FreePixels>(unpack_whole(img.strips),
                                                                             AtlasImage::FreePixels{false});
            // The compressed strips are dropped whether or not decoding worked, so the image never
            // holds both forms, and a failure leaves it empty for the PNG attempt below.
            img.strips = AtlasStrips{};
            have = img.art != nullptr;
            if (!have) error = "cannot read atlas " + atlas_strips_path(png_path) + ": a strip does not decode";
        }
    }
    // Without strips (or with broken ones, whose error stays said) the PNG.
    if (!have && !png_path.empty()) {
        // The final 4 makes stb deliver RGBA whatever channels the file has, matching the 4 bytes
        // per texel used elsewhere.
        img.art = std::unique_ptr<std::uint8_t[], AtlasImage::FreePixels>(stbi_load(png_path.c_str(), &w, &h, &channels, 4));
        have = img.art != nullptr;
        if (!have) error = "cannot read atlas " + png_path + ": " + stbi_failure_reason();
    }
    // Strips that failed to decode have left their size in w and h; without this reset the white
    // block would sit below art that isn't there.
    if (!have) w = h = 0;
    img.art_width = w;
    img.art_height = h;
    // The block goes in rows of its own below the art, so it never overwrites
    // a texel of any sprite.
    img.info.width = std::max(w, kWhiteBlock);
    img.info.height = h + kWhiteBlock;
    img.info.has_art = have;
    img.info.white_x = 0;
    img.info.white_y = h;
    img.info.white_size = kWhiteBlock;
    // Art of 1024 x 512 gives a 1024 x 516 texture with the block at row 512 and 16384 bytes here;
    // no art gives 4 x 4, all white.
    img.white_rows.assign(static_cast<std::size_t>(img.info.width) * kWhiteBlock * 4, 0);
    for (int y = 0; y < kWhiteBlock; ++y)
        std::fill_n(&img.white_rows[static_cast<std::size_t>(y) * img.info.width * 4], kWhiteBlock * 4, std::uint8_t{255});
    return img;
}

bool write_png_atomic(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return false;
    std::vector<std::uint8_t> opaque(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    std::string bytes;
    auto append = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // Encoding goes to memory first, so a failure here returns before the file at path is touched.
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, opaque.data(), width * 4)) return false;
    return write_file_atomic(path, bytes);
}

}  // namespace engine
