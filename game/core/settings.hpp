// The four user settings (sound, music, touch layout, particles) and the
// options file that keeps them between runs, in the save area.
#pragma once

namespace engine {
class World;
class Log;
}

namespace game {

// Reads the settings into the globals; whatever is missing or unreadable
// takes its default 1 (a damaged value with a line in `log`, when given).
void load_options(engine::Log* log = nullptr);
// Writes the settings and applies the music rule: switching music off stops
// every sound, switching it back on starts the current scene's music.
void save_options(engine::World& world);

}  // namespace game
