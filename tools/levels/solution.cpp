/*
 * Converts level solutions between text and key timelines, and plays a timeline on a running
 * level. Parsing admits key lines only in strictly rising frame order, and the per-frame lookup
 * that drives a replay relies on that order. Formatting writes the same line forms that parsing
 * reads, so the two must change together.
 */
#include "tools/levels/solution.hpp"

#include <sstream>

#include "game/game.hpp"

namespace levelsim {

unsigned Solution::keys_at(int f) const {
    unsigned k = 0;
    // Stops at the first line later than f, so the last line at or before it wins: with 0 R, 40 RJ
    // and 42 R, frame 41 gives RJ. Before the first line nothing is held.
    for (const auto& [frame, bits] : keys) {
        if (frame > f) break;
        k = bits;
    }
    return k;
}

Replay replay(Sim& sim, const Solution& s) {
    // Ample for a timeline's last keys, a restart or two and the fade.
    constexpr int kAfterLastKeys = 600;
    Replay r;
    for (int f = 0; f <= s.last_frame() + kAfterLastKeys; ++f) {
        // Reaching the door does not end the loop; it runs until the scene changes, so deaths
        // during the fade still enter the count read below.
        if (r.door_frame >= 0 && sim.world().scene() != game::scene::gameroom) break;
        if (sim.step(s.keys_at(f)).won && r.door_frame < 0) r.door_frame = f;
    }
    r.deaths = sim.deaths();
    return r;
}

std::string keys_text(unsigned keys) {
    std::string s;
    if (keys & kLeft) s += 'L';
    if (keys & kRight) s += 'R';
    if (keys & kJump) s += 'J';
    return s.empty() ? "-" : s;
}

std::vector<std::pair<int, unsigned>> compress_keys(const std::vector<unsigned>& per_frame) {
    std::vector<std::pair<int, unsigned>> out;
    for (int f = 0; f < static_cast<int>(per_frame.size()); ++f)
        if (out.empty() || out.back().second != per_frame[f]) out.emplace_back(f, per_frame[f]);
    // The closing line releases everything one frame past the input, as a line otherwise holds
    // forever: R, R, RJ becomes 0 R, 2 RJ, 3 -. Empty input yields just 0 -.
    out.emplace_back(static_cast<int>(per_frame.size()), 0u);
    return out;
}

std::optional<Solution> parse_solution(const std::string& text, std::string& error) {
    Solution s;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool in_keys = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        std::istringstream w(line);
        std::string first;
        w >> first;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Directive words are tested before key lines, which lets "deaths" follow the keys block
        // without ending it.
        if (first == "level") {
            if (!(w >> s.level)) return fail("level needs a file name");
        } else if (first == "place") {
            Placement p;
            if (!(w >> p.code >> p.x >> p.y) || p.code < 1 || p.code > 28 || p.x < 0 || p.x > 49 || p.y < 0 ||
                p.y > 49)
                return fail("place CODE COLUMN ROW");
            s.placements.push_back(p);
        } else if (first == "keys") {
            in_keys = true;
        } else if (first == "deaths") {
            if (!(w >> s.deaths) || s.deaths < 0) return fail("deaths N");
        } else if (in_keys) {
            std::string keys;
            int frame = -1;
            try {
                frame = std::stoi(first);
            } catch (...) {
                return fail("a keys line is FRAME KEYS");
            }
            // An equal frame is refused too, so each frame has at most one line.
            if (!(w >> keys) || frame < 0 || (!s.keys.empty() && frame <= s.keys.back().first))
                return fail("a keys line is FRAME KEYS, frames ascending");
            unsigned bits = 0;
            if (keys != "-")
                for (char c : keys) {
                    if (c == 'L') bits |= kLeft;
                    else if (c == 'R') bits |= kRight;
                    else if (c == 'J') bits |= kJump;
                    else return fail("keys are L, R, J or -");
                }
            s.keys.emplace_back(frame, bits);
        } else {
            return fail("unknown line " + first);
        }
    }
    if (s.level.empty()) {
        error = "the solution names no level";
        return std::nullopt;
    }
    return s;
}

std::string format_solution(const Solution& s) {
    std::ostringstream out;
    out << "level " << s.level << "\n";
    for (const Placement& p : s.placements) {
        char code[8];
        // Padding to three digits survives a round trip, since the stream reads decimal by
        // default: 011 comes back as 11.
        std::snprintf(code, sizeof code, "%03d", p.code);
        out << "place " << code << " " << p.x << " " << p.y << "\n";
    }
    out << "keys\n";
    for (const auto& [f, k] : s.keys) out << f << " " << keys_text(k) << "\n";
    out << "deaths " << s.deaths << "\n";
    return out.str();
}

}  // namespace levelsim
