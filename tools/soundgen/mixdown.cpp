#include "mixdown.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

void crossfade_loop(std::vector<float>& samples, int channels, long frames, long fade) {
    fade = std::min(fade, frames);
    for (long i = 0; i < fade; ++i) {
        // Equal-power weights keep the loudness of uncorrelated noise steady
        // through the fade; periodic parts are snapped to the loop length and
        // agree anyway, so a small bump there is inaudible.
        double u = (i + 0.5) / fade;
        double w_in = std::sin(u * 1.5707963267948966), w_out = std::cos(u * 1.5707963267948966);
        for (int c = 0; c < channels; ++c) {
            float& head = samples[i * channels + c];
            float tail = samples[(frames + i) * channels + c];
            head = static_cast<float>(head * w_in + tail * w_out);
        }
    }
    samples.resize(frames * channels);
}

void fold_tail(std::vector<float>& samples, int channels, long frames) {
    long total = static_cast<long>(samples.size()) / channels;
    for (long i = frames; i < total; ++i)
        for (int c = 0; c < channels; ++c) samples[((i - frames) % frames) * channels + c] += samples[i * channels + c];
    samples.resize(frames * channels);
}

void fade_out_end(std::vector<float>& samples, int channels, long fade) {
    long frames = static_cast<long>(samples.size()) / channels;
    fade = std::min(fade, frames);
    for (long i = 0; i < fade; ++i) {
        double g = static_cast<double>(i) / fade;  // 0 on the very last frame
        for (int c = 0; c < channels; ++c) samples[(frames - 1 - i) * channels + c] *= static_cast<float>(g);
    }
}

double peak_of(const std::vector<float>& samples) {
    double p = 0;
    for (float s : samples) p = std::max(p, static_cast<double>(std::abs(s)));
    return p;
}

double rms_of(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / samples.size());
}

void normalise_peak(std::vector<float>& samples, double peak_db) {
    double p = peak_of(samples);
    if (p <= 0) return;
    float g = static_cast<float>(db_to_gain(peak_db) / p);
    for (float& s : samples) s *= g;
}

void normalise_loudness(std::vector<float>& samples, double rms_db, double peak_db) {
    double r = rms_of(samples);
    if (r <= 0) return;
    double g = db_to_gain(rms_db) / r;
    // Below the knee the signal passes untouched; above it, it bends smoothly
    // towards the ceiling and never crosses it.
    const double ceiling = db_to_gain(peak_db), knee = 0.7 * ceiling, room = ceiling - knee;
    for (float& s : samples) {
        double x = s * g, a = std::abs(x);
        if (a > knee) a = knee + room * std::tanh((a - knee) / room);
        s = static_cast<float>(std::copysign(a, x));
    }
}

}  // namespace soundgen
