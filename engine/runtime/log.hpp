// Debug log: plain lines for the developer, never shown to the player.
// Lines are kept with their frame number for the headless dump and, when
// echo is on, printed to stderr as they are written.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct LogLine {
    int frame = 0;
    std::string text;
};

class Log {
public:
    void line(std::string text);
    void set_frame(int frame) { frame_ = frame; }
    void set_echo(bool echo) { echo_ = echo; }
    const std::vector<LogLine>& lines() const { return lines_; }
    // True if some line equals `text` exactly; handy in tests.
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int frame_ = 0;
    bool echo_ = false;
};

}  // namespace engine
