/*
 * Turns a precise sprite's mask bytes into row words on first request, caches them by sprite id
 * and frame, and packs again when the frame list or mask buffer is a different one.
 */
#include "engine/collision/mask_bits.hpp"

#include <algorithm>

#include "engine/graphics/sprites.hpp"

namespace engine {

// The returned pointer survives growth of sprites_, but not clear() or a changed frame list for
// the same sprite.
const FrameBits* MaskBits::frame(int sprite_id, const Sprite& s, int frame) {
    if (!s.precise || sprite_id < 0 || frame < 0 || frame >= s.frame_count()) return nullptr;
    if (static_cast<std::size_t>(sprite_id) >= sprites_.size()) sprites_.resize(sprite_id + 1);
    SpriteBits& sb = sprites_[sprite_id];
    // A replaced sprite brings a new frame list; anything else about it
    // (size, box) changes only with a new list too.
    if (sb.frames_key != s.frames.data() || sb.frame_count != s.frame_count() || sb.width != s.width) {
        sb = SpriteBits{s.frames.data(), s.width, s.frame_count(), {}};
        sb.frames.resize(s.frame_count());
    }
    FrameBits& fb = sb.frames[frame];
    const std::vector<std::uint8_t>& mask = s.frames[frame].mask;
    if (fb.packed && fb.source == mask.data()) return &fb;

    fb.source = mask.data();
    fb.packed = true;
    fb.empty = true;
    bool pack = s.width <= 64;
    fb.rows.assign(pack ? s.height : 0, 0);
    fb.reversed.assign(pack ? s.height : 0, 0);
    // Clamping the box to the sprite keeps the row indexes and bit shifts below in range.
    int bl = std::max(0, s.bbox_left), bt = std::max(0, s.bbox_top);
    int br = std::min(s.width - 1, s.bbox_right), bb = std::min(s.height - 1, s.bbox_bottom);
    std::size_t w = static_cast<std::size_t>(std::max(0, s.width));
    for (int q = bt; q <= bb; ++q) {
        for (int p = bl; p <= br; ++p) {
            std::size_t at = static_cast<std::size_t>(q) * w + p;
            // Pixels past the end of a short mask count as clear.
            if (at >= mask.size() || !mask[at]) continue;
            fb.empty = false;
            // Wider frames still need the scan to settle empty.
            if (!pack) continue;
            fb.rows[q] |= std::uint64_t{1} << p;
            // With width 10, column 2 sets bit 7.
            fb.reversed[q] |= std::uint64_t{1} << (s.width - 1 - p);
        }
    }
    return &fb;
}

}  // namespace engine
