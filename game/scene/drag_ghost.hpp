// What the two drag ghosts share: a block held under pointer 0 in place
// mode, snapped to the grid cell below it, drawn with the placement marker,
// with the camera following it once it has been held a while. The placing
// ghost (a block from the palette) and the moving ghost (a placed block
// picked up again) differ only in their free-cell test and in how they
// resolve when the pointer lets go.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"

namespace game {

// Pointer x at or left of camera left + this is over the palette strip:
// a release there returns (or discards) the block.
inline constexpr double kDropZoneWidth = 30;

class drag_ghost : public engine::Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_destroy() override;
    // Tracks the pointer again once the camera has settled, so the ghost and
    // its marker are drawn under the pointer in the camera that is drawn.
    void on_end_step() override { evaluate(); }
    void on_draw(engine::DrawList& list) override;
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // The code of the block being dragged.
    virtual const std::string& code() const = 0;

    int canplace = 0;
    int destroyme = 0;
    double xplace = 0, yplace = 0;

protected:
    // Follows pointer 0 and decides canplace and destroyme for the cell
    // under it, without resolving.
    virtual void evaluate() = 0;
    // Follows pointer 0 and works out the cell under it.
    void track_pointer();
    // The cell under the pointer lies on the grid and, once a level has set
    // the camera bounds, within them (the boundary ring): no block goes
    // anywhere else, whatever the camera shows.
    bool cell_in_level() const;
    // The ghost resolves in this frame: the pointer let go, or play began.
    bool resolving() const;
    double drop_zone_edge() const;
    // Creates the player-placed block of this ghost's code at (x, y); null
    // when the code names no block type.
    engine::Instance* put_block(double x, double y);
};

}  // namespace game
