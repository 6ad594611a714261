/*
 * Passes position, falloff and release calls from a handle to the audio object while that object
 * still exists, and empties the source handle on a move so one id is released once.
 */
#include "engine/audio/emitter.hpp"

#include "engine/audio/audio.hpp"

namespace engine {

Emitter::Emitter(Emitter&& other) noexcept : audio_(std::move(other.audio_)), id_(other.id_) {
    other.id_ = kNoEmitter;
}

Emitter& Emitter::operator=(Emitter&& other) noexcept {
    if (this != &other) {
        // Release the emitter held so far first, because overwriting its id would leave nothing to
        // free it by.
        reset();
        audio_ = std::move(other.audio_);
        id_ = other.id_;
        other.id_ = kNoEmitter;
    }
    return *this;
}

void Emitter::set_position(double x, double y) {
    if (const auto audio = audio_.lock()) (*audio)->set_emitter_position(id_, x, y);
}

void Emitter::set_falloff(double reference, double maximum, double factor) {
    if (const auto audio = audio_.lock()) (*audio)->set_emitter_falloff(id_, {reference, maximum, factor});
}

void Emitter::reset() {
    if (id_ == kNoEmitter) return;
    if (const auto audio = audio_.lock()) (*audio)->release_emitter(id_);
    audio_.reset();
    id_ = kNoEmitter;
}

}  // namespace engine
