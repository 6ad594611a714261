/*
 * Walks a string byte by byte, turning each glyph's outline into contours of one path while a pen
 * moves along the baseline. Font bytes are read from disk on first use and kept in a static cache,
 * because the font parser goes on reading from them for as long as it is used. Curves are
 * flattened into short line segments on the way.
 */
#include "text_shape.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <map>

namespace artgen {

namespace {
// Fonts are loaded once per run; the generator only ever uses a couple.
const std::vector<unsigned char>* font_bytes(const std::string& path) {
    static std::map<std::string, std::vector<unsigned char>> cache;
    auto it = cache.find(path);
    if (it == cache.end()) {
        std::ifstream f(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        it = cache.emplace(path, std::move(bytes)).first;
    }
    // A failed read is cached as an empty entry, so later calls give null without another try. Map
    // nodes do not move, so the pointer outlasts later insertions.
    return it->second.empty() ? nullptr : &it->second;
}
}  // namespace

Path text_path(const std::string& ttf, const std::string& text, float x, float y, float size, float tracking,
               float* width) {
    Path out;
    if (width) *width = 0;
    const std::vector<unsigned char>* bytes = font_bytes(ttf);
    stbtt_fontinfo info;
    if (!bytes || !stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0))) return out;
    const float scale = stbtt_ScaleForPixelHeight(&info, size);
    float pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const int cp = static_cast<unsigned char>(text[i]);
        stbtt_vertex* v = nullptr;
        const int n = stbtt_GetCodepointShape(&info, cp, &v);
        std::vector<Vec2> contour;
        auto flush = [&]() {
            // Glyph outlines already wind solid and hole contours oppositely.
            if (contour.size() >= 3) out.contours.push_back(contour);
            contour.clear();
        };
        // Font units count y upwards and the canvas downwards, hence the minus: at scale 0.01, a
        // point 700 units up lands 7 pixels above the baseline.
        auto pt = [&](float px, float py) { return Vec2{pen + px * scale, y - py * scale}; };
        for (int k = 0; k < n; ++k) {
            const stbtt_vertex& e = v[k];
            if (e.type == STBTT_vmove) {
                flush();
                contour.push_back(pt(e.x, e.y));
            } else if (e.type == STBTT_vline) {
                contour.push_back(pt(e.x, e.y));
            } else if (e.type == STBTT_vcurve) {
                quad_to(contour, pt(e.cx, e.cy), pt(e.x, e.y), 8);
            } else if (e.type == STBTT_vcubic) {
                cubic_to(contour, pt(e.cx, e.cy), pt(e.cx1, e.cy1), pt(e.x, e.y), 10);
            }
        }
        // No move follows the last contour, so it is stored here.
        flush();
        stbtt_FreeShape(&info, v);
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &adv, &lsb);
        pen += float(adv) * scale + tracking;
        if (i + 1 < text.size())
            pen += float(stbtt_GetCodepointKernAdvance(&info, cp, static_cast<unsigned char>(text[i + 1]))) * scale;
    }
    // Each letter added tracking, so the share after the last one is taken off.
    if (width) *width = pen - x - tracking;
    return out;
}

}  // namespace artgen
