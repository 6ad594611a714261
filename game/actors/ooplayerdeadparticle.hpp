// A debris piece of a cut death: it falls until it sinks into solid ground
// and vanishes half a second after it appeared.
#pragma once

#include "engine/runtime/instance.hpp"

namespace game {

class ooplayerdeadparticle : public engine::Instance {
public:
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

}  // namespace game
