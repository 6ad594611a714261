/*
 * Reads a step-sequenced track and renders it as one stereo loop. The reader stores instruments
 * and patterns in lists and refers to them by index, so a name must be defined above the line that
 * uses it. Rendering expands the song into timed note events, plays each through synth layers into
 * a voice buffer, and adds that to the stereo mix and to a mono echo send. The echo is mixed in
 * next, then the tail is folded into the loop's start, and the loudness is set last.
 */
#include "sequencer.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "mixdown.hpp"

namespace soundgen {
namespace {

// Extra time rendered past the loop's end. Whatever still sounds after it is cut by the bounds
// checks in add_panned, add_mono and apply_echo.
constexpr double tail_seconds = 6.0;  // releases and echoes that wrap into the loop's start

// What one step token says: a rest, a hold of the previous note, or a strike
// of one or more notes (a chord) with a loudness.
struct token {
    // A drum strike leaves notes empty, because the drum voice has its own pitch.
    enum kind_t { rest, hold, strike } kind = rest;
    std::vector<int> notes;  // MIDI numbers, lowest first
    double velocity = 1.0;
};

// Each shape lists semitones above the root. The root's 0 comes first, which play=root relies on
// when it keeps just the first note.
const std::map<std::string, std::vector<int>>& chord_shapes() {
    static const std::map<std::string, std::vector<int>> shapes = {
        {"maj", {0, 4, 7}},      {"min", {0, 3, 7}},      {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},   {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},
        {"add9", {0, 4, 7, 14}}, {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},    {"dim", {0, 3, 6}},
        {"5", {0, 7}},           {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}};
    return shapes;
}

// Used twice: read_track calls it to reject bad steps with a line number, and expand_line calls it
// again to get the notes. Returns nothing for a token it cannot read.
std::optional<token> parse_token(std::string text, bool drum) {
    token t;
    if (text == ".") return t;
    if (text == "-") { t.kind = token::hold; return t; }
    t.kind = token::strike;
    if (drum) {
        if (text == "x") return t;
        if (text == "X") { t.velocity = 1.35; return t; }
        if (text == "g") { t.velocity = 0.45; return t; }
        return std::nullopt;
    }
    // The loudness mark is the last character and must come off before the chord name is looked
    // up, or the lookup would fail.
    if (!text.empty() && text.back() == '!') { t.velocity = 1.3; text.pop_back(); }
    else if (!text.empty() && text.back() == '?') { t.velocity = 0.6; text.pop_back(); }
    auto colon = text.find(':');
    auto root = parse_note(text.substr(0, colon));
    if (!root) return std::nullopt;
    if (colon == std::string::npos) {
        t.notes = {*root};
        return t;
    }
    auto shape = chord_shapes().find(text.substr(colon + 1));
    if (shape == chord_shapes().end()) return std::nullopt;
    // A root of 60 with the shape m7 gives 60, 63, 67 and 70.
    for (int step : shape->second) t.notes.push_back(*root + step);
    return t;
}

// Built-in drum voices, made of ordinary synth layers.
std::vector<layer> drum_layers(const std::string& kind) {
    // Each hit rises in 1 ms and then decays over its whole length to a sustain of 0, so it ends
    // in silence without needing a release.
    auto make = [](wave_kind w, double len, double vol) {
        layer l;
        l.wave = w;
        l.length = len;
        l.attack = 0.001;
        l.decay = len;
        l.sustain = 0;
        l.release = 0;
        l.volume = vol;
        return l;
    };
    std::vector<layer> out;
    if (kind == "kick") {
        layer body = make(wave_kind::sine, 0.32, 1.0);
        body.freq = {160, 48};
        // A high slide curve makes the pitch fall early: 80 ms into the 320 ms, 1 - 0.75^4 = 0.68
        // of the slide is done and the pitch is already near 70 Hz.
        body.slide_curve = 4;
        layer click = make(wave_kind::noise, 0.012, 0.25);
        click.lowpass = {2500, 2500};
        out = {body, click};
    } else if (kind == "snare") {
        layer rattle = make(wave_kind::noise, 0.18, 0.55);
        rattle.highpass = {1500, 1500};
        rattle.lowpass = {7000, 7000};
        layer body = make(wave_kind::triangle, 0.09, 0.6);
        body.freq = {240, 170};
        out = {rattle, body};
    } else if (kind == "hat" || kind == "ohat" || kind == "shaker") {
        layer n = make(wave_kind::noise, kind == "ohat" ? 0.28 : kind == "shaker" ? 0.07 : 0.045, 0.5);
        n.highpass = {kind == "shaker" ? 4500.0 : 7000.0, kind == "shaker" ? 4500.0 : 7000.0};
        if (kind == "shaker") n.attack = 0.02;
        out = {n};
    } else if (kind == "clap") {
        layer n = make(wave_kind::noise, 0.11, 0.6);
        n.highpass = {1000, 1000};
        n.lowpass = {5000, 5000};
        // Three overlapping bursts 11 ms apart, at volumes 0.6, 0.51 and about 0.43, blur into one
        // clap that lasts 0.022 + 0.11 = 0.132 s.
        n.repeat = 3;
        n.every = 0.011;
        n.repeat_decay = 0.85;
        out = {n};
    } else if (kind == "block") {  // wood block: a short high knock, very puzzle-box
        layer k = make(wave_kind::sine, 0.05, 0.8);
        k.freq = {1900, 1700};
        layer n = make(wave_kind::noise, 0.008, 0.15);
        n.highpass = {2000, 2000};
        out = {k, n};
    } else if (kind == "tom") {
        layer b = make(wave_kind::sine, 0.3, 1.0);
        b.freq = {220, 130};
        b.slide_curve = 2;
        out = {b};
    }
    // An unknown kind falls through to an empty list, which apply_instrument_field uses as its
    // test for a valid drum name.
    return out;
}

// Handles the keys that belong to the instrument itself and passes the rest to its synth layer, so
// an instrument line also takes the layer keys of a recipe. On failure it sets error and returns
// false.
bool apply_instrument_field(instrument& ins, const std::string& word, std::string& error) {
    std::string key, value;
    split_field(word, key, value);
    if (key == "drum") {
        if (drum_layers(value).empty()) { error = "unknown drum '" + value + "'"; return false; }
        ins.drum = value;
        return true;
    }
    if (key == "play") {
        if (value != "note" && value != "root" && value != "arp") { error = "play= is note, root or arp"; return false; }
        ins.play = value;
        return true;
    }
    if (key == "rhythm") {
        // An empty rhythm must be refused here, because expand_line takes step numbers modulo the
        // rhythm's length and reads an empty string as no rhythm.
        if (value.empty() || value.find_first_not_of("x.") != std::string::npos) {
            error = "rhythm= is a pattern of x and .";
            return false;
        }
        ins.rhythm = value;
        return true;
    }
    static const std::map<std::string, double instrument::*> numbers = {
        {"gate", &instrument::gate}, {"arp", &instrument::arp_steps}, {"echo", &instrument::echo},
        {"detune", &instrument::detune}};
    // Octave is an int and so cannot sit in the table of double members; it shares the number
    // parsing and is stored separately below.
    if (auto it = numbers.find(key); it != numbers.end() || key == "oct") {
        auto n = parse_number(value);
        if (!n) { error = "bad value in '" + word + "'"; return false; }
        if (key == "oct") ins.octave = static_cast<int>(*n);
        else ins.*(it->second) = *n;
        return true;
    }
    return apply_layer_field(ins.voice, word, error);
}

// One sounding note or drum hit. Times are in steps, not seconds, so tempo and swing are applied
// in render_track alone.
struct note_event {
    int instrument;
    double step;    // from the song's start; fractional for fast arpeggios
    double steps;   // length in steps
    int midi;
    double velocity;
};

// Turns one pattern line, for one instrument, into note events.
void expand_line(const track& t, const pattern& p, const pattern_line& line, int inst, long base,
                 std::vector<note_event>& out) {
    const instrument& ins = t.instruments[inst];
    for (int i = 0; i < p.length; ++i) {
        // Taking the index modulo the line's size repeats a short line until the pattern ends: a
        // 4-step line in a 16-step pattern plays four times.
        auto tok = parse_token(line.steps[i % line.steps.size()], !ins.drum.empty());
        if (!tok || tok->kind != token::strike) continue;
        // Counts the strike's own step plus the holds after it. The count stops at the pattern's
        // end, so a note cannot be held into the next pattern.
        int len = 1;
        while (i + len < p.length && line.steps[(i + len) % line.steps.size()] == "-") ++len;
        if (!ins.drum.empty()) {
            // A drum hit has a fixed length from its voice, so the holds counted above do not
            // stretch it.
            out.push_back({inst, static_cast<double>(base + i), 1, 0, tok->velocity});
            continue;
        }
        std::vector<int> notes = tok->notes;
        for (int& n : notes) n += 12 * ins.octave;
        if (ins.play == "root") notes.resize(1);
        if (ins.play == "arp") {
            // The arpeggio climbs the chord and adds the root an octave up: 60, 64, 67 becomes 60,
            // 64, 67, 72 and then starts again. With arp_steps at 0.5, a strike held for 4 steps
            // gives 8 notes. The last note is trimmed to the end of the hold: at 1.5 steps per
            // note, a 2-step hold gives lengths 1.5 and 0.5.
            std::vector<int> run = notes;
            run.push_back(notes[0] + 12);
            int k = 0;
            for (double at = 0; at < len; at += ins.arp_steps, ++k)
                out.push_back({inst, base + i + at, std::min(ins.arp_steps, len - at),
                               run[k % run.size()], tok->velocity});
            continue;
        }
        if (ins.rhythm.empty()) {
            for (int n : notes) out.push_back({inst, static_cast<double>(base + i), static_cast<double>(len), n, tok->velocity});
            continue;
        }
        // Re-strike the held notes on the rhythm's x steps (counted from the pattern start).
        const std::string& r = ins.rhythm;
        // Each x starts the notes again and they last until the next x or the end of the hold.
        // With x.x. a chord struck at step 0 and held for 4 steps sounds at 0 and 2, for 2 steps
        // each. With ..x. the same chord is silent until step 2, since the rhythm replaces the
        // strike's own start.
        for (int j = i; j < i + len; ++j) {
            if (r[j % r.size()] != 'x') continue;
            int next = j + 1;
            while (next < i + len && r[next % r.size()] != 'x') ++next;
            for (int n : notes)
                out.push_back({inst, static_cast<double>(base + j), static_cast<double>(next - j), n, tok->velocity});
        }
    }
}

void add_panned(std::vector<float>& mix, const std::vector<float>& mono, long at, double pan, double gain) {
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.7853981633974483;
    float gl = static_cast<float>(std::cos(angle) * 1.41421356 * gain);
    float gr = static_cast<float>(std::sin(angle) * 1.41421356 * gain);
    long frames = static_cast<long>(mix.size()) / 2;
    for (size_t i = 0; i < mono.size() && at + static_cast<long>(i) < frames; ++i) {
        mix[(at + i) * 2] += mono[i] * gl;
        mix[(at + i) * 2 + 1] += mono[i] * gr;
    }
}

void add_mono(std::vector<float>& bus, const std::vector<float>& mono, long at, double gain) {
    for (size_t i = 0; i < mono.size() && at + static_cast<long>(i) < static_cast<long>(bus.size()); ++i)
        bus[at + i] += static_cast<float>(mono[i] * gain);
}

// A ping-pong echo: the first repeat comes from the left, the next from the
// right, each darker than the one before.
void apply_echo(const track& t, const std::vector<float>& send, std::vector<float>& mix) {
    // The delay in frames follows the tempo: 0.75 beats at 120 beats per minute is 0.375 s.
    long delay = std::lround(t.echo_beats * 60.0 / t.tempo * sample_rate);
    // Zero feedback turns off the whole echo, the first repeat included.
    if (delay <= 0 || t.echo_feedback <= 0) return;
    long frames = static_cast<long>(send.size());
    std::vector<float> el(frames, 0.0f), er(frames, 0.0f);
    // Coefficient of a one-pole lowpass with its cutoff at echo_tone. Both channels run through it
    // on every trip round the delay, which is what darkens later repeats.
    double coef = 1.0 - std::exp(-6.283185307 * t.echo_tone / sample_rate), sl = 0, sr = 0;
    for (long n = delay; n < frames; ++n) {
        // The send feeds the left line alone; each line then feeds the other. At feedback 0.3 a
        // hit returns on the left after one delay, on the right after two at 0.3, and on the left
        // after three at 0.09, before the filter's losses. With a delay of at least 1, the entries
        // read here are already written.
        sl += coef * (send[n - delay] + t.echo_feedback * er[n - delay] - sl);
        sr += coef * (t.echo_feedback * el[n - delay] - sr);
        el[n] = static_cast<float>(sl);
        er[n] = static_cast<float>(sr);
    }
    for (long n = 0; n < frames; ++n) {
        mix[n * 2] += el[n];
        mix[n * 2 + 1] += er[n];
    }
}

}  // namespace

long track::song_steps() const {
    long steps = 0;
    // A pattern counts once for each time it is played, so the total matches the step base that
    // render_track builds up.
    for (int p : song) steps += patterns[p].length;
    return steps;
}

// Reads the file in one pass and returns nothing at the first mistake, with the reason in error.
// Mistakes in a line carry its number; a missing track name or song can be known only at the end
// and carries the path alone.
std::optional<track> read_track(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) { error = path + ": cannot open"; return std::nullopt; }
    track t;
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    // Returns the index of the named instrument, or -1. Instruments are only ever appended, so an
    // index stored in a pattern line stays valid.
    auto find_instrument = [&t](const std::string& name) {
        for (size_t i = 0; i < t.instruments.size(); ++i)
            if (t.instruments[i].name == name) return static_cast<int>(i);
        return -1;
    };
    while (std::getline(in, line)) {
        ++number;
        auto w = split_words(line);
        if (w.empty()) continue;
        const std::string& head = w[0];
        if (head == "track") {
            if (w.size() != 3 || !parse_number(w[1])) return fail("expected: track <id> <name>");
            t.id = static_cast<int>(*parse_number(w[1]));
            t.name = w[2];
        } else if (head == "tempo" || head == "steps" || head == "swing" || head == "loudness" || head == "peak" ||
                   head == "gain") {
            std::optional<double> v = w.size() == 2 ? parse_number(w[1]) : std::nullopt;
            if (!v) return fail(head + " needs one number");
            if (head == "tempo") t.tempo = *v;
            if (head == "steps") t.steps_per_beat = static_cast<int>(*v);
            if (head == "swing") t.swing = *v;
            if (head == "loudness") t.loudness_db = *v;
            if (head == "peak") t.peak_db = *v;
            if (head == "gain") t.gain = *v;
            // Both values are divisors in step_seconds. The check comes after the cast to int, so
            // steps 0.5 becomes 0 and is refused. The defaults are positive, so a failure belongs
            // to the current line.
            if (t.tempo <= 0 || t.steps_per_beat <= 0) return fail("tempo and steps must be positive");
        } else if (head == "echo") {
            for (size_t i = 1; i < w.size(); ++i) {
                std::string key, value;
                split_field(w[i], key, value);
                auto v = parse_number(value);
                if (!v) return fail("bad value in '" + w[i] + "'");
                if (key == "time") t.echo_beats = *v;
                else if (key == "feedback") t.echo_feedback = *v;
                else if (key == "tone") t.echo_tone = *v;
                else return fail("echo takes time=, feedback=, tone=");
            }
        } else if (head == "instrument") {
            if (w.size() < 2 || find_instrument(w[1]) >= 0) return fail("instrument needs a new name");
            instrument ins;
            ins.name = w[1];
            for (size_t i = 2; i < w.size(); ++i)
                if (!apply_instrument_field(ins, w[i], error)) return fail(error);
            t.instruments.push_back(std::move(ins));
        } else if (head == "pattern") {
            if (w.size() != 2) return fail("expected: pattern <name>");
            t.patterns.push_back({w[1], {}, 0});
        } else if (head == "song") {
            for (size_t i = 1; i < w.size(); ++i) {
                std::string name = w[i];
                int times = 1;
                // A name such as verse*4 adds the pattern's index four times. The song stores
                // indexes and not copies, and several song lines join into one order.
                if (auto star = name.find('*'); star != std::string::npos) {
                    auto n = parse_number(name.substr(star + 1));
                    if (!n || *n < 1) return fail("bad repeat in '" + name + "'");
                    times = static_cast<int>(*n);
                    name = name.substr(0, star);
                }
                auto it = std::find_if(t.patterns.begin(), t.patterns.end(),
                                       [&](const pattern& p) { return p.name == name; });
                if (it == t.patterns.end()) return fail("song names unknown pattern " + name);
                for (int k = 0; k < times; ++k) t.song.push_back(static_cast<int>(it - t.patterns.begin()));
            }
        } else {
            // A first word that is no keyword names the instruments of a pattern line, which goes
            // to the latest pattern; without a pattern there is nowhere to put it.
            if (t.patterns.empty()) return fail("unknown line '" + head + "'");
            pattern& p = t.patterns.back();
            pattern_line pl;
            std::string names = head;
            // Splits the names at commas. For bass,lead the first pass takes characters 0 to 3 and
            // start becomes 5; the second finds no comma, takes the rest, and start becomes 10,
            // past the size of 9, which ends the loop.
            for (size_t start = 0; start <= names.size();) {
                size_t comma = std::min(names.find(',', start), names.size());
                int idx = find_instrument(names.substr(start, comma - start));
                if (idx < 0) return fail("unknown instrument in '" + head + "'");
                pl.instruments.push_back(idx);
                start = comma + 1;
            }
            for (size_t i = 1; i < w.size(); ++i) {
                // A bar sign is there for the reader and takes up no step.
                if (w[i] == "|") continue;
                bool drum = !t.instruments[pl.instruments[0]].drum.empty();
                if (!parse_token(w[i], drum)) return fail("bad step '" + w[i] + "'");
                pl.steps.push_back(w[i]);
            }
            // expand_line takes step numbers modulo the size of this list, so a line with no steps
            // must not get through.
            if (pl.steps.empty()) return fail("pattern line without steps");
            // A second line for the same instruments continues the first.
            auto same = std::find_if(p.lines.begin(), p.lines.end(),
                                     [&](const pattern_line& o) { return o.instruments == pl.instruments; });
            // The match needs the same instruments in the same order; otherwise the line is kept
            // apart and plays alongside from the pattern's start.
            if (same != p.lines.end()) same->steps.insert(same->steps.end(), pl.steps.begin(), pl.steps.end());
            else p.lines.push_back(std::move(pl));
            // The longest line sets the pattern's length, worked out again here because the line
            // just read may have lengthened an earlier one.
            for (const auto& l : p.lines) p.length = std::max(p.length, static_cast<int>(l.steps.size()));
        }
    }
    if (t.name.empty()) { error = path + ": no track line"; return std::nullopt; }
    if (t.song.empty()) { error = path + ": no song line"; return std::nullopt; }
    return t;
}

