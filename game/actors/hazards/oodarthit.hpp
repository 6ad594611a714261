// The puff a dart leaves where it hits: plays its animation once and goes.
#pragma once

#include "engine/runtime/instance.hpp"

namespace game {

class oodarthit : public engine::Instance {
public:
    void on_create() override;
    void on_animation_end() override;
};

}  // namespace game
