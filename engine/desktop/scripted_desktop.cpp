/*
 * Answers dialogs from the front of one queue and logs each call as an event. File dialogs share
 * file_dialog, and both they and the number prompt use up one answer, if there is one, before
 * recording the outcome. Answers are held as text, which is what lets either kind of prompt read
 * any of them. Queue answers and set the frame before the game makes the call they are meant for.
 */
#include "engine/desktop/scripted_desktop.hpp"

#include "engine/desktop/dialog_commands.hpp"
#include "engine/storage/number_text.hpp"

namespace engine {

const char* desktop_event_name(DesktopEventKind kind) {
    switch (kind) {
        case DesktopEventKind::open_file: return "open_file";
        case DesktopEventKind::save_file: return "save_file";
        case DesktopEventKind::message: return "message";
        case DesktopEventKind::get_number: return "get_number";
        case DesktopEventKind::open_url: return "open_url";
    }
    return "unknown";
}

void ScriptedDesktop::queue_file(std::string path) { answers_.push_back({false, std::move(path)}); }
void ScriptedDesktop::queue_number(double value) { answers_.push_back({false, format_number(value)}); }
void ScriptedDesktop::queue_cancel() { answers_.push_back({true, {}}); }

void ScriptedDesktop::record(DesktopEventKind kind, std::string text, std::string default_value,
                             std::optional<std::string> answer) {
    DesktopEvent event;
    event.kind = kind;
    event.frame = frame_;
    event.text = std::move(text);
    event.default_value = std::move(default_value);
    // Cancelled and empty answers both store "" as text, so this flag is what tells them apart.
    event.cancelled = !answer.has_value();
    event.answer = answer.value_or("");
    events_.push_back(std::move(event));
}

std::optional<std::string> ScriptedDesktop::file_dialog(DesktopEventKind kind, const std::string& filter,
                                                        const std::string& default_name) {
    // Starts without a value, so an empty queue and a queued cancel both give a cancelled dialog.
    std::optional<std::string> answer;
    if (!answers_.empty()) {
        if (!answers_.front().cancel) answer = answers_.front().text;
        answers_.pop_front();
    }
    record(kind, filter, default_name, answer);
    return answer;
}

std::optional<std::string> ScriptedDesktop::open_file(const std::string& filter, const std::string& default_name) {
    return file_dialog(DesktopEventKind::open_file, filter, default_name);
}

std::optional<std::string> ScriptedDesktop::save_file(const std::string& filter, const std::string& default_name) {
    return file_dialog(DesktopEventKind::save_file, filter, default_name);
}

void ScriptedDesktop::message(const std::string& text) {
    // The empty string is a present answer, so the event is not marked cancelled; nullopt here
    // would mark it so.
    record(DesktopEventKind::message, text, "", std::string());
}

std::optional<double> ScriptedDesktop::get_number(const std::string& prompt, double default_value) {
    std::optional<double> answer = default_value;
    if (!answers_.empty()) {
        // Queued text that is not a finite number gives nothing, the same as a cancel, and is
        // still removed from the queue. The default applies only when nothing was queued.
        answer = answers_.front().cancel ? std::nullopt : parse_number_answer(answers_.front().text);
        answers_.pop_front();
    }
    record(DesktopEventKind::get_number, prompt, format_number(default_value),
           answer ? std::optional<std::string>(format_number(*answer)) : std::nullopt);
    return answer;
}

void ScriptedDesktop::open_url(const std::string& url) {
    record(DesktopEventKind::open_url, url, "", std::string());
}

}  // namespace engine
