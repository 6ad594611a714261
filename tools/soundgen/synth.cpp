/*
 * Generates sound by adding layers into a shared mono buffer. Text fields fill a layer, which may
 * then be transposed or fitted to a loop period before it is rendered. Each repeat starts with
 * fresh oscillator, filter and noise state, makes a wave sample by sample, filters it, and scales
 * it by envelope, volume and tremolo. Noise comes from the layer's seed, so the same layer and
 * buffer size give the same samples.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace soundgen {
namespace {

constexpr double two_pi = 6.283185307179586;
constexpr int control_block = 16;  // samples between pitch/filter updates

// A xorshift generator. Its state must not be 0, because shifts and xors would keep it at 0 for
// good. The multiplication spreads neighbouring seeds far apart.
struct rng {
    uint32_t state;
    explicit rng(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) { if (!state) state = 1; }
    double next() {  // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Removes the step discontinuity of a naive square/saw (cheap band limiting).
double poly_blep(double t, double dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
    if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
    return 0.0;
}

// Zero-delay state-variable filter; one instance gives lowpass or highpass.
struct svf {
    double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;
    // Changes the coefficients and leaves the two state values alone, so the cutoff can sweep
    // during a sound without restarting the filter. The upper clamp keeps the tangent away from
    // its pole at half the sample rate.
    void set(double cutoff, double q) {
        cutoff = std::clamp(cutoff, 10.0, sample_rate * 0.45);
        double g = std::tan(3.141592653589793 * cutoff / sample_rate);
        k = 1.0 / std::max(q, 0.3);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void step(double v0, double& low, double& high) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        high = v0 - k * v1 - v2;
    }
};

// Moves by equal ratios, so 200 to 800 is at 400 halfway, which sounds like an even glide. A zero
// or negative end has no such ratio and gets a straight line.
double exp_sweep(const sweep& s, double u) {
    if (s.constant() || s.from <= 0 || s.to <= 0) return s.from + (s.to - s.from) * u;
    return s.from * std::pow(s.to / s.from, u);
}

// x to the layer's curve power; the common square is kept off std::pow,
// which would dominate the render time.
double shape(double x, double curve) { return curve == 2.0 ? x * x : std::pow(x, curve); }

// When the parts do not fit in the sound's life, the attack is served first, then the release, and
// the decay gets what remains. With life 0.3, attack 0.01, release 0.1 and decay 0.5, the decay
// shrinks to 0.19 and still reaches the sustain level as the release starts.
double envelope(const layer& l, double t, double life) {
    double a = std::min(l.attack, life);
    double r = std::min(l.release, std::max(0.0, life - a));
    double d = std::min(l.decay, std::max(0.0, life - a - r));
    if (t < 0 || t >= life) return 0.0;
    if (t < a) return t / a;
    t -= a;
    double level = l.sustain;
    if (t < d) level = l.sustain + (1.0 - l.sustain) * shape(1.0 - t / d, l.curve);
    double release_start = life - a - r;
    if (t >= release_start && r > 0) {
        double u = (t - release_start) / r;
        level *= shape(1.0 - u, l.curve);
    }
    return level;
}

const std::map<std::string, wave_kind>& wave_names() {
    static const std::map<std::string, wave_kind> names = {
        {"sine", wave_kind::sine},   {"square", wave_kind::square},     {"saw", wave_kind::saw},
        {"tri", wave_kind::triangle}, {"triangle", wave_kind::triangle}, {"noise", wave_kind::noise},
        {"pink", wave_kind::pink},   {"brown", wave_kind::brown},       {"crackle", wave_kind::crackle}};
    return names;
}

void render_once(const layer& l, double start, double volume, uint32_t seed, std::vector<float>& out) {
    long first = std::lround(start * sample_rate);
    if (first >= static_cast<long>(out.size())) return;
    // A negative length means until the end of the buffer. Longer sounds are cut there too, so
    // writes stay in range for a start of 0 or later.
    double life = l.length >= 0 ? l.length : static_cast<double>(out.size()) / sample_rate - start;
    long count = std::min<long>(std::lround(life * sample_rate), static_cast<long>(out.size()) - first);
    rng noise(seed);
    svf lp, hp;
    const bool use_lp = l.lowpass.from > 0, use_hp = l.highpass.from > 0;
    // Starting hold_phase at 1.0 makes held noise draw its first value on the first sample instead
    // of opening with silence.
    double phase = 0, mod_phase = 0, inc = 0, held = 0, hold_phase = 1.0;
    double pink[7] = {0, 0, 0, 0, 0, 0, 0}, brown = 0, pop = 0;
    // The envelope is worked out at the block edges and interpolated between
    // them; exact at the edges, and 16 samples is far below what an ear hears.
    double env = 0, env_step = 0;
    for (long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sample_rate;
        long idx = first + i;
        if (i % control_block == 0) {
            double u = life > 0 ? t / life : 0;
            // A slide curve of 1 is even; larger values move most of the pitch change to the
            // beginning.
            double slide_u = 1.0 - std::pow(1.0 - u, l.slide_curve);
            double f = exp_sweep(l.freq, slide_u);
            if (l.vib_depth > 0 && t > l.vib_delay) {
                // Vibrato fades in over 0.15 s after its delay, so the pitch does not jump. Its
                // depth is in semitones, hence the division by 12.
                double fade = std::min(1.0, (t - l.vib_delay) / 0.15);
                f *= std::pow(2.0, fade * l.vib_depth * std::sin(two_pi * l.vib_rate * t) / 12.0);
            }
            inc = f / sample_rate;
            env = envelope(l, t, life);
            env_step = (envelope(l, t + static_cast<double>(control_block) / sample_rate, life) - env) / control_block;
            if (use_lp) lp.set(exp_sweep(l.lowpass, u), l.resonance);
            if (use_hp) hp.set(exp_sweep(l.highpass, u), l.resonance);
        }
        double step = inc;
        if (l.fm_index > 0) {
            // The modulator runs at fm_ratio times the unmodulated pitch, so the ratio holds while
            // the carrier's own step swings.
            step *= 1.0 + l.fm_index * std::sin(two_pi * mod_phase);
            mod_phase += inc * l.fm_ratio;
            mod_phase -= std::floor(mod_phase);  // FM may step backwards
        }
        double v = 0;
        switch (l.wave) {
        case wave_kind::sine: v = std::sin(two_pi * phase); break;
        case wave_kind::triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
        case wave_kind::saw: v = 2.0 * phase - 1.0 - poly_blep(phase, std::abs(step)); break;
        case wave_kind::square: {
            double dt = std::abs(step);
            v = phase < l.duty ? 1.0 : -1.0;
            v += poly_blep(phase, dt);
            // The square's falling edge is at duty, and this shift moves it to phase 0, where
            // poly_blep expects a jump: with duty 0.25, phase 0.25 becomes 1.0 and wraps to 0.
            double shifted = phase + 1.0 - l.duty;
            v -= poly_blep(shifted >= 1.0 ? shifted - 1.0 : shifted, dt);
            break;
        }
        case wave_kind::noise:
            if (l.hold > 0) {
                // Here hold is a rate: 100 means about 100 new random values a second, each kept
                // until the next.
                hold_phase += l.hold / sample_rate;
                if (hold_phase >= 1.0) { hold_phase -= std::floor(hold_phase); held = noise.next(); }
                v = held;
            } else {
                v = noise.next();
            }
            break;
        case wave_kind::pink: {  // filtered white noise, about -3 dB per octave
            double w = noise.next();
            pink[0] = 0.99886 * pink[0] + w * 0.0555179;
            pink[1] = 0.99332 * pink[1] + w * 0.0750759;
            pink[2] = 0.96900 * pink[2] + w * 0.1538520;
            pink[3] = 0.86650 * pink[3] + w * 0.3104856;
            pink[4] = 0.55000 * pink[4] + w * 0.5329522;
            pink[5] = -0.7616 * pink[5] - w * 0.0168980;
            v = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) * 0.2;
            pink[6] = w * 0.115926;
            break;
        }
        case wave_kind::brown:
            // The factor just below 1 leaks the running sum back towards 0, so it cannot drift
            // without limit.
            brown = 0.995 * brown + 0.06 * noise.next();
            v = brown * 3.0;
            break;
        case wave_kind::crackle: {  // sparse pops of random size, each ringing ~1 ms
            double chance = (noise.next() + 1.0) * 0.5;
            // One draw per sample with chance density / sample_rate gives density pops a second on
            // average.
            if (chance < l.density / sample_rate) {
                double size = noise.next();
                // Squaring while keeping the sign makes small pops more common than large ones.
                pop += size * std::abs(size) * 4.0;
            }
            v = pop;
            pop *= 0.96;
            break;
        }
        }
        phase += step;
        if (phase >= 1.0 || phase < 0.0) phase -= std::floor(phase);
        if (use_lp) { double lo, hi; lp.step(v, lo, hi); v = lo; }
        if (use_hp) { double lo, hi; hp.step(v, lo, hi); v = hi; }
        double amp = env * volume;
        env += env_step;
        if (l.trem_depth > 0) amp *= 1.0 - l.trem_depth * (0.5 + 0.5 * std::sin(two_pi * l.trem_rate * t));
        out[idx] += static_cast<float>(v * amp);
    }
}

}  // namespace

// Sets one layer property from a word, for recipes and instruments alike. A word without a value
// is a wave name. Returns false with error set when the word is not understood.
bool apply_layer_field(layer& l, const std::string& word, std::string& error) {
    std::string key, value;
    split_field(word, key, value);
    if (value.empty()) {
        auto it = wave_names().find(key);
        if (it == wave_names().end()) { error = "unknown wave '" + key + "'"; return false; }
        l.wave = it->second;
        return true;
    }
    auto bad = [&] { error = "bad value in '" + word + "'"; return false; };
    if (key == "f" || key == "lp" || key == "hp") {
        auto s = parse_sweep(value, key == "f");
        if (!s) return bad();
        (key == "f" ? l.freq : key == "lp" ? l.lowpass : l.highpass) = *s;
        return true;
    }
    if (key == "vib" || key == "trem" || key == "fm" || key == "rep") {
        auto list = parse_list(value);
        if (!list || list->size() < 2) return bad();
        const auto& v = *list;
        if (key == "vib") { l.vib_rate = v[0]; l.vib_depth = v[1]; l.vib_delay = v.size() > 2 ? v[2] : 0; }
        if (key == "trem") { l.trem_rate = v[0]; l.trem_depth = v[1]; }
        if (key == "fm") { l.fm_ratio = v[0]; l.fm_index = v[1]; }
        if (key == "rep") {
            // At least one repeat is kept, since render_layer would play nothing for 0.
            l.repeat = std::max(1, static_cast<int>(v[0]));
            l.every = v[1];
            if (v.size() > 2) l.repeat_decay = v[2];
        }
        return true;
    }
    auto n = parse_number(value);
    if (!n) return bad();
    static const std::map<std::string, double layer::*> numbers = {
        {"at", &layer::start},     {"len", &layer::length},    {"duty", &layer::duty},
        {"a", &layer::attack},     {"d", &layer::decay},       {"s", &layer::sustain},
        {"r", &layer::release},    {"curve", &layer::curve},   {"vol", &layer::volume},
        {"pan", &layer::pan},      {"q", &layer::resonance},   {"hold", &layer::hold},
        {"density", &layer::density}, {"slide", &layer::slide_curve}};
    if (auto it = numbers.find(key); it != numbers.end()) { l.*(it->second) = *n; return true; }
    if (key == "seed") { l.seed = static_cast<uint32_t>(*n); return true; }
    error = "unknown key '" + key + "'";
    return false;
}

// The factor is a frequency ratio, so 2 is an octave up. Filters and held noise move with the
// pitch to keep the tone colour, and a filter at 0 stays off. The FM ratio is relative to the
// pitch and needs no change.
void transpose_layer(layer& l, double factor) {
    for (sweep* s : {&l.freq, &l.lowpass, &l.highpass}) { s->from *= factor; s->to *= factor; }
    l.hold *= factor;
}

void snap_layer_to_period(layer& l, double period) {
    // Rounds a rate to whole cycles per period, and at least one, so the wave is at the same point
    // when the loop restarts: 3.3 Hz over 2 s is 6.6 cycles, which becomes 7, or 3.5 Hz. Zero
    // means off and is kept.
    auto snap = [period](double hz) { return hz > 0 ? std::max(1.0, std::round(hz * period)) / period : hz; };
    // A sliding pitch is left alone, and the loop's crossfade has to cover its seam.
    if (l.freq.constant()) {
        double f = snap(l.freq.from);
        if (l.fm_ratio > 0) l.fm_ratio = snap(f * l.fm_ratio) / f;
        l.freq = {f, f};
    }
    l.vib_rate = snap(l.vib_rate);
    l.trem_rate = snap(l.trem_rate);
}

void render_layer(const layer& l, std::vector<float>& out) {
    double volume = l.volume;
    for (int r = 0; r < l.repeat; ++r) {
        // Each repeat gets another seed so that its noise differs, and its volume is the one
        // before times repeat_decay.
        render_once(l, l.start + r * l.every, volume, l.seed + 977u * r, out);
        volume *= l.repeat_decay;
    }
}

}  // namespace soundgen
