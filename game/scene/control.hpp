// The level scene controller `control`: one per level (and editor) scene.
// The level file operations run as it and fill its palette slots and its
// camera bounds; the mode switch, restarts, zoom and panning work on the
// rest of its state.
#pragma once

#include <array>
#include <nlohmann/json_fwd.hpp>

#include "engine/particles/particles.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/types.hpp"

namespace game {

// The palette holds at most one entry per block kind.
inline constexpr int kPaletteSlots = 28;

class control : public engine::Instance {
public:
    void on_create() override;
    void on_destroy() override;
    void on_timer(int n) override;
    void on_key_press(int code) override;
    void on_step() override;
    void on_end_step() override;
    // The controller itself is never seen.
    void on_draw(engine::DrawList&) override {}
    void write_fields(nlohmann::json& out) const override;

    // Palette entries by position; kNoInstance for an empty slot.
    std::array<engine::InstanceId, kPaletteSlots> placeblocks_array{};
    // Raw screen positions of pointers 0 and 1 at their last press.
    double mxpos0 = 0, mypos0 = 0, mxpos1 = 0, mypos1 = 0;
    int pinch = 0;
    int dragging = 0;
    // GUI position of pointer 0 in the previous and the current frame of a pan.
    double px = 0, py = 0, npx = 0, npy = 0;
    // Camera bounds (extremes of the boundary blocks' centres) and the
    // zoomed-out bounds; the lower limits start at the scene size, the upper
    // at 0, until a level is loaded.
    double v_xmin = 0, v_xmax = 0, v_ymin = 0, v_ymax = 0;
    double v_xminz = 0, v_xmaxz = 0, v_yminz = 0, v_ymaxz = 0;
    // The level file the last save wrote since the last load (absolute), or
    // "": what the next save dialog proposes.
    std::string saved_as;
    // The spark particles the lasers burst; an empty system when effects are off.
    engine::ParticleSystem Sname;
    engine::ParticleType particle1;
    engine::ParticleEmitter emitter1;
};

}  // namespace game
