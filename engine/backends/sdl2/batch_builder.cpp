#include "engine/backends/sdl2/batch_builder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// A tiled cover made of more tiles than this is a mistake in the caller (a
// near-zero scale); it draws nothing rather than stalling the frame.
constexpr long kMaxTiles = 65536;

std::uint8_t to_byte(double alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
}

}  // namespace

Viewport fit_viewport(double port_w, double port_h, double out_w, double out_h) {
    Viewport vp{0, 0, out_w, out_h};
    if (port_w <= 0 || port_h <= 0 || out_w <= 0 || out_h <= 0) return vp;
    double scale = std::min(out_w / port_w, out_h / port_h);
    vp.w = std::round(port_w * scale);
    vp.h = std::round(port_h * scale);
    vp.x = std::floor((out_w - vp.w) / 2);
    vp.y = std::floor((out_h - vp.h) / 2);
    return vp;
}

void BatchBuilder::build(const FrameView& frame, int out_w, int out_h, FrameGeometry& out) {
    out_ = &out;
    sprites_ = frame.sprites;
    out.output_width = out_w;
    out.output_height = out_h;
    out.vertices.clear();
    out.indices.clear();
    out.batches.clear();

    double port_w = frame.camera ? frame.camera->port_width : out_w;
    double port_h = frame.camera ? frame.camera->port_height : out_h;
    const Viewport vp = fit_viewport(port_w, port_h, out_w, out_h);
    out.viewport = vp;

    // World layer: under the camera, or 1:1 onto the port with the camera off.
    Transform world{vp.x, vp.y, 1, 1};
    const Camera* cam = frame.camera;
    if (cam && cam->enabled && cam->width > 0 && cam->height > 0) {
        world.kx = vp.w / cam->width;
        world.ky = vp.h / cam->height;
        world.ox = vp.x - cam->left * world.kx;
        world.oy = vp.y - cam->top * world.ky;
    } else if (port_w > 0 && port_h > 0) {
        world.kx = vp.w / port_w;
        world.ky = vp.h / port_h;
    }

    // Port-space commands (clear colour and backdrop) are drawn in output
    // pixels with the identity transform, as part of the first world batch.
    tf_ = Transform{};
    begin_batch(Blend::normal, Layer::world);
    DrawCmd fill;
    fill.color = frame.scene ? frame.scene->clear_color : kBlack;
    flat_quad(vp.x, vp.y, vp.x + vp.w, vp.y + vp.h, fill);
    if (frame.scene && frame.scene->backdrop >= 0) {
        DrawCmd bd;
        bd.kind = DrawCmd::Kind::stretched;
        bd.sprite = frame.scene->backdrop;
        bd.x = vp.x, bd.y = vp.y, bd.x2 = vp.w, bd.y2 = vp.h;
        bd.alpha = frame.scene->backdrop_alpha;
        emit(bd);
    }

    tf_ = world;
    if (frame.world) {
        for (const DrawCmd& c : frame.world->commands()) {
            begin_batch(c.blend, Layer::world);
            emit(c);
        }
    }

    const Display* d = frame.display;
    double gui_w = d && d->gui_width > 0 ? d->gui_width : port_w;
    double gui_h = d && d->gui_height > 0 ? d->gui_height : port_h;
    tf_ = Transform{vp.x, vp.y, gui_w > 0 ? vp.w / gui_w : 1, gui_h > 0 ? vp.h / gui_h : 1};
    if (frame.gui) {
        for (const DrawCmd& c : frame.gui->commands()) {
            begin_batch(c.blend, Layer::gui);
            emit(c);
        }
    }

    std::erase_if(out.batches, [](const Batch& b) { return b.index_count == 0; });
    out_ = nullptr;
    sprites_ = nullptr;
}

void BatchBuilder::begin_batch(Blend blend, Layer layer) {
    auto& batches = out_->batches;
    if (!batches.empty()) {
        Batch& last = batches.back();
        if (last.blend == blend && last.layer == layer) return;
        if (last.index_count == 0) {  // nothing drawn yet: retarget it instead of splitting
            last.blend = blend;
            last.layer = layer;
            return;
        }
    }
    Batch b;
    b.blend = blend;
    b.layer = layer;
    b.first_vertex = out_->vertices.size();
    b.first_index = out_->indices.size();
    batches.push_back(b);
}

