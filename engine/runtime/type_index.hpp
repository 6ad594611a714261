// Live instances by their exact type, in creation order, so that the
// world's queries of a type or a family (first, count, all) visit only the
// types that count as it and cost what they return, not the number of
// instances in the scene.
//
// An instance goes into its type's list when it is created. When it dies its
// entry stays until the next compact() (the world's end of frame), because
// queries running in the middle of a phase must not shift the lists under
// a caller; dead and frozen entries are skipped. Each type also keeps the
// number of its instances that are alive and active, which makes count() and
// the empty case of first() free.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/runtime/types.hpp"

namespace engine {

class Instance;

class TypeIndex {
public:
    // A new instance of `type`, alive and active. Instances must be added in
    // creation order.
    void add(Instance* inst, TypeId type);
    // Keeps the count of alive, active instances of `type` in step: +1 when
    // one becomes active (or is created), -1 when one freezes or dies.
    void count_change(TypeId type, int delta) {
        if (type >= 0 && static_cast<std::size_t>(type) < slots_.size()) slots_[type].active += delta;
    }
    // An instance of `type` died: its entry goes at the next compact().
    void died(TypeId type) {
        if (type >= 0 && static_cast<std::size_t>(type) < slots_.size()) slots_[type].dead = true;
    }
    // Drops the entries of dead instances.
    void compact();

    // Entries of one exact type in creation order (dead and frozen included).
    const std::vector<Instance*>& of(TypeId type) const;
    // Alive, active instances of exactly `type`.
    int active_count(TypeId type) const {
        return type >= 0 && static_cast<std::size_t>(type) < slots_.size() ? slots_[type].active : 0;
    }

private:
    struct Slot {
        std::vector<Instance*> list;
        int active = 0;
        bool dead = false;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
