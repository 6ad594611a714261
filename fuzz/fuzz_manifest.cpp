// The asset manifest reader: any bytes load or are refused with a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/graphics/sprites.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SpriteCatalogue catalogue;
    std::string error;
    if (!catalogue.parse_manifest(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error) &&
        error.empty())
        std::abort();
    // Every mask that was read answers point tests inside its sprite.
    for (int id = 0; id < catalogue.count(); ++id) {
        const engine::Sprite* s = catalogue.get(id);
        for (int f = 0; f < s->frame_count(); ++f) s->solid(f, s->width - 1, s->height - 1);
    }
    return 0;
}