void BatchBuilder::emit(const DrawCmd& c) {
    switch (c.kind) {
        case DrawCmd::Kind::sprite: emit_sprite(c); break;
        case DrawCmd::Kind::stretched: emit_stretched(c); break;
        case DrawCmd::Kind::tiled: emit_tiled(c); break;
        case DrawCmd::Kind::rect: emit_rect(c); break;
        case DrawCmd::Kind::line: emit_line(c); break;
        case DrawCmd::Kind::text: emit_text(c); break;
    }
}

const SpriteFrame* BatchBuilder::frame_of(const Sprite* s, int frame) const {
    if (!s || !s->drawn || s->frames.empty() || !atlas_.has_art) return nullptr;
    int n = s->frame_count();
    return &s->frames[static_cast<std::size_t>(((frame % n) + n) % n)];
}

void BatchBuilder::quad(const Corner (&q)[4], Color color, double alpha, bool whole_pixels) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const double x = tf_.ox + q[i].x * tf_.kx, y = tf_.oy + q[i].y * tf_.ky;
        v[i].x = static_cast<float>(whole_pixels ? std::round(x) : x);
        v[i].y = static_cast<float>(whole_pixels ? std::round(y) : y);
    }
    // Skip quads wholly outside the port: a level holds far more blocks than
    // the camera shows.
    const Viewport& vp = out_->viewport;
    auto all = [&](auto pred) { return std::all_of(v, v + 4, pred); };
    if (all([&](const Vertex& p) { return p.x < vp.x; }) || all([&](const Vertex& p) { return p.x > vp.x + vp.w; }) ||
        all([&](const Vertex& p) { return p.y < vp.y; }) || all([&](const Vertex& p) { return p.y > vp.y + vp.h; }))
        return;

    const float iw = atlas_.width > 0 ? 1.0f / static_cast<float>(atlas_.width) : 0.0f;
    const float ih = atlas_.height > 0 ? 1.0f / static_cast<float>(atlas_.height) : 0.0f;
    const std::uint8_t a = to_byte(alpha);
    Batch& b = out_->batches.back();
    const int base = static_cast<int>(out_->vertices.size() - b.first_vertex);
    for (int i = 0; i < 4; ++i) {
        v[i].r = color.r, v[i].g = color.g, v[i].b = color.b, v[i].a = a;
        v[i].u = q[i].u * iw;
        v[i].v = q[i].v * ih;
        out_->vertices.push_back(v[i]);
    }
    for (int k : {0, 1, 2, 0, 2, 3}) out_->indices.push_back(base + k);
    b.vertex_count += 4;
    b.index_count += 6;
}

void BatchBuilder::white_uvs(Corner (&q)[4]) const {
    // The inner half of the white block: linear filtering never reaches the
    // art next to it. A real area rather than one point, because SDL's
    // software renderer mishandles blending for a zero-sized source.
    const float lo = static_cast<float>(atlas_.white_size) * 0.25f, hi = static_cast<float>(atlas_.white_size) * 0.75f;
    const float x = static_cast<float>(atlas_.white_x), y = static_cast<float>(atlas_.white_y);
    q[0].u = x + lo, q[0].v = y + lo;
    q[1].u = x + hi, q[1].v = y + lo;
    q[2].u = x + hi, q[2].v = y + hi;
    q[3].u = x + lo, q[3].v = y + hi;
}

void BatchBuilder::flat_quad(double x1, double y1, double x2, double y2, const DrawCmd& c) {
    Corner q[4] = {{x1, y1, 0, 0}, {x2, y1, 0, 0}, {x2, y2, 0, 0}, {x1, y2, 0, 0}};
    white_uvs(q);
    quad(q, c.color, c.alpha);
}

