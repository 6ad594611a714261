/*
 * Loads a whole strips file into memory, checks its layout and decodes single strips on request.
 * read_atlas_strips builds the offsets that rows and unpack rely on, and a failed read leaves
 * `out` empty. Under Emscripten reading and unpacking just return false.
 */
#include "engine/backends/sdl2/atlas_strips.hpp"

#ifndef __EMSCRIPTEN__
#include <lz4.h>
#endif

#include <algorithm>
#include <cstring>

#include "engine/storage/file_io.hpp"

namespace engine {

namespace {

constexpr char kMagic[4] = {'B', 'W', 'A', '1'};
constexpr int kMaxSide = 16384;

// Joins the bytes one by one, so neither the machine's byte order nor alignment matters. The
// caller makes sure four bytes exist at `at`.
std::uint32_t u32_at(const std::string& s, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data() + at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

int AtlasStrips::rows(int i) const {
    if (i < 0 || i >= count()) return 0;
    // With height 100 and 32 rows a strip, strip 3 starts at row 96 and has 4 rows.
    return std::min(strip_rows, height - first_row(i));
}

bool AtlasStrips::unpack(int i, std::uint8_t* out) const {
    const int n = rows(i);
    if (n <= 0) return false;
    const int want = width * n * 4;
    const std::size_t at = offsets[static_cast<std::size_t>(i)];
    const int size = static_cast<int>(offsets[static_cast<std::size_t>(i) + 1] - at);
#ifdef __EMSCRIPTEN__
    (void)out, (void)size, (void)want;
    return false;
#else
    // LZ4 returns the bytes written, or a negative number for a bad block, so a short result fails
    // too.
    return LZ4_decompress_safe(file.data() + at, reinterpret_cast<char*>(out), size, want) == want;
#endif
}

bool read_atlas_strips(const std::string& path, AtlasStrips& out, std::string& error) {
    out = AtlasStrips{};
#ifdef __EMSCRIPTEN__
    // A page reads the PNG: the site ships no strips, and no LZ4 decoder.
    (void)path, (void)error;
    return false;
#endif
    if (!file_exists(path)) return false;
    std::optional<std::string> bytes = read_file(path);
    auto bad = [&](const char* why) {
        error = "cannot read atlas " + path + ": " + why;
        out = AtlasStrips{};
        return false;
    };
    if (!bytes) return bad("unreadable");
    out.file = std::move(*bytes);
    const std::string& f = out.file;
    constexpr std::size_t kHeader = 20;
    if (f.size() < kHeader || std::memcmp(f.data(), kMagic, 4) != 0) return bad("not an atlas strips file");
    const std::uint32_t w = u32_at(f, 4), h = u32_at(f, 8), rows = u32_at(f, 12), count = u32_at(f, 16);
    // The strip count is the height divided by the rows, rounded up: (100 + 31) / 32 = 4. The side
    // limit keeps width * rows * 4 within an int.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || rows == 0 || count != (h + rows - 1) / rows)
        return bad("bad strip layout");
    if (f.size() < kHeader + std::size_t(count) * 4) return bad("truncated");
    out.width = int(w), out.height = int(h), out.strip_rows = int(rows);
    std::size_t at = kHeader + std::size_t(count) * 4;
    out.offsets.push_back(at);
    // Sizes become running offsets: two strips of 10 and 20 bytes give 28, 38 and 58.
    for (std::uint32_t i = 0; i < count; ++i) {
        at += u32_at(f, kHeader + std::size_t(i) * 4);
        if (at > f.size()) return bad("truncated");
        out.offsets.push_back(at);
    }
    if (at != f.size()) return bad("trailing bytes");
    return true;
}

std::string atlas_strips_path(const std::string& png_path) {
    const std::string ext = ".png";
    // The match is case-sensitive: "a.png" becomes "a.lz4", but "a.PNG" becomes "a.PNG.lz4".
    if (png_path.size() >= ext.size() && png_path.compare(png_path.size() - ext.size(), ext.size(), ext) == 0)
        return png_path.substr(0, png_path.size() - ext.size()) + ".lz4";
    return png_path + ".lz4";
}

}  // namespace engine
