// Finishing steps applied to rendered audio: making loops seamless, peak
// normalisation and a gentle limiter, so nothing reaches full scale.
#pragma once

#include <vector>

namespace soundgen {

double db_to_gain(double db);

// `samples` holds `frames` + `fade` frames of `channels` interleaved channels;
// the extra tail is crossfaded over the head and dropped, so playing the first
// `frames` frames in a loop runs on without a seam.
void crossfade_loop(std::vector<float>& samples, int channels, long frames, long fade);

// Adds everything past `frames` back onto the start (a looping song's echoes
// and releases ring on into its next repeat) and truncates to `frames`.
void fold_tail(std::vector<float>& samples, int channels, long frames);

// Short fade at the very end of a one-shot so it never stops on a step.
void fade_out_end(std::vector<float>& samples, int channels, long fade);

double peak_of(const std::vector<float>& samples);
double rms_of(const std::vector<float>& samples);

// Scales so the highest peak sits at `peak_db` dBFS.
void normalise_peak(std::vector<float>& samples, double peak_db);

// Scales to an average loudness of `rms_db` and rounds off the rare peaks
// with a soft knee so that none reaches `peak_db`.
void normalise_loudness(std::vector<float>& samples, double rms_db, double peak_db);

}  // namespace soundgen
