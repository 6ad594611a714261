// Pre-packed precise masks for the fast overlap path.
//
// Each precise frame up to 64 pixels wide becomes one 64-bit word per row
// (bit p = pixel column p), plus the same rows mirrored for instances with a
// negative horizontal scale. Only pixels inside the sprite's bounding box are
// kept, so packed and unpacked tests agree. Frames are packed on first use;
// a sprite the catalogue has replaced since (same id, new data) is packed
// again, so sprites added or replaced at start-up need no notification.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Sprite;

struct FrameBits {
    const std::uint8_t* source = nullptr;  // the mask bytes these rows came from
    bool packed = false;                   // rows/reversed hold the frame
    bool empty = true;                     // no solid pixel inside the box
    std::vector<std::uint64_t> rows, reversed;
};

class MaskBits {
public:
    // The packed frame of a precise sprite (rows only when it is at most 64
    // pixels wide; `empty` always), or null for box-masked sprites.
    const FrameBits* frame(int sprite_id, const Sprite& sprite, int frame);
    void clear() { sprites_.clear(); }

private:
    struct SpriteBits {
        const void* frames_key = nullptr;  // identifies the catalogue's frame list
        int width = 0, frame_count = 0;
        std::vector<FrameBits> frames;
    };
    std::vector<SpriteBits> sprites_;
};

}  // namespace engine
