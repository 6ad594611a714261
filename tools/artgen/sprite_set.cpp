/*
 * Builds sprites in creation order and derives 0/1 world-pixel masks from a box or from texel
 * alpha.
 */
#include "sprite_set.h"

namespace artgen {

Sprite& SpriteSet::make(const std::string& name, int w, int h, int ox, int oy) {
    Sprite s;
    s.name = name;
    s.w = w;
    s.h = h;
    s.ox = ox;
    s.oy = oy;
    sprites_.push_back(std::move(s));
    // This points into the vector, and the next make() may reallocate it.
    return sprites_.back();
}

std::vector<uint8_t> box_mask(int w, int h, int l, int t, int r, int b) {
    std::vector<uint8_t> m(size_t(w) * h, 0);
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) m[size_t(y) * w + x] = 1;
    return m;
}

std::vector<uint8_t> frame_mask(const Sprite& s, size_t frame) {
    if (frame < s.masks.size()) return s.masks[frame];
    // Later frames reuse the last explicit mask, so one can serve a whole animation.
    if (!s.masks.empty()) return s.masks.back();
    std::vector<uint8_t> m(size_t(s.w) * s.h, 0);
    if (frame >= s.frames.size()) return m;
    const Canvas& c = s.frames[frame];
    const int t = c.tpp();
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            // With 4 texels per pixel side, 16 alphas must sum to at least 8.
            float sum = 0;
            for (int j = 0; j < t; ++j)
                for (int i = 0; i < t; ++i) sum += c.alpha_at(x * t + i, y * t + j);
            m[size_t(y) * s.w + x] = sum >= 0.5f * float(t * t) ? 1 : 0;
        }
    return m;
}

}  // namespace artgen
