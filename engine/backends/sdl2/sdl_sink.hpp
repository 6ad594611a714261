// Draws built frame geometry with an SDL renderer: one SDL_RenderGeometryRaw
// call per batch, all from the one atlas texture. Shared by the window and
// the off-screen (software) renderer so both produce the same picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backends/sdl2/draw_sink.hpp"
#include "engine/backends/sdl2/image_files.hpp"

namespace engine {

class SdlSink final : public DrawSink {
public:
    SdlSink(SDL_Renderer* renderer, SDL_Texture* atlas) : renderer_(renderer), atlas_(atlas) {}
    void begin(const FrameGeometry& frame) override;
    void draw(const FrameGeometry& frame, const Batch& batch) override;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* atlas_;
};

// Uploads the atlas as a static RGBA texture with linear filtering, or null
// (with SDL's message in `error`).
SDL_Texture* create_atlas_texture(SDL_Renderer* renderer, const AtlasImage& atlas, std::string& error);

// Reads the top-left width x height pixels of the renderer's target as
// tightly packed RGBA8 rows.
bool read_pixels(SDL_Renderer* renderer, int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
