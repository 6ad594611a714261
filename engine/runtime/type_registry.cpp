/*
 * Stores types by number and answers which types count as which others. Adding a type only marks
 * the cached answers stale; the next is_a() or members_of() call rebuilds them in full, so a run
 * of registrations costs one rebuild. Lookups by name or number read the live tables and need no
 * rebuild.
 */
#include "engine/runtime/type_registry.hpp"

namespace engine {

void TypeRegistry::add(TypeDesc desc) {
    if (desc.number < 0) return;
    if (static_cast<std::size_t>(desc.number) >= types_.size()) types_.resize(desc.number + 1);
    // A replaced type gives up its old name first, so a rename leaves no entry under it.
    if (types_[desc.number].number != kNoType) by_name_.erase(types_[desc.number].name);
    by_name_[desc.name] = desc.number;
    types_[desc.number] = std::move(desc);
    dirty_ = true;
    ++changes_;
}

TypeId TypeRegistry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? kNoType : it->second;
}

const std::string& TypeRegistry::name_of(TypeId number) const {
    static const std::string unknown = "<unknown>";
    const TypeDesc* d = get(number);
    return d ? d->name : unknown;
}

void TypeRegistry::rebuild() const {
    std::size_t n = types_.size();
    is_a_.assign(n, std::vector<bool>(n, false));
    members_.assign(n, {});
    for (std::size_t t = 0; t < n; ++t) {
        if (types_[t].number == kNoType) continue;
        // Walk up the tree; each ancestor and each family met on the way
        // (and the families' own parents) counts.
        std::vector<TypeId> stack{static_cast<TypeId>(t)};
        while (!stack.empty()) {
            TypeId cur = stack.back();
            stack.pop_back();
            // The matrix row doubles as the visited set: a type reached by two routes is expanded
            // once, and a cycle of parents or families still ends.
            if (cur < 0 || static_cast<std::size_t>(cur) >= n || is_a_[t][cur]) continue;
            is_a_[t][cur] = true;
            const TypeDesc& d = types_[cur];
            if (d.parent != kNoType) stack.push_back(d.parent);
            for (TypeId f : d.families) stack.push_back(f);
        }
    }
    all_.clear();
    for (std::size_t t = 0; t < n; ++t) {
        if (types_[t].number != kNoType) all_.push_back(static_cast<TypeId>(t));
        // As t rises, each member list comes out in number order; a type 3 with parent 1 and
        // family 5 joins lists 1, 3 and 5.
        for (std::size_t target = 0; target < n; ++target)
            if (is_a_[t][target]) members_[target].push_back(static_cast<TypeId>(t));
    }
    dirty_ = false;
}

bool TypeRegistry::is_a(TypeId type, TypeId target) const {
    if (dirty_) rebuild();
    // kAnyType is negative and has no matrix row, so it is answered before the range check.
    if (target == kAnyType) return get(type) != nullptr;
    if (type < 0 || target < 0 || static_cast<std::size_t>(type) >= is_a_.size() ||
        static_cast<std::size_t>(target) >= is_a_.size())
        return false;
    return is_a_[type][target];
}

const std::vector<TypeId>& TypeRegistry::members_of(TypeId target) const {
    static const std::vector<TypeId> none;
    if (dirty_) rebuild();
    if (target == kAnyType) return all_;
    if (target < 0 || static_cast<std::size_t>(target) >= members_.size()) return none;
    return members_[target];
}

void TypeRegistry::for_each(const std::function<void(const TypeDesc&)>& fn) const {
    for (const auto& d : types_)
        if (d.number != kNoType) fn(d);
}

}  // namespace engine