void BatchBuilder::emit_sprite(const DrawCmd& c) {
    const Sprite* s = sprites_ ? sprites_->get(c.sprite) : nullptr;
    const SpriteFrame* f = frame_of(s, c.frame);
    if (!f) return;
    // A frame covers width x height world pixels whatever its texel density.
    const double l = -s->origin_x * c.xscale, r = (s->width - s->origin_x) * c.xscale;
    const double t = -s->origin_y * c.yscale, b = (s->height - s->origin_y) * c.yscale;
    // Counter-clockwise as seen on a y-down screen.
    const double rad = c.angle * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    auto at = [&](double lx, double ly, float u, float v) {
        return Corner{c.x + lx * cs + ly * sn, c.y - lx * sn + ly * cs, u, v};
    };
    const float u0 = static_cast<float>(f->rect.x), u1 = static_cast<float>(f->rect.x + f->rect.w);
    const float v0 = static_cast<float>(f->rect.y), v1 = static_cast<float>(f->rect.y + f->rect.h);
    const Corner q[4] = {at(l, t, u0, v0), at(r, t, u1, v0), at(r, b, u1, v1), at(l, b, u0, v1)};
    quad(q, c.color, c.alpha);
}

void BatchBuilder::emit_stretched(const DrawCmd& c) {
    // Stretched images ignore the origin: (x, y) is the top-left corner and
    // (x2, y2) the size, as for a backdrop laid over a rectangle.
    const Sprite* s = sprites_ ? sprites_->get(c.sprite) : nullptr;
    const SpriteFrame* f = frame_of(s, c.frame);
    if (!f) return;
    const float u0 = static_cast<float>(f->rect.x), u1 = static_cast<float>(f->rect.x + f->rect.w);
    const float v0 = static_cast<float>(f->rect.y), v1 = static_cast<float>(f->rect.y + f->rect.h);
    const double x2 = c.x + c.x2, y2 = c.y + c.y2;
    const Corner q[4] = {{c.x, c.y, u0, v0}, {x2, c.y, u1, v0}, {x2, y2, u1, v1}, {c.x, y2, u0, v1}};
    quad(q, c.color, c.alpha);
}

void BatchBuilder::emit_tiled(const DrawCmd& c) {
    // Tiles ignore the origin too: one tile's top-left corner lies on (x, y)
    // and the grid repeats from there in every direction. A negative scale
    // mirrors each tile in place.
    //
    // Tile edges are put on whole output pixels, each edge computed once for
    // the two tiles that share it. At most scales an edge falls between
    // pixels, and renderers that draw an upright textured quad as a rectangle
    // cut its position and its size to whole pixels apart (SDL's software
    // renderer truncates both), so neighbouring tiles left a one-pixel gap
    // that showed as a light line across the backdrop. On whole pixels every
    // renderer covers each pixel with exactly one tile.
    const Sprite* s = sprites_ ? sprites_->get(c.sprite) : nullptr;
    const SpriteFrame* f = frame_of(s, c.frame);
    if (!f || c.cover_width <= 0 || c.cover_height <= 0) return;
    const double tw = s->width * std::abs(c.xscale), th = s->height * std::abs(c.yscale);
    if (tw <= 0 || th <= 0) return;
    const double cl = c.cover_left, ct = c.cover_top;
    const double cr = cl + c.cover_width, cb = ct + c.cover_height;
    const long i0 = static_cast<long>(std::floor((cl - c.x) / tw));
    const long i1 = static_cast<long>(std::ceil((cr - c.x) / tw));
    const long j0 = static_cast<long>(std::floor((ct - c.y) / th));
    const long j1 = static_cast<long>(std::ceil((cb - c.y) / th));
    if ((i1 - i0) * (j1 - j0) > kMaxTiles) return;

    const double fu0 = f->rect.x, fv0 = f->rect.y, fw = f->rect.w, fh = f->rect.h;
    const bool flip_x = c.xscale < 0, flip_y = c.yscale < 0;
    // Texel coordinate of a point `t` (0..1 across the tile), mirrored if asked.
    auto tex = [](double start, double size, double t, bool flip) {
        return static_cast<float>(start + size * (flip ? 1 - t : t));
    };
    for (long j = j0; j < j1; ++j) {
        const double top = c.y + static_cast<double>(j) * th, bottom = c.y + static_cast<double>(j + 1) * th;
        const double y0 = std::max(top, ct), y1 = std::min(bottom, cb);
        if (y1 <= y0) continue;
        const float va = tex(fv0, fh, (y0 - top) / th, flip_y), vb = tex(fv0, fh, (y1 - top) / th, flip_y);
        for (long i = i0; i < i1; ++i) {
            const double left = c.x + static_cast<double>(i) * tw, right = c.x + static_cast<double>(i + 1) * tw;
            const double x0 = std::max(left, cl), x1 = std::min(right, cr);
            if (x1 <= x0) continue;
            const float ua = tex(fu0, fw, (x0 - left) / tw, flip_x), ub = tex(fu0, fw, (x1 - left) / tw, flip_x);
            const Corner q[4] = {{x0, y0, ua, va}, {x1, y0, ub, va}, {x1, y1, ub, vb}, {x0, y1, ua, vb}};
            quad(q, c.color, c.alpha, true);
        }
    }
}

