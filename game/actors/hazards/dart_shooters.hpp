// Dart shooters oblock004..oblock007: a dart one frame after switch-on and
// then every 120 frames, in the shooter's fixed direction (right, up, left,
// down), each shot playing a short firing animation.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/actors/block_controller.hpp"

namespace game {

class dart_shooter : public block_controller {
public:
    explicit dart_shooter(double firing_dir) : dir(firing_dir) {}
    void on_create() override;
    void on_step() override;
    void on_timer(int n) override;
    void write_fields(nlohmann::json& out) const override;

    // Firing direction in degrees.
    double dir;
};

class oblock004 : public dart_shooter {
public:
    oblock004() : dart_shooter(0) {}
};
class oblock005 : public dart_shooter {
public:
    oblock005() : dart_shooter(90) {}
};
class oblock006 : public dart_shooter {
public:
    oblock006() : dart_shooter(180) {}
};
class oblock007 : public dart_shooter {
public:
    oblock007() : dart_shooter(270) {}
};

}  // namespace game
