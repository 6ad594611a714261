// Reading what a frame drew: the commands of a draw list that show one
// image, and whether a text was written.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/draw_list.hpp"
#include "engine/runtime/world.hpp"

namespace testing_support {

inline std::vector<engine::DrawCmd> drawn(const engine::DrawList& list, int sprite) {
    std::vector<engine::DrawCmd> out;
    for (const engine::DrawCmd& c : list.commands())
        if (c.kind == engine::DrawCmd::Kind::sprite && c.sprite == sprite) out.push_back(c);
    return out;
}

inline std::vector<engine::DrawCmd> drawn(const engine::World& w, const engine::DrawList& list,
                                          const std::string& name) {
    return drawn(list, w.sprites().find(name));
}

// Texts of the list in drawing order.
inline std::vector<std::string> texts(const engine::DrawList& list) {
    std::vector<std::string> out;
    for (const engine::DrawCmd& c : list.commands())
        if (c.kind == engine::DrawCmd::Kind::text) out.emplace_back(c.text());
    return out;
}

}  // namespace testing_support