void BatchBuilder::emit_rect(const DrawCmd& c) {
    const double x1 = std::min(c.x, c.x2), x2 = std::max(c.x, c.x2);
    const double y1 = std::min(c.y, c.y2), y2 = std::max(c.y, c.y2);
    // An outline is one layer unit thick, inside the rectangle; a rectangle
    // too small to have a hole is simply filled.
    if (!c.outline || x2 - x1 <= 2 || y2 - y1 <= 2) {
        flat_quad(x1, y1, x2, y2, c);
        return;
    }
    flat_quad(x1, y1, x2, y1 + 1, c);
    flat_quad(x1, y2 - 1, x2, y2, c);
    flat_quad(x1, y1 + 1, x1 + 1, y2 - 1, c);
    flat_quad(x2 - 1, y1 + 1, x2, y2 - 1, c);
}

void BatchBuilder::emit_line(const DrawCmd& c) {
    const double dx = c.x2 - c.x, dy = c.y2 - c.y;
    const double len = std::hypot(dx, dy);
    if (len <= 0 || c.width <= 0) return;
    const double nx = -dy / len * c.width * 0.5, ny = dx / len * c.width * 0.5;
    Corner q[4] = {{c.x + nx, c.y + ny, 0, 0}, {c.x2 + nx, c.y2 + ny, 0, 0}, {c.x2 - nx, c.y2 - ny, 0, 0},
                   {c.x - nx, c.y - ny, 0, 0}};
    white_uvs(q);
    quad(q, c.color, c.alpha);
}

void BatchBuilder::emit_text(const DrawCmd& c) {
    const Font* font = sprites_ ? sprites_->font(c.font) : nullptr;
    if (!font || !atlas_.has_art) return;
    const auto lines = split_text_lines(std::string(c.text()));
    const double tpp = font->tpp > 0 ? font->tpp : 1;
    // Glyphs the font lacks take half the font size, as measuring does.
    auto advance = [&](unsigned char ch) {
        const Glyph* g = font->glyph(ch);
        return g ? g->advance : font->size * 0.5;
    };
    const double height = font->line_height * static_cast<double>(lines.size()) * c.yscale;
    double y = c.y;
    if (c.valign == VAlign::middle) y -= height / 2;
    else if (c.valign == VAlign::bottom) y -= height;

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        double width = 0;
        for (unsigned char ch : line) width += advance(ch);
        width *= c.xscale;
        double pen = c.x;
        if (c.halign == HAlign::center) pen -= width / 2;
        else if (c.halign == HAlign::right) pen -= width;
        const double baseline = y + (static_cast<double>(n) * font->line_height + font->ascent) * c.yscale;
        for (unsigned char ch : line) {
            const Glyph* g = font->glyph(ch);
            if (g && g->rect.w > 0 && g->rect.h > 0) {
                const double x0 = pen + g->xoff * c.xscale, y0 = baseline + g->yoff * c.yscale;
                const double x1 = x0 + g->rect.w / tpp * c.xscale, y1 = y0 + g->rect.h / tpp * c.yscale;
                const float u0 = static_cast<float>(g->rect.x), u1 = static_cast<float>(g->rect.x + g->rect.w);
                const float v0 = static_cast<float>(g->rect.y), v1 = static_cast<float>(g->rect.y + g->rect.h);
                const Corner q[4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
                quad(q, c.color, c.alpha);
            }
            pen += advance(ch) * c.xscale;
        }
    }
}

}  // namespace engine
