/*
 * Turns script text into commands ordered by frame, and a command back into a script line. One
 * table drives both directions: parse_script looks a name up to learn which arguments to read, and
 * format_command searches the same table for the name of a kind. Parsing goes line by line and
 * stops at the first bad one, with the reason in `error`. load_script only reads a file and hands
 * its bytes to parse_script.
 */
#include "engine/backends/headless/script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace {

struct CommandShape {
    ScriptCommand::Kind kind;
    int numbers;      // how many numeric arguments follow
    bool takes_text;  // one text argument (the rest of the line)
};

// Each kind stands in the table once, so the backward search in format_command has a single
// answer.
const std::unordered_map<std::string, CommandShape>& shapes() {
    using K = ScriptCommand::Kind;
    static const std::unordered_map<std::string, CommandShape> table = {
        {"key_down", {K::key_down, 1, false}},
        {"key_up", {K::key_up, 1, false}},
        {"pointer_down", {K::pointer_down, 3, false}},
        {"pointer_move", {K::pointer_move, 3, false}},
        {"pointer_up", {K::pointer_up, 3, false}},
        {"raw_pointer_down", {K::raw_pointer_down, 3, false}},
        {"raw_pointer_move", {K::raw_pointer_move, 3, false}},
        {"raw_pointer_up", {K::raw_pointer_up, 3, false}},
        {"mouse2_down", {K::mouse2_down, 2, false}},
        {"mouse2_up", {K::mouse2_up, 2, false}},
        {"wheel", {K::wheel, 1, false}},
        {"answer_file", {K::answer_file, 0, true}},
        {"answer_cancel", {K::answer_cancel, 0, false}},
        {"answer_number", {K::answer_number, 1, false}},
        {"dump", {K::dump, 0, true}},
        {"screenshot", {K::screenshot, 0, true}},
    };
    return table;
}

// The whole word must be used up: for "12x" stod stops after 2 of 3 characters, so the word is
// refused. Values too large for a double throw and are refused as well. stod does accept "inf" and
// "nan", which is why callers test the range or finiteness afterwards.
bool parse_number(const std::string& word, double& out) {
    if (word.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stod(word, &used);
    } catch (...) {
        return false;
    }
    return used == word.size();
}

// Frames beyond this are a typing slip (about 400 days at 60 frames a second).
constexpr double kMaxFrame = 2e9;

// A whole number from lo to hi, checked before it is converted: a double
// outside int's range (1e10, inf, nan) must never reach the cast.
bool whole_in_range(double v, double lo, double hi, int& out) {
    // Written as a negated test because nan fails both comparisons, so it is turned away here too.
    if (!(v >= lo && v <= hi) || v != std::floor(v)) return false;
    out = static_cast<int>(v);
    return true;
}

// Dropping '\r' lets files with Windows line ends parse, since load_script reads in binary mode
// and leaves them in.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<Script> parse_script(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    while (std::getline(in, raw)) {
        ++line_no;
        std::string line = trim(raw);
        // Only a # that starts the trimmed line makes a comment; one further on, as in a path, is
        // kept.
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(line_no) + ": " + why + ": \"" + line + "\"";
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string frame_word, name;
        // With a single word on the line `name` stays empty, which is reported below as a missing
        // command.
        words >> frame_word >> name;
        double frame = 0;
        int frame_no = 0;
        // The number is read as a double, so "1e3" is frame 1000 while "12.5" and "-1" are
        // refused.
        if (!parse_number(frame_word, frame) || !whole_in_range(frame, 0, kMaxFrame, frame_no))
            return fail("the frame is not a whole number from 0 to 2000000000");
        auto it = shapes().find(name);
        if (it == shapes().end()) return fail(name.empty() ? "missing command" : "unknown command '" + name + "'");
        ScriptCommand cmd;
        cmd.frame = frame_no;
        cmd.kind = it->second.kind;
        cmd.line = line_no;
        double nums[3] = {0, 0, 0};
        // `nums` has three places, so no table entry may ask for more numbers than that.
        for (int i = 0; i < it->second.numbers; ++i) {
            std::string w;
            if (!(words >> w)) return fail("'" + name + "' needs " + std::to_string(it->second.numbers) + " numbers");
            if (!parse_number(w, nums[i])) return fail("'" + w + "' is not a number");
        }
        if (it->second.takes_text) {
            std::string rest;
            // Taking the rest of the line instead of one word lets a path contain spaces.
            std::getline(words, rest);
            cmd.text = trim(rest);
            if (cmd.text.empty()) return fail("'" + name + "' needs a path");
        } else {
            std::string extra;
            if (words >> extra) return fail("unexpected '" + extra + "'");
        }
        using K = ScriptCommand::Kind;
        switch (cmd.kind) {
            case K::key_down:
            case K::key_up:
                if (!whole_in_range(nums[0], 0, 255, cmd.code)) return fail("key codes are 0 to 255");
                break;
            case K::wheel:
                if (!whole_in_range(nums[0], -100, 100, cmd.code))
                    return fail("wheel steps are whole numbers from -100 to 100");
                break;
            case K::mouse2_down:
            case K::mouse2_up:
                if (!std::isfinite(nums[0]) || !std::isfinite(nums[1])) return fail("positions are finite numbers");
                cmd.x = nums[0], cmd.y = nums[1];
                break;
            case K::answer_number:
                cmd.number = nums[0];
                break;
            case K::answer_file:
            case K::answer_cancel:
            case K::dump:
            case K::screenshot:
                break;
            // The six pointer and raw_pointer kinds land here: pointer number first, then the
            // position. A new kind without its own case would be read as one of them.
            default:
                if (!whole_in_range(nums[0], 0, 9, cmd.code)) return fail("pointer numbers are 0 to 9");
                if (!std::isfinite(nums[1]) || !std::isfinite(nums[2])) return fail("positions are finite numbers");
                cmd.x = nums[1], cmd.y = nums[2];
                break;
        }
        script.commands.push_back(std::move(cmd));
    }
    // The sort must be stable so that a key_down and key_up in one frame keep their order. Frames
    // 5, 3, 3 come out as the two 3s in file order, then 5.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return script;
}

std::optional<Script> load_script(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script " + path;
        return std::nullopt;
    }
    std::stringstream buf;
    // An empty file yields a script with no commands, not an error.
    buf << in.rdbuf();
    return parse_script(buf.str(), error);
}

std::string format_command(const ScriptCommand& c) {
    std::string name;
    for (const auto& [n, shape] : shapes())
        if (shape.kind == c.kind) name = n;
    std::ostringstream out;
    // Seventeen significant digits are enough for any double to read back as exactly the same
    // value.
    out.precision(17);
    out << c.frame << ' ' << name;
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::key_down:
        case K::key_up:
        case K::wheel: out << ' ' << c.code; break;
        case K::mouse2_down:
        case K::mouse2_up: out << ' ' << c.x << ' ' << c.y; break;
        case K::answer_number: out << ' ' << c.number; break;
        case K::answer_file:
        case K::dump:
        case K::screenshot: out << ' ' << c.text; break;
        case K::answer_cancel: break;
        default: out << ' ' << c.code << ' ' << c.x << ' ' << c.y; break;
    }
    return out.str();
}

}  // namespace engine
