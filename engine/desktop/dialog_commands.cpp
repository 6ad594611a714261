/*
 * Builds the argument vectors for file dialogs and number prompts, and turns the text that comes
 * back into a path or a number. The public builders branch on the tool, because each has its own
 * filter syntax and its own way of taking values. Command building and output parsing are plain
 * text work; only path_from_typed_answer consults the file system.
 */
#include "engine/desktop/dialog_commands.hpp"

#include "engine/desktop/file_filter.hpp"
#include "engine/storage/file_io.hpp"
#include "engine/storage/number_text.hpp"

#include <cmath>
#include <filesystem>

namespace engine {

namespace {

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

// kdialog reads positional arguments that start with '-' as options.
std::string not_an_option(std::string_view text, std::string_view prefix) {
    // The prefix must leave the meaning intact: "./" keeps "-a.lv" the same file, and a space
    // turns "-5" into " -5", still the same number once trimmed.
    if (!text.empty() && text.front() == '-') return std::string(prefix) + std::string(text);
    return std::string(text);
}

std::vector<std::string> zenity_file_dialog(FileDialogKind kind, std::string_view filter,
                                            std::string_view default_name) {
    // Values are joined to their option with '=', so a title or file name starting with '-' stays
    // a value and needs no prefix here.
    std::vector<std::string> args = {"zenity", "--file-selection", "--title=" + std::string(dialog_title)};
    if (kind == FileDialogKind::save) {
        args.emplace_back("--save");
        args.emplace_back("--confirm-overwrite");
    }
    if (!default_name.empty()) args.push_back("--filename=" + std::string(default_name));
    // zenity's form: --file-filter=NAME | PATTERN1 PATTERN2
    for (const FileFilterEntry& entry : parse_file_filter(filter)) {
        // "level file|*.*lv" becomes "--file-filter=level file | *.*lv", one argument per entry.
        args.push_back("--file-filter=" + entry.description + " | " + join(entry.patterns, " "));
    }
    return args;
}

std::vector<std::string> kdialog_file_dialog(FileDialogKind kind, std::string_view filter,
                                             std::string_view default_name) {
    // The start path is positional and comes before the filter, so an empty default name is
    // replaced by "."; leaving it out would put the filter in its place.
    std::vector<std::string> args = {"kdialog", "--title", std::string(dialog_title),
                                     kind == FileDialogKind::save ? "--getsavefilename" : "--getopenfilename",
                                     default_name.empty() ? std::string(".") : not_an_option(default_name, "./")};
    // kdialog's form: one "PATTERN1 PATTERN2|NAME" entry per line.
    std::vector<std::string> lines;
    for (const FileFilterEntry& entry : parse_file_filter(filter)) {
        lines.push_back(join(entry.patterns, " ") + "|" + entry.description);
    }
    // All entries travel in a single argument, which is left out when the filter yields none.
    if (!lines.empty()) args.push_back(join(lines, "\n"));
    return args;
}

}  // namespace

std::vector<std::string> file_dialog_command(DialogTool tool, FileDialogKind kind, std::string_view filter,
                                             std::string_view default_name) {
    return tool == DialogTool::zenity ? zenity_file_dialog(kind, filter, default_name)
                                      : kdialog_file_dialog(kind, filter, default_name);
}

std::vector<std::string> number_prompt_command(DialogTool tool, std::string_view prompt, double default_value) {
    const std::string initial = format_number(default_value);
    if (tool == DialogTool::zenity) {
        return {"zenity", "--entry", "--title=" + std::string(dialog_title), "--text=" + std::string(prompt),
                "--entry-text=" + initial};
    }
    // A leading space keeps a negative default from reading as an option;
    // the answer is trimmed anyway.
    return {"kdialog", "--title", std::string(dialog_title), "--inputbox", not_an_option(prompt, " "),
            not_an_option(initial, " ")};
}

std::optional<std::string> path_from_dialog_output(std::string output) {
    // The line feed goes first because in a "\r\n" ending it hides the carriage return. Output
    // holding just a line break ends up empty and counts as no choice.
    if (!output.empty() && output.back() == '\n') output.pop_back();
    if (!output.empty() && output.back() == '\r') output.pop_back();
    if (output.empty()) return std::nullopt;
    return output;
}

std::string path_from_typed_answer(const std::string& typed, FileDialogKind kind) {
    // A file to be saved may not exist yet, so its path is passed on without looking for it.
    if (kind != FileDialogKind::open || typed.empty()) return typed;
    const std::filesystem::path p(typed);
    if (p.is_absolute() || !file_exists(typed)) return typed;
    // The error_code overload reports failure instead of throwing, and the typed text is then used
    // as it was. Normalising folds "a/../b.lv" into "b.lv" by text alone, without resolving links.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(p, ec);
    return ec ? typed : full.lexically_normal().string();
}

std::optional<double> parse_number_answer(std::string_view text) {
    const auto value = parse_number(text);
    // Infinity and NaN are turned away even if the text parses as one.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace engine
