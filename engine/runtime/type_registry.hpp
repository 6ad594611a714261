// Object types: numbers, names, the type tree, families and factories.
//
// "Instance of T" means T itself, any descendant of T, or any member of the
// family T. Families are registered as types without a factory; a type lists
// the families it belongs to, and descendants inherit their parents'
// memberships. The answers are cached in a matrix after registration.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/runtime/types.hpp"

namespace engine {

class Instance;

struct TypeDesc {
    TypeId number = kNoType;
    std::string name;
    TypeId parent = kNoType;
    std::vector<TypeId> families;
    std::string sprite;          // default image name ("" for none)
    bool persistent = false;
    // Types whose overlap raises this type's collision event.
    std::vector<TypeId> collides_with;
    std::function<std::unique_ptr<Instance>()> factory;  // empty for families
};

class TypeRegistry {
public:
    // Adds or replaces a type. Numbers must be 0 or above.
    void add(TypeDesc desc);
    // Inline: every phase of a frame asks it for every instance.
    const TypeDesc* get(TypeId number) const {
        if (number < 0 || static_cast<std::size_t>(number) >= types_.size()) return nullptr;
        const TypeDesc& d = types_[number];
        return d.number == kNoType ? nullptr : &d;
    }
    TypeId find(const std::string& name) const;  // kNoType when absent
    const std::string& name_of(TypeId number) const;

    // True when instances of `type` count as instances of `target`.
    bool is_a(TypeId type, TypeId target) const;

    // Everything that counts as `target`, for iteration (every type for
    // kAnyType).
    const std::vector<TypeId>& members_of(TypeId target) const;

    // Calls fn for each registered type in number order.
    void for_each(const std::function<void(const TypeDesc&)>& fn) const;
    // Counts the types added or replaced.
    std::uint64_t changes() const { return changes_; }

private:
    void rebuild() const;

    std::vector<TypeDesc> types_;  // indexed by number; number kNoType marks a gap
    std::unordered_map<std::string, TypeId> by_name_;
    std::uint64_t changes_ = 0;
    mutable bool dirty_ = true;
    mutable std::vector<std::vector<bool>> is_a_;
    mutable std::vector<std::vector<TypeId>> members_;
    mutable std::vector<TypeId> all_;
};

}  // namespace engine
