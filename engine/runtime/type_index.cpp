/*
 * Keeps one instance list per type number, growing the table on demand and dropping dead entries
 * in batches.
 */
#include "engine/runtime/type_index.hpp"

#include <algorithm>

#include "engine/runtime/instance.hpp"

namespace engine {

void TypeIndex::add(Instance* inst, TypeId type) {
    if (type < 0) return;
    if (static_cast<std::size_t>(type) >= slots_.size()) slots_.resize(type + 1);
    slots_[type].list.push_back(inst);
    ++slots_[type].active;
}

void TypeIndex::compact() {
    for (Slot& s : slots_) {
        if (!s.dead) continue;
        // The test reads each instance, so compact() must run before the dead ones are freed.
        std::erase_if(s.list, [](const Instance* i) { return !i->alive(); });
        s.dead = false;
    }
}

const std::vector<Instance*>& TypeIndex::of(TypeId type) const {
    static const std::vector<Instance*> none;
    return type >= 0 && static_cast<std::size_t>(type) < slots_.size() ? slots_[type].list : none;
}

}  // namespace engine
