// What the game may ask of the desktop it runs on: file dialogs, message
// boxes, a number prompt and a web page. The native backend shows real
// dialogs; the scripted one answers from a queue for tests and the headless
// runner. All calls block until answered, like modal dialogs do.
#pragma once

#include <optional>
#include <string>

namespace engine {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // `filter` lists description|pattern pairs, separated by '|', for
    // example "level file|*.*lv|old level file|*.dat"; a pattern may hold
    // several globs separated by ';'. Nothing when the user cancels.
    virtual std::optional<std::string> open_file(const std::string& filter,
                                                 const std::string& default_name) = 0;
    virtual std::optional<std::string> save_file(const std::string& filter,
                                                 const std::string& default_name) = 0;

    virtual void message(const std::string& text) = 0;

    // A number typed by the user; nothing when the prompt is cancelled.
    virtual std::optional<double> get_number(const std::string& prompt, double default_value) = 0;

    virtual void open_url(const std::string& url) = 0;
};

}  // namespace engine
