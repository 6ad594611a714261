#include "game/scene/ooplaceableblock.hpp"

#include <nlohmann/json.hpp>

namespace game {

void ooplaceableblock::write_fields(nlohmann::json& out) const {
    out["block"] = block;
    out["amount"] = amount;
}

}  // namespace game
