// Player notices: one short line of news about the player's saved progress
// (it could not be saved, or it could not be read), shown over whatever
// scene is open for a few seconds without stopping play. Each kind shows at
// most once per run; the debug log line with the path and the error is the
// caller's to write. The root draws the notice on the GUI layer.
#pragma once

#include <optional>
#include <string>

namespace engine {
class World;
class DrawList;
}

namespace game {

enum class NoticeKind { save_failed, progress_unreadable };

// Shows the notice of this kind unless it was already shown in this run.
// `where` is a file the player may want to find (the set-aside copy of an
// unreadable progress file); it is shown under the message.
void show_notice(NoticeKind kind, const std::string& where = "");

// The root's part: counts the notice down (per-frame update) and draws it
// over everything else (GUI draw).
void step_notice(const engine::World& world);
void draw_notice(engine::World& world, engine::DrawList& list);

// The text on screen now ("#" breaks lines), none when no notice shows.
std::optional<std::string> notice_text();

// A new run: every kind may show once again.
void reset_notices();

}  // namespace game
