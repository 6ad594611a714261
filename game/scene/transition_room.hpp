// The creation code of the level-complete scene: its jingle and its screen.
// It runs after the shared scene set-up (the background).
#pragma once

namespace engine {
class World;
}

namespace game {

void transition_room_create(engine::World& world);

}  // namespace game
