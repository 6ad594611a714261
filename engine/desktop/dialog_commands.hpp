// Command lines for the Linux dialog helpers (zenity, kdialog), built as
// argument vectors so no text from the game or the user ever passes
// through a shell. Kept free of SDL and of process code so it can be
// checked without showing a dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DialogTool { zenity, kdialog };
enum class FileDialogKind { open, save };

// Title shown on every dialog the game opens.
inline constexpr std::string_view dialog_title = "Blockwright";

std::vector<std::string> file_dialog_command(DialogTool tool, FileDialogKind kind,
                                             std::string_view filter, std::string_view default_name);

std::vector<std::string> number_prompt_command(DialogTool tool, std::string_view prompt,
                                               double default_value);

// The tools print the chosen path followed by a line break; paths may hold
// spaces, so only that one break is removed. An empty answer is nothing.
std::optional<std::string> path_from_dialog_output(std::string output);

// A path typed into the fallback file prompt. A person types a relative
// path from the folder they started the game in, so for opening, a relative
// path naming a file there becomes that file's absolute path; any other
// answer is given back as typed, and the game then looks for it in its
// data folder as it does for every relative path.
std::string path_from_typed_answer(const std::string& typed, FileDialogKind kind);

// A typed answer to the number prompt: a finite number, spaces allowed
// around it; anything else is nothing.
std::optional<double> parse_number_answer(std::string_view text);

}  // namespace engine
