// Scenes: numbered places the game switches between.
#pragma once

#include <functional>
#include <string>

#include "engine/graphics/color.hpp"

namespace engine {

class World;

struct SceneDesc {
    int number = 0;
    std::string name;
    double width = 640, height = 480;
    double speed = 60;  // frames per second
    Color clear_color = kBlack;
    // Optional backdrop image stretched behind everything (-1 for none) and
    // its opacity; games fade it in and out.
    int backdrop = -1;
    double backdrop_alpha = 1;
    // Creates the scene's own instances when it opens.
    std::function<void(World&)> create;
};

}  // namespace engine
