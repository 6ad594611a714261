// A positional sound source owned by whoever created it. The handle is
// move-only; dropping it (destruction or reset) stops the sounds playing on
// it and frees it, so an emitter held as a member of a game instance goes
// away with that instance.
#pragma once

#include <memory>

namespace engine {

class Audio;

using EmitterId = int;
inline constexpr EmitterId kNoEmitter = -1;

class Emitter {
public:
    Emitter() = default;
    ~Emitter() { reset(); }
    Emitter(Emitter&& other) noexcept;
    Emitter& operator=(Emitter&& other) noexcept;
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // World pixels; the emitter sits in the plane z = 0.
    void set_position(double x, double y);
    void set_falloff(double reference, double maximum, double factor);
    EmitterId id() const { return id_; }
    bool valid() const { return id_ != kNoEmitter; }
    // Stops this emitter's sounds and frees it; the handle becomes empty.
    void reset();

private:
    friend class Audio;
    Emitter(std::weak_ptr<Audio*> audio, EmitterId id) : audio_(std::move(audio)), id_(id) {}
    // Weak, so a handle that outlives the audio service does nothing
    // instead of touching freed memory.
    std::weak_ptr<Audio*> audio_;
    EmitterId id_ = kNoEmitter;
};

}  // namespace engine
