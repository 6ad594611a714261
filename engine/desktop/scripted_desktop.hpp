// Desktop services for tests and the headless runner: dialogs and prompts
// are answered from a queue of canned answers, and everything the game
// showed is recorded (with the frame it happened on) for the JSON dump.
//
// Answers are used in order by the next dialog or prompt, whatever its kind:
//  - queue_file(path): a file dialog gets the path; a number prompt reads
//    the path's text as a number (cancelled when it is not one);
//  - queue_number(n): a number prompt gets n; a file dialog gets n's text;
//  - queue_cancel(): either one is cancelled.
// With the queue empty, file dialogs are cancelled and number prompts are
// confirmed with their default value. Message boxes and web pages use no
// answer.
#pragma once

#include "engine/desktop/desktop_services.hpp"

#include <deque>
#include <string>
#include <vector>

namespace engine {

enum class DesktopEventKind { open_file, save_file, message, get_number, open_url };

// "open_file", "save_file", "message", "get_number", "open_url".
const char* desktop_event_name(DesktopEventKind kind);

struct DesktopEvent {
    DesktopEventKind kind = DesktopEventKind::message;
    int frame = 0;
    std::string text;           // filter, prompt, message text or URL
    std::string default_value;  // default file name or default number as text
    std::string answer;         // chosen path or number as text; "" when cancelled
    bool cancelled = false;     // dialogs and prompts only
};

class ScriptedDesktop final : public DesktopServices {
public:
    void queue_file(std::string path);
    void queue_number(double value);
    void queue_cancel();
    std::size_t queued() const { return answers_.size(); }

    // Stamped on every event recorded from now on.
    void set_frame(int frame) { frame_ = frame; }

    const std::vector<DesktopEvent>& events() const { return events_; }
    void clear_events() { events_.clear(); }

    std::optional<std::string> open_file(const std::string& filter, const std::string& default_name) override;
    std::optional<std::string> save_file(const std::string& filter, const std::string& default_name) override;
    void message(const std::string& text) override;
    std::optional<double> get_number(const std::string& prompt, double default_value) override;
    void open_url(const std::string& url) override;

private:
    struct Answer {
        bool cancel = false;
        std::string text;
    };

    std::optional<std::string> file_dialog(DesktopEventKind kind, const std::string& filter,
                                           const std::string& default_name);
    void record(DesktopEventKind kind, std::string text, std::string default_value,
                std::optional<std::string> answer);

    std::deque<Answer> answers_;
    std::vector<DesktopEvent> events_;
    int frame_ = 0;
};

}  // namespace engine
