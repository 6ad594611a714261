#include "atlas_writer.h"

#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#include <lz4hc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

namespace artgen {

namespace {

constexpr int kPad = 2;  // texels between packed images; the edge is extruded into it

// One image to place in the atlas: straight-alpha RGBA8 texels.
struct Tile {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool wrap = false;  // padding from the opposite edge rather than this one
    int x = 0, y = 0;  // placed position
};

struct Glyph {
    int codepoint;
    size_t tile;
    float xoff, yoff, advance;
};

struct BakedFont {
    const FontSpec* spec;
    float line_height, ascent;
    std::vector<Glyph> glyphs;
};

Tile tile_from_canvas(const Canvas& c) {
    Tile t;
    t.w = c.tw();
    t.h = c.th();
    t.rgba.resize(size_t(t.w) * t.h * 4);
    const auto& d = c.data();
    for (size_t i = 0; i < size_t(t.w) * t.h; ++i) {
        const float a = std::clamp(d[i * 4 + 3], 0.0f, 1.0f);
        for (int j = 0; j < 3; ++j) {
            const float v = a > 0 ? d[i * 4 + j] / a : 0.0f;  // back to straight alpha
            t.rgba[i * 4 + j] = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
        t.rgba[i * 4 + 3] = uint8_t(std::lround(a * 255.0f));
    }
    return t;
}

bool read_file(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

bool bake_font(const FontSpec& spec, std::vector<Tile>& tiles, BakedFont& out) {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info;
    if (!read_file(spec.ttf, ttf) || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        std::cerr << "artgen: cannot read font " << spec.ttf << "\n";
        return false;
    }
    // `size` is the em size, as font sizes usually are; capitals come out near 0.75 of it.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, spec.size);  // drawing pixels
    const float tscale = scale * float(spec.tpp);                     // texels
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    out.spec = &spec;
    out.ascent = std::round(float(asc) * scale);
    out.line_height = std::round(float(asc - desc + gap) * scale);
    for (int cp = 32; cp <= 126; ++cp) {
        int adv = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &adv, &lsb);
        stbtt_GetCodepointBitmapBox(&info, cp, tscale, tscale, &x0, &y0, &x1, &y1);
        Tile t;
        t.w = std::max(1, x1 - x0);
        t.h = std::max(1, y1 - y0);
        std::vector<unsigned char> cov(size_t(t.w) * t.h, 0);
        if (x1 > x0 && y1 > y0) stbtt_MakeCodepointBitmap(&info, cov.data(), t.w, t.h, t.w, tscale, tscale, cp);
        t.rgba.resize(cov.size() * 4);
        for (size_t i = 0; i < cov.size(); ++i) {
            t.rgba[i * 4 + 0] = t.rgba[i * 4 + 1] = t.rgba[i * 4 + 2] = 255;
            t.rgba[i * 4 + 3] = cov[i];
        }
        out.glyphs.push_back({cp, tiles.size(), float(x0) / float(spec.tpp), float(y0) / float(spec.tpp),
                              std::round(float(adv) * scale * 4.0f) / 4.0f});
        tiles.push_back(std::move(t));
    }
    return true;
}

// Tries to place every padded tile into aw x ah with one skyline heuristic.
bool try_pack(std::vector<stbrp_rect>& rects, int aw, int ah, int heuristic) {
    std::vector<stbrp_node> nodes(static_cast<size_t>(aw));
    stbrp_context ctx;
    stbrp_init_target(&ctx, aw, ah, nodes.data(), int(nodes.size()));
    stbrp_setup_heuristic(&ctx, heuristic);
    return stbrp_pack_rects(&ctx, rects.data(), int(rects.size())) != 0;
}

// Packs the tiles into the smallest atlas either skyline heuristic finds, at
// most 4096 wide and high (what every GPU we target takes): every texel of
// the atlas is memory the graphics driver holds for the whole run and time
// spent at each start, so its sides are whatever fits, not powers of two.
// For each width the lowest height that fits is found by bisection.
bool pack(std::vector<Tile>& tiles, int& aw, int& ah) {
    constexpr int kMaxSide = 4096, kWidthStep = 64;
    std::vector<stbrp_rect> rects(tiles.size());
    long area = 0;
    int widest = 1;
    for (size_t i = 0; i < tiles.size(); ++i) {
        rects[i].id = int(i);
        rects[i].w = tiles[i].w + 2 * kPad;
        rects[i].h = tiles[i].h + 2 * kPad;
        area += long(rects[i].w) * rects[i].h;
        widest = std::max(widest, rects[i].w);
    }
    long best_area = 0;
    int best_w = 0, best_h = 0, best_heuristic = 0;
    for (int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight})
        for (int w = kMaxSide; w >= widest && long(w) * kMaxSide >= area; w -= kWidthStep) {
            if (!try_pack(rects, w, kMaxSide, heuristic)) break;  // narrower will not fit either
            int lo = int(std::min<long>(area / w, kMaxSide)) - 1, hi = kMaxSide;  // lo never fits, hi does
            while (hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                (try_pack(rects, w, mid, heuristic) ? hi : lo) = mid;
            }
            if (!best_area || long(w) * hi < best_area) best_area = long(w) * hi, best_w = w, best_h = hi, best_heuristic = heuristic;
        }
    if (!best_area || !try_pack(rects, best_w, best_h, best_heuristic)) return false;
    for (const auto& r : rects) {
        tiles[size_t(r.id)].x = r.x + kPad;
        tiles[size_t(r.id)].y = r.y + kPad;
    }
    aw = best_w;
    ah = best_h;
    return true;
}

// Copies tiles into the atlas and extrudes their edges into the padding, so
// filtering at a frame's border never samples a neighbour; a frame that is
// drawn tiled gets its opposite edges there instead, as the next tile would
// show them.
std::vector<uint8_t> compose(const std::vector<Tile>& tiles, int aw, int ah) {
    std::vector<uint8_t> img(size_t(aw) * ah * 4, 0);
    for (const Tile& t : tiles)
        for (int y = -kPad; y < t.h + kPad; ++y)
            for (int x = -kPad; x < t.w + kPad; ++x) {
                const int sx = t.wrap ? (x + t.w) % t.w : std::clamp(x, 0, t.w - 1);
                const int sy = t.wrap ? (y + t.h) % t.h : std::clamp(y, 0, t.h - 1);
                const uint8_t* s = &t.rgba[(size_t(sy) * t.w + sx) * 4];
                std::copy(s, s + 4, &img[(size_t(t.y + y) * aw + size_t(t.x + x)) * 4]);
            }
    return img;
}

std::string mask_bits(const std::vector<uint8_t>& m, int w, int h) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    const int digits = (w + 3) / 4;
    for (int y = 0; y < h; ++y)
        for (int d = 0; d < digits; ++d) {
            int v = 0;
            for (int b = 0; b < 4; ++b) {
                const int x = d * 4 + b;
                if (x < w && m[size_t(y) * w + x]) v |= 8 >> b;
            }
            out += hex[v];
        }
    return out;
}

bool write_atomic(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(bytes.data(), std::streamsize(bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}

// The atlas again as the game reads it at start-up: strips of kStripRows
// rows, each its own LZ4 block, after a header of little-endian 32-bit
// numbers ("BWA1", width, height, rows per strip, strip count, each
// strip's size). Decoding runs at memory speed, many times faster than
// the PNG's inflate, and a strip at a time keeps the window from holding the
// decoded image whole beside the texture.
bool lz4_strips(const std::vector<uint8_t>& img, int aw, int ah, std::string& out) {
    constexpr int kStripRows = 64;
    const size_t row_bytes = size_t(aw) * 4;
    const int count = (ah + kStripRows - 1) / kStripRows;
    std::vector<std::string> blocks;
    for (int i = 0; i < count; ++i) {
        const int rows = std::min(kStripRows, ah - i * kStripRows);
        const int src_size = int(row_bytes * size_t(rows));
        std::string block(size_t(LZ4_compressBound(src_size)), '\0');
        const int n = LZ4_compress_HC(reinterpret_cast<const char*>(&img[row_bytes * size_t(i) * kStripRows]), block.data(),
                                      src_size, int(block.size()), LZ4HC_CLEVEL_DEFAULT);
        if (n <= 0) return false;
        block.resize(size_t(n));
        blocks.push_back(std::move(block));
    }
    out = "BWA1";
    for (uint32_t v : {uint32_t(aw), uint32_t(ah), uint32_t(kStripRows), uint32_t(count)}) put_u32(out, v);
    for (const std::string& b : blocks) put_u32(out, uint32_t(b.size()));
    for (const std::string& b : blocks) out += b;
    return true;
}

void png_to_string(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
}

}  // namespace

int write_atlas(const SpriteSet& set, const std::vector<FontSpec>& fonts, const std::string& out_dir) {
    using nlohmann::ordered_json;
    std::vector<Tile> tiles;
    std::vector<std::vector<size_t>> sprite_tiles;
    for (const Sprite& s : set.all()) {
        std::vector<size_t> ids;
        for (const Canvas& c : s.frames) {
            ids.push_back(tiles.size());
            tiles.push_back(tile_from_canvas(c));
            tiles.back().wrap = s.tiles;
        }
        sprite_tiles.push_back(std::move(ids));
    }
    std::vector<BakedFont> baked(fonts.size());
    for (size_t i = 0; i < fonts.size(); ++i)
        if (!bake_font(fonts[i], tiles, baked[i])) return 0;

    int aw = 0, ah = 0;
    if (!pack(tiles, aw, ah)) {
        std::cerr << "artgen: art does not fit a 4096 x 4096 atlas\n";
        return 0;
    }

    ordered_json sprites = ordered_json::object();
    for (size_t si = 0; si < set.all().size(); ++si) {
        const Sprite& s = set.all()[si];
        int l = s.w, t = s.h, r = -1, b = -1;
        ordered_json frames = ordered_json::array();
        for (size_t f = 0; f < s.frames.size(); ++f) {
            const std::vector<uint8_t> m = frame_mask(s, f);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    if (m[size_t(y) * s.w + x]) {
                        l = std::min(l, x);
                        t = std::min(t, y);
                        r = std::max(r, x);
                        b = std::max(b, y);
                    }
            const Tile& tile = tiles[sprite_tiles[si][f]];
            ordered_json fr = {{"rect", {tile.x, tile.y, tile.w, tile.h}}};
            if (s.precise) fr["bits"] = mask_bits(m, s.w, s.h);
            frames.push_back(std::move(fr));
        }
        std::array<int, 4> bbox = r < 0 ? std::array<int, 4>{0, 0, -1, -1} : std::array<int, 4>{l, t, r, b};
        if (s.bbox) bbox = *s.bbox;
        sprites[s.name] = {{"width", s.w},
                           {"height", s.h},
                           {"origin", {s.ox, s.oy}},
                           {"bbox", bbox},
                           {"mask", s.precise ? "precise" : "box"},
                           {"speed", s.speed},
                           {"draw", s.draw},
                           {"tpp", s.tpp},
                           {"tint", s.tint == Tint::Theme ? "theme" : "none"},
                           {"notes", s.notes},
                           {"frames", std::move(frames)}};
    }

    ordered_json font_json = ordered_json::object();
    for (const BakedFont& f : baked) {
        ordered_json glyphs = ordered_json::object();
        for (const Glyph& g : f.glyphs) {
            const Tile& tile = tiles[g.tile];
            glyphs[std::to_string(g.codepoint)] = {{"rect", {tile.x, tile.y, tile.w, tile.h}},
                                                   {"xoff", g.xoff},
                                                   {"yoff", g.yoff},
                                                   {"advance", g.advance}};
        }
        font_json[f.spec->name] = {{"size", f.spec->size},
                                   {"line_height", f.line_height},
                                   {"ascent", f.ascent},
                                   {"tpp", f.spec->tpp},
                                   {"glyphs", std::move(glyphs)}};
    }

    ordered_json numbered = ordered_json::object();
    for (const auto& [num, name] : set.numbered) numbered[std::to_string(num)] = name;

    ordered_json manifest = {{"atlas", "atlas.png"}, {"atlas_width", aw},  {"atlas_height", ah},
                             {"sprites", std::move(sprites)}, {"fonts", std::move(font_json)},
                             {"numbered", std::move(numbered)}};

    const std::vector<uint8_t> img = compose(tiles, aw, ah);
    std::string png;
    stbi_write_png_compression_level = 6;
    if (!stbi_write_png_to_func(png_to_string, &png, aw, ah, 4, img.data(), aw * 4)) {
        std::cerr << "artgen: PNG encoding failed\n";
        return 0;
    }
    std::string strips;
    if (!lz4_strips(img, aw, ah, strips)) {
        std::cerr << "artgen: LZ4 compression failed\n";
        return 0;
    }
    const std::filesystem::path dir(out_dir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!write_atomic(dir / "atlas.png", png) || !write_atomic(dir / "atlas.lz4", strips) ||
        !write_atomic(dir / "manifest.json", manifest.dump(1) + "\n")) {
        std::cerr << "artgen: cannot write into " << out_dir << "\n";
        return 0;
    }
    return 1;
}

}  // namespace artgen