std::vector<float> render_track(const track& t) {
    std::vector<note_event> events;
    long base = 0;
    for (int pi : t.song) {
        const pattern& p = t.patterns[pi];
        for (const auto& line : p.lines)
            for (int inst : line.instruments) expand_line(t, p, line, inst, base, events);
        base += p.length;
    }
    const double step = t.step_seconds();
    long frames = std::lround(t.seconds() * sample_rate);
    long total = frames + std::lround(tail_seconds * sample_rate);
    std::vector<float> mix(total * 2, 0.0f), send(total, 0.0f), voice;
    for (const auto& e : events) {
        const instrument& ins = t.instruments[e.instrument];
        // Swing delays the off-beat steps; arpeggio notes between steps keep time.
        bool off_beat = e.step == std::floor(e.step) && static_cast<long>(e.step) % 2 == 1;
        // Odd steps are counted from the song's start, so a pattern of odd length swaps which
        // steps swing in the next one. At 120 beats per minute and 4 steps per beat a step is
        // 0.125 s, so with swing 0.2 step 3 starts at 0.375 + 0.025 = 0.4 s.
        double at = e.step * step + (off_beat ? t.swing * step : 0.0);
        long offset = std::lround(at * sample_rate);
        std::vector<layer> parts;
        if (!ins.drum.empty()) {
            // A drum takes its sound from the built-in layers; of the instrument's own voice it
            // uses just volume and pan.
            parts = drum_layers(ins.drum);
            for (auto& l : parts) l.volume *= ins.voice.volume;
        } else {
            layer l = ins.voice;
            double hz = midi_to_hz(e.midi);
            // The frequencies in the instrument's voice serve only as a ratio. A voice written as
            // 440 sliding to 220 has ratio 0.5, so a note at 300 Hz slides to 150. Without a
            // frequency the pitch holds still.
            double slide = l.freq.from > 0 ? l.freq.to / l.freq.from : 1.0;
            l.freq = {hz, hz * slide};
            l.start = 0;
            // The release is added after the gated part, so the note starts to fade when its gate
            // closes. Two steps of 0.125 s at gate 0.9 give 0.225 s plus the release. The floor of
            // 0.01 s keeps very short notes from vanishing.
            l.length = std::max(0.01, e.steps * step * ins.gate) + l.release;
            if (ins.detune != 0) {
                layer up = l;
                // An octave is 1200 cents, and dividing by 2400 gives each voice half the detune:
                // 10 cents becomes 5 down and 5 up, so the pair stays centred on the note.
                transpose_layer(l, std::pow(2.0, -ins.detune / 2400.0));
                transpose_layer(up, std::pow(2.0, ins.detune / 2400.0));
                // Two voices at 0.7 have about the power of one at full volume. The changed seed
                // below keeps their noise from being identical.
                l.volume *= 0.7;
                up.volume *= 0.7;
                up.seed += 1;
                parts.push_back(up);
            }
            parts.push_back(l);
        }
        double longest = 0;
        for (const auto& l : parts) longest = std::max(longest, l.start + (l.repeat - 1) * l.every + l.length);
        // The buffer is reused, so it must be cleared for every event. Its size covers the last
        // repeat of the longest layer, with a sample to spare for rounding.
        voice.assign(std::lround(longest * sample_rate) + 1, 0.0f);
        for (const auto& l : parts) render_layer(l, voice);
        add_panned(mix, voice, offset, ins.voice.pan, e.velocity);
        // The echo send is mono and ignores the instrument's pan, since apply_echo sets the sides
        // itself.
        if (ins.echo > 0) add_mono(send, voice, offset, ins.echo * e.velocity);
    }
    // The echo has to be in the mix before the tail is folded, or repeats past the loop's end
    // would be missing from its start. Folding adds samples together and so changes the level,
    // which is why normalising waits until after it.
    apply_echo(t, send, mix);
    fold_tail(mix, 2, frames);
    normalise_loudness(mix, t.loudness_db, t.peak_db);
    return mix;
}

}  // namespace soundgen
