/*
 * Replays a built frame through an SDL renderer. begin() paints the target black and clips to the
 * viewport, then each draw() points SDL at one batch's part of the frame's shared vertex and index
 * arrays. The texture those draws sample comes from create_atlas_texture(), which fills it from
 * decoded pixels or strip by strip, and read_pixels() copies the target back into memory.
 */
#include "engine/backends/sdl2/sdl_sink.hpp"

#include <cstddef>
#include <vector>

namespace engine {

// draw() hands SDL pointers straight into the Vertex array and reads the colour as an SDL_Color,
// so a change to the layout must stop the build here rather than garble the picture.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

void SdlSink::begin(const FrameGeometry& frame) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nothing spills into the letterbox bars.
    const SDL_Rect clip{static_cast<int>(frame.viewport.x), static_cast<int>(frame.viewport.y),
                        static_cast<int>(frame.viewport.w), static_cast<int>(frame.viewport.h)};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlSink::draw(const FrameGeometry& frame, const Batch& batch) {
    if (batch.index_count == 0) return;
    // The blend mode belongs to the texture, not to the call, so it is set for every batch;
    // otherwise an additive batch would pass its mode on to the next one.
    SDL_SetTextureBlendMode(atlas_, batch.blend == Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Indices count from the batch's own first vertex: with first_vertex 400, index 0 means vertex
    // 400 of the frame.
    const Vertex* v = frame.vertices.data() + batch.first_vertex;
    const int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, atlas_, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r), stride,
                          &v->u, stride, static_cast<int>(batch.vertex_count),
                          frame.indices.data() + batch.first_index, static_cast<int>(batch.index_count),
                          static_cast<int>(sizeof(int)));
}

namespace {

// Decodes the strips one at a time into one strip's buffer and uploads each
// to its rows of the texture.
bool upload_strips(SDL_Texture* tex, const AtlasStrips& strips) {
    // Sized for a full strip, so 2048 x 64 pixels take 512 KiB. A strip with fewer rows uses only
    // the front, as the upload takes its height from rows(i).
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(strips.width) * strips.strip_rows * 4);
    for (int i = 0; i < strips.count(); ++i) {
        const SDL_Rect at{0, strips.first_row(i), strips.width, strips.rows(i)};
        // The failure is stored as SDL's error so that the caller's SDL_GetError() reports it just
        // like a failed upload.
        if (!strips.unpack(i, rows.data())) return SDL_SetError("atlas strip %d does not decode", i), false;
        if (SDL_UpdateTexture(tex, &at, rows.data(), strips.width * 4) != 0) return false;
    }
    return true;
}

}  // namespace

SDL_Texture* create_atlas_texture(SDL_Renderer* renderer, const AtlasImage& atlas, std::string& error) {
    // Linear filtering suits the high-density art drawn at a smaller size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         atlas.info.width, atlas.info.height);
    // The art and the white rows below it go up separately, straight from
    // where they lie in memory.
    const SDL_Rect art{0, 0, atlas.art_width, atlas.art_height};
    const SDL_Rect white{0, atlas.info.white_y, atlas.info.width, atlas.info.white_size};
    // A null texture ends the chain before any upload. Decoded art is preferred to strips; with
    // neither, only the white rows go up and the call can still succeed.
    if (!tex || (atlas.art && SDL_UpdateTexture(tex, &art, atlas.art.get(), atlas.art_width * 4) != 0) ||
        (!atlas.art && !atlas.strips.empty() && !upload_strips(tex, atlas.strips)) ||
        SDL_UpdateTexture(tex, &white, atlas.white_rows.data(), atlas.info.width * 4) != 0) {
        // Copied before the texture is destroyed, since a later SDL call may replace the message.
        error = std::string("cannot create the atlas texture: ") + SDL_GetError();
        if (tex) SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

bool read_pixels(SDL_Renderer* renderer, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    // The cast comes first so that the product is worked out in size_t and not in int.
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // Read from the target's corner, not just the clip rectangle.
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Rect area{0, 0, width, height};
    return SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

}  // namespace engine
