// Registration of the front end's widget types (the generic button).
#pragma once

namespace engine {
class World;
}

namespace game {
void register_ui_types(engine::World& world);
}
