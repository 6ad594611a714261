// Turns one frame (clear colour, backdrop, world list, GUI list) into
// textured triangles in output pixels, grouped into as few draw batches as
// the blend modes allow. Knows nothing of SDL: the window, the off-screen
// renderer and the test sinks all submit the same geometry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/camera.hpp"
#include "engine/graphics/draw_list.hpp"
#include "engine/graphics/renderer.hpp"

namespace engine {

// Same memory layout as SDL_Vertex (position, colour, texture coordinate).
struct Vertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

enum class Layer { world, gui };

// A run of triangles drawn with one call: vertices [first_vertex,
// first_vertex + vertex_count), indices relative to first_vertex.
struct Batch {
    Blend blend = Blend::normal;
    Layer layer = Layer::world;
    std::size_t first_vertex = 0, vertex_count = 0;
    std::size_t first_index = 0, index_count = 0;
};

// Everything a sink needs to put one frame on screen; self-contained, so a
// screenshot can replay the last frame after the draw lists were cleared.
struct FrameGeometry {
    int output_width = 0, output_height = 0;
    Viewport viewport;  // the port's rectangle in output pixels (also the clip)
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
};

// The one texture every command samples: the art atlas plus a small white
// block (for rectangles, lines and particles) at white_x, white_y.
struct AtlasInfo {
    int width = 0, height = 0;  // texture size in texels, white block included
    bool has_art = false;       // false when atlas.png could not be read: only flat shapes draw
    int white_x = 0, white_y = 0, white_size = 0;
};

// Fits a port of port_w x port_h into an output of out_w x out_h, keeping
// its proportions and centring it (letterbox bars on the long sides).
// Rounded to whole pixels so the clip rectangle and the viewport agree.
Viewport fit_viewport(double port_w, double port_h, double out_w, double out_h);

class BatchBuilder {
public:
    void set_atlas(const AtlasInfo& atlas) { atlas_ = atlas; }
    const AtlasInfo& atlas() const { return atlas_; }

    // Builds the geometry for `frame` drawn into an output of out_w x out_h
    // pixels. The port size comes from the camera (the output size when
    // there is no camera).
    void build(const FrameView& frame, int out_w, int out_h, FrameGeometry& out);

private:
    // Maps layer units to output pixels: px = ox + x * kx, py = oy + y * ky.
    struct Transform {
        double ox = 0, oy = 0, kx = 1, ky = 1;
    };
    struct Corner {
        double x, y;  // layer units
        float u, v;   // texels
    };

    void begin_batch(Blend blend, Layer layer);
    void emit(const DrawCmd& c);
    void emit_sprite(const DrawCmd& c);
    void emit_stretched(const DrawCmd& c);
    void emit_tiled(const DrawCmd& c);
    void emit_rect(const DrawCmd& c);
    void emit_line(const DrawCmd& c);
    void emit_text(const DrawCmd& c);
    void white_uvs(Corner (&q)[4]) const;
    // A flat rectangle from the white block, in layer units.
    void flat_quad(double x1, double y1, double x2, double y2, const DrawCmd& c);
    // Quad with corners in order top-left, top-right, bottom-right, bottom-left;
    // `whole_pixels` puts its corners on the nearest whole output pixels.
    void quad(const Corner (&q)[4], Color color, double alpha, bool whole_pixels = false);
    const SpriteFrame* frame_of(const Sprite* s, int frame) const;

    AtlasInfo atlas_;
    const SpriteCatalogue* sprites_ = nullptr;
    FrameGeometry* out_ = nullptr;
    Transform tf_;
};

}  // namespace engine
