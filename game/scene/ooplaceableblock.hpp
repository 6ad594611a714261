// A palette entry: one kind of block the player may place in this level,
// with the number still available. The level loader makes one per kind.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/runtime/instance.hpp"

namespace game {

class ooplaceableblock : public engine::Instance {
public:
    void write_fields(nlohmann::json& out) const override;

    std::string block;  // block code, "001".."028"
    double amount = 0;  // blocks of that kind still available
};

}  // namespace game
