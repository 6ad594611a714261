// Registration of the developer tools' object types and scene set-ups: the
// editor's controller and palette columns in the editor scene, and the
// developer level list's scene.
#pragma once

namespace engine {
class World;
}

namespace game {
void register_tool_types(engine::World& world);
}
