// Whole-file reads and crash-safe whole-file writes. Every file the game
// writes (options, costumes, progress, level files, screenshots) goes
// through write_file_atomic, so a crash or power loss leaves either the old
// file or the new one on disk, never a half-written mix.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Readers refuse to pull more than this into memory by default; none of the
// game's own files comes anywhere near it.
inline constexpr std::size_t default_read_limit = 64u * 1024u * 1024u;

// Writes `bytes` to a new temporary file beside `path` (a fresh name
// "<path>.tmp-XXXXXX" each time, created exclusively, so nothing planted
// under a temp name is ever written through), flushes it to the disk, then
// renames it over `path` (and flushes the folder so the rename itself
// survives a power cut). Returns false, leaving `path` untouched, on any
// error; `error`, when given, then says which step failed and why.
bool write_file_atomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Temporary files beside `path` left by writes that never finished (a crash
// between creating and renaming), as full paths. Also finds the fixed
// "<path>.tmp" name that older builds used.
std::vector<std::string> temp_files_for(const std::string& path);

// The first `max_bytes` bytes of a regular file; nothing when the path is
// missing, not a regular file or unreadable.
std::optional<std::string> read_file(const std::string& path,
                                     std::size_t max_bytes = default_read_limit);

// True when `path` names a regular file (symbolic links are followed).
bool file_exists(const std::string& path);

// Removes a regular file or a link; true when nothing is left at `path`
// afterwards. Folders are never removed.
bool delete_file(const std::string& path);

// Renames a file, replacing whatever `to` held. True on success.
bool rename_file(const std::string& from, const std::string& to);

}  // namespace engine
