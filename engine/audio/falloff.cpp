/*
 * Turns a distance into a gain from 0 to 1 using the formula the model selects.
 */
#include "engine/audio/falloff.hpp"

#include <algorithm>

namespace engine {

double linear_clamped_gain(double d, double ref, double max, double factor) {
    if (max <= ref) return 1.0;
    // std::clamp needs ref <= max, which the early return guarantees.
    d = std::clamp(d, ref, max);
    return std::clamp(1.0 - factor * (d - ref) / (max - ref), 0.0, 1.0);
}

double inverse_clamped_gain(double d, double ref, double max, double factor) {
    if (max < ref || ref <= 0) return 1.0;
    d = std::clamp(d, ref, max);
    // With ref 100, factor 1 and d 300 this is 300, so the gain is a third.
    const double denominator = ref + factor * (d - ref);
    return denominator > 0 ? std::clamp(ref / denominator, 0.0, 1.0) : 1.0;
}

double falloff_gain(FalloffModel model, double d, const Falloff& falloff) {
    return model == FalloffModel::linear_clamped
               ? linear_clamped_gain(d, falloff.reference, falloff.maximum, falloff.factor)
               : inverse_clamped_gain(d, falloff.reference, falloff.maximum, falloff.factor);
}

}  // namespace engine
