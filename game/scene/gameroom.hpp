// The creation code of the two scenes the scene controller stands in: the
// level scene (controller, HUD, the level named by `nextlevel`, place mode) and
// the editor scene (controller, edit mode). They run after the shared scene
// set-up (the background) when the scene opens.
#pragma once

namespace engine {
class World;
}

namespace game {

void gameroom_create(engine::World& world);
void editor_create(engine::World& world);

}  // namespace game
