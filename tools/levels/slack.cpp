#include "tools/levels/slack.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ostream>

namespace levelsim {

namespace {

constexpr unsigned kWalk = kLeft | kRight;
// Frames a try runs past the timeline's last line, as a replay does.
constexpr int kRunOut = 600;

// The timeline with `event` moved, one entry per frame up to `frames`.
std::vector<unsigned> shifted_timeline(const Solution& s, const KeyEvent& event, int shift, int frames) {
    std::vector<unsigned> per_frame(static_cast<std::size_t>(frames), 0u);
    for (int f = 0; f < frames; ++f) per_frame[static_cast<std::size_t>(f)] = shifted_keys_at(s, event, shift, f);
    return per_frame;
}

// Plays frames [from, end of the timeline) on a fork of the game; true when
// the door is reached with no more deaths than the solution owns up to.
// Deaths are the game's own count, as the replay test counts them: a touch
// of the boundary restarts the attempt without being one.
bool try_from(Sim& sim, const Solution& s, const std::vector<unsigned>& keys, int from) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        for (int f = from; f < static_cast<int>(keys.size()); ++f) {
            if (sim.step(keys[static_cast<std::size_t>(f)]).won) _exit(0);
            if (sim.deaths() > s.deaths) _exit(1);
        }
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The frame the timeline reaches the door on, played on a fork; -1 when it
// does not (or with more deaths than the solution owns up to). The frame
// comes back through a pipe.
int door_frame(Sim& sim, const Solution& s, const std::vector<unsigned>& keys) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(fds[0]);
        int door = -1;
        for (int f = 0; f < static_cast<int>(keys.size()) && door < 0 && sim.deaths() <= s.deaths; ++f)
            if (sim.step(keys[static_cast<std::size_t>(f)]).won) door = f;
        const ssize_t written = write(fds[1], &door, sizeof door);
        _exit(written == sizeof door ? 0 : 1);
    }
    close(fds[1]);
    int door = -1;
    if (read(fds[0], &door, sizeof door) != sizeof door) door = -1;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return door;
}

}  // namespace

std::vector<KeyEvent> key_events(const Solution& s) {
    std::vector<KeyEvent> out;
    const int n = static_cast<int>(s.keys.size());
    for (int k = 0; k < n; ++k) {
        const unsigned bits = s.keys[static_cast<std::size_t>(k)].second;
        const unsigned before = k == 0 ? 0u : s.keys[static_cast<std::size_t>(k - 1)].second;
        const bool turn = (bits & kWalk) != (before & kWalk);
        const bool press = (bits & kJump) && !(before & kJump);
        if (turn || press) out.push_back({k, k + 1});
        else if (!out.empty() && out.back().end == k) out.back().end = k + 1;
    }
    return out;
}

unsigned shifted_keys_at(const Solution& s, const KeyEvent& event, int shift, int f) {
    unsigned held = 0;
    for (int k = 0; k < static_cast<int>(s.keys.size()); ++k) {
        const auto& [frame, bits] = s.keys[static_cast<std::size_t>(k)];
        const int at = k >= event.first && k < event.end ? frame + shift : frame;
        if (at <= f) held = bits;
        else if (k >= event.end) break;  // lines after the event keep their order
    }
    return held;
}

void shift_bounds(const Solution& s, const KeyEvent& event, int& earliest, int& latest) {
    const auto line = [&](int k) { return s.keys[static_cast<std::size_t>(k)].first; };
    earliest = event.first == 0 ? -line(0) : line(event.first - 1) + 1 - line(event.first);
    latest = event.end >= static_cast<int>(s.keys.size()) ? INT_MAX : line(event.end) - 1 - line(event.end - 1);
}

int SlackReport::tightest() const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(events.size()); ++i) {
        const EventSlack& e = events[static_cast<std::size_t>(i)];
        // Without clockwork the keys held from frame 0 only start the run
        // and every later change is timed against them; with clockwork
        // they are timed against the hazards too.
        if (!e.after_door && (e.frame > 0 || clocked) && (best < 0 || e.window() < events[static_cast<std::size_t>(best)].window())) best = i;
    }
    return best;
}

SlackReport measure_slack(Sim& sim, const Solution& s, int reach) {
    SlackReport r;
    const int frames = s.last_frame() + reach + kRunOut;
    const std::vector<unsigned> original = shifted_timeline(s, {0, 0}, 0, frames);
    r.clocked = sim.clocked();
    r.door_frame = door_frame(sim, s, original);
    if (r.door_frame < 0) return r;

    // The parent plays the timeline as written; each event's tries fork from
    // the first frame where a moved event could differ from it.
    int played = 0;
    for (const KeyEvent& ev : key_events(s)) {
        EventSlack e;
        e.event = ev;
        e.frame = s.keys[static_cast<std::size_t>(ev.first)].first;
        e.keys = s.keys[static_cast<std::size_t>(ev.first)].second;
        int earliest = 0, latest = 0;
        shift_bounds(s, ev, earliest, latest);
        earliest = std::max(earliest, -reach);
        latest = std::min(latest, reach);
        // A change on or after the door's frame is the end of the walk,
        // not something a person has to time.
        if (e.frame >= r.door_frame) {
            e.after_door = true;
            r.events.push_back(e);
            continue;
        }
        const int from = e.frame + earliest;
        for (; played < from; ++played) sim.step(original[static_cast<std::size_t>(played)]);
        auto wins = [&](int shift) { return try_from(sim, s, shifted_timeline(s, ev, shift, frames), from); };
        e.earlier_open = e.later_open = true;
        for (int d = -1; d >= earliest; --d) {
            if (!wins(d)) {
                e.earlier_open = false;
                break;
            }
            e.earlier = -d;
        }
        for (int d = 1; d <= latest; ++d) {
            if (!wins(d)) {
                e.later_open = false;
                break;
            }
            e.later = d;
        }
        r.events.push_back(e);
    }
    return r;
}

void print_slack(std::ostream& out, const Solution& s, const SlackReport& r) {
    if (r.door_frame < 0) {
        out << s.level << ": the solution does not reach the door\n";
        return;
    }
    out << s.level << ": door at frame " << r.door_frame << "\n";
    out << "  frame  keys  earlier  later  window\n";
    for (const EventSlack& e : r.events) {
        char line[96];
        if (e.after_door)
            std::snprintf(line, sizeof line, "  %5d  %-4s  after the door\n", e.frame, keys_text(e.keys).c_str());
        else
            std::snprintf(line, sizeof line, "  %5d  %-4s  %6d%s  %4d%s  %5d%s\n", e.frame, keys_text(e.keys).c_str(),
                          e.earlier, e.earlier_open ? "+" : " ", e.later, e.later_open ? "+" : " ", e.window(),
                          e.earlier_open || e.later_open ? "+" : "");
        out << line;
    }
    const int t = r.tightest();
    if (t >= 0) {
        const EventSlack& e = r.events[static_cast<std::size_t>(t)];
        out << "tightest window: " << e.window() << (e.earlier_open || e.later_open ? "+" : "") << " frames ("
            << keys_text(e.keys) << " at frame " << e.frame << ")\n";
    } else {
        out << "tightest window: none (no change to time before the door)\n";
    }
}

}  // namespace levelsim
