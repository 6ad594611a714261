// Where built frame geometry goes: the SDL sink draws it, the counting sink
// only records what would have been drawn, so tests can hold the frame to
// its draw-call budget without a GPU.
#pragma once

#include <vector>

#include "engine/backends/sdl2/batch_builder.hpp"

namespace engine {

class DrawSink {
public:
    virtual ~DrawSink() = default;
    // Clears the output (black letterbox bars) and clips to the viewport.
    virtual void begin(const FrameGeometry& frame) = 0;
    // One draw call.
    virtual void draw(const FrameGeometry& frame, const Batch& batch) = 0;
};

// Every batch is one draw call, in order.
inline void submit(const FrameGeometry& frame, DrawSink& sink) {
    sink.begin(frame);
    for (const Batch& b : frame.batches) sink.draw(frame, b);
}

// Counts clears and draw calls and keeps the batches it was given.
class CountingSink final : public DrawSink {
public:
    void begin(const FrameGeometry&) override { ++clears; }
    void draw(const FrameGeometry&, const Batch& batch) override { batches.push_back(batch); }
    // The clear counts as a call too: it is work the GPU does every frame.
    int draw_calls() const { return clears + static_cast<int>(batches.size()); }

    int clears = 0;
    std::vector<Batch> batches;
};

}  // namespace engine
