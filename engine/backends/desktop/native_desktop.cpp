/*
 * Answers the game's requests for files, numbers, messages and links with whatever the desktop
 * offers. File and number questions go to the dialog tool chosen at construction, and to the
 * built-in text prompt when there is no tool or it fails. A cancelled dialog counts as an answer,
 * so it ends the request and does not open the second prompt. Links are checked against a short
 * list of schemes before any opener sees them. pref_path stands apart from the class and finds the
 * folder for the player's files.
 */
#include "engine/backends/desktop/native_desktop.hpp"

#include "engine/backends/desktop/child_process.hpp"
#include "engine/backends/desktop/prompt_window.hpp"
#include "engine/desktop/file_filter.hpp"
#include "engine/storage/locations.hpp"
#include "engine/storage/number_text.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// SDL builds the preference folder from these two names, so changing either can make the game look
// in a new folder and miss existing settings.
constexpr const char* organisation_name = "Blockwright team";
constexpr const char* application_name = "Blockwright";

// Exit codes of both tools: 0 answered, 1 cancelled; anything else means the
// tool itself failed (no display, bad arguments) and the fallback is used.
constexpr int tool_answered = 0;
constexpr int tool_cancelled = 1;

// zenity wins when both tools are installed.
std::optional<DialogTool> find_dialog_tool() {
    if (program_on_path("zenity")) return DialogTool::zenity;
    if (program_on_path("kdialog")) return DialogTool::kdialog;
    return std::nullopt;
}

struct ToolAnswer {
    bool usable = false;  // false: the tool failed, ask through the fallback
    std::optional<std::string> text;
};

// Sorts a tool run into three outcomes: answered (usable, with text), cancelled (usable, without
// text) and failed (not usable). Callers must test usable before text, since a missing text alone
// does not tell cancelled from failed.
ToolAnswer ask_tool(const std::vector<std::string>& argv) {
    const ChildResult result = run_and_capture(argv);
    if (!result.started) return {};
    if (result.exit_code == tool_answered) return {true, result.output};
    if (result.exit_code == tool_cancelled) return {true, std::nullopt};
    return {};
}

// Two entries, Images with *.png and Text with *.txt, give " (Images: *.png, Text: *.txt)". With
// no entries the result is empty, so the prompt gets no stray brackets.
std::string describe_filter(const std::string& filter) {
    std::string text;
    for (const FileFilterEntry& entry : parse_file_filter(filter)) {
        text += text.empty() ? " (" : ", ";
        text += entry.description + ":";
        for (const std::string& pattern : entry.patterns) text += " " + pattern;
    }
    return text.empty() ? text : text + ")";
}

// Only web and mail links are opened: the opener would also run local files
// or other handlers for any other scheme.
bool allowed_url(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "mailto:"}) {
        if (url.rfind(scheme, 0) == 0) return url.size() > std::string(scheme).size();
    }
    return false;
}

}  // namespace

// The search of PATH happens once here, so a tool installed later is not noticed by this object.
NativeDesktop::NativeDesktop(SDL_Window* parent) : parent_(parent), tool_(find_dialog_tool()) {}

std::optional<std::string> NativeDesktop::file_dialog(FileDialogKind kind, const std::string& filter,
                                                      const std::string& default_name) {
    if (tool_) {
        const ToolAnswer answer = ask_tool(file_dialog_command(*tool_, kind, filter, default_name));
        if (answer.usable) return answer.text ? path_from_dialog_output(*answer.text) : std::nullopt;
    }
    const std::string prompt = std::string(kind == FileDialogKind::open ? "Open a file" : "Save as") +
                               describe_filter(filter) + "\nType its path:";
    const auto typed = run_text_prompt(std::string(dialog_title), prompt, default_name);
    // Enter on an empty line is treated like a cancel, because there is no path to return.
    if (!typed || typed->empty()) return std::nullopt;
    return path_from_typed_answer(*typed, kind);
}

std::optional<std::string> NativeDesktop::open_file(const std::string& filter, const std::string& default_name) {
    return file_dialog(FileDialogKind::open, filter, default_name);
}

std::optional<std::string> NativeDesktop::save_file(const std::string& filter, const std::string& default_name) {
    return file_dialog(FileDialogKind::save, filter, default_name);
}

void NativeDesktop::message(const std::string& text) {
    const std::string title(dialog_title);
    // A non-zero result means SDL could not show the box.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent_) != 0) {
        // No display to show it on: the console is the next best place.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
}

std::optional<double> NativeDesktop::get_number(const std::string& prompt, double default_value) {
    // Ask again until the answer is a number or the prompt is cancelled.
    std::string initial = format_number(default_value);
    std::string shown_prompt = prompt;
    while (true) {
        std::optional<std::string> typed;
        bool asked = false;
        if (tool_) {
            // The tool is tried again on each round. If it fails partway through, that round goes
            // to the prompt window.
            const ToolAnswer answer = ask_tool(number_prompt_command(*tool_, shown_prompt, default_value));
            if (answer.usable) {
                typed = answer.text;
                asked = true;
            }
        }
        // After a bad answer the prompt starts from the default value again, not from the rejected
        // text.
        if (!asked) typed = run_text_prompt(std::string(dialog_title), shown_prompt, initial);
        if (!typed) return std::nullopt;
        if (const auto value = parse_number_answer(*typed)) return value;
        // Built from the original prompt, so repeated mistakes do not pile up copies of the hint.
        shown_prompt = "Please type a number.\n" + prompt;
    }
}

void NativeDesktop::open_url(const std::string& url) {
    if (!allowed_url(url)) {
        std::fprintf(stderr, "not opening a link that is not a web or mail address: %s\n", url.c_str());
        return;
    }
#if defined(__linux__) || defined(__FreeBSD__)
    // Success means only that xdg-open was started, not that a page opened. SDL is tried when it
    // could not be started.
    if (run_detached({"xdg-open", url})) return;
#endif
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "could not open %s: %s\n", url.c_str(), SDL_GetError());
}

std::string pref_path() {
    if (char* path = SDL_GetPrefPath(organisation_name, application_name)) {
        // Copy the path before SDL_free releases the buffer SDL allocated for it.
        std::string result(path);
        SDL_free(path);
        return result;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "./";
    const std::string folder = join_path(join_path(home, ".local/share"), "blockwright");
    // A folder that cannot be created also leads to the working directory, as an absent or empty
    // HOME does.
    if (!ensure_folder(folder)) return "./";
    return folder + "/";
}

}  // namespace engine
