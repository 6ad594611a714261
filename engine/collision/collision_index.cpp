// The grid behind CollisionIndex, and the queries over it.
//
// Grid. The scene is cut into 16-pixel cells; every instance with a
// non-empty bounding box is listed in each cell its box touches. Boxes that
// reach outside the scene are clamped into the edge cells, and every query
// clamps its own cells the same way, so instances anywhere (darts parked at
// (-100, -100), bounds far outside the level) are still found, and only
// queries near that edge pay for them. A query marks each entry it meets
// with the query's stamp, so an instance listed in several cells is looked
// at once, without any allocation per query.
//
// Answers. Among all matches the earliest created (lowest id) wins, so no
// answer depends on the order of the grid's lists.
//
// Choices made here:
// - Point tests use the point itself: (x, y) is covered when it falls on a
//   solid pixel of the frame (see mask_shape.hpp). Covered points may lie up
//   to a pixel outside the cell box, so each entry also keeps the real area
//   its mask's box spans in the world (slightly grown against rounding);
//   point and precise line candidates are taken from that area, and grid
//   cells from the cell box grown by one pixel.
// - Line tests. By bounding box: the segment meets the box taken as the
//   closed real rectangle [left, right + 1] x [top, bottom + 1], the pixels'
//   area with its edges. Precise: some point of the segment lies on a solid
//   pixel; the segment is carried into the mask's pixel space (the transform
//   is affine) and the pixels it crosses are walked exactly, edges counting
//   as touching. Both include the endpoints; a zero-length segment is a
//   point test. Precise candidates are tested in creation order, stopping at
//   the first hit, so a beam across a crowded grid costs one mask walk.
// - nearest() looks at the instances of the target's types only (the index
//   keeps a list per type), instances without a mask included.
// - An instance whose current frame has no solid pixel (the empty mask)
//   collides with nothing: no query finds it, not even by bounding box,
//   although Instance::bbox() still reports its sprite's box.
// - overlaps() and in_rect() append to `out` in creation order.
// - bbox_gap() takes an instance without a mask as the point at its
//   position.
#include "engine/collision/collision_index.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/collision/shape_tests.hpp"
#include "engine/graphics/sprites.hpp"
#include "engine/runtime/bits.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/type_registry.hpp"

namespace engine {

namespace {

constexpr int kCell = 16;
constexpr int kMaxCells = 4096;  // per axis; larger scenes share edge cells

int cell_of(int pixel) { return pixel >= 0 ? pixel / kCell : -((-pixel + kCell - 1) / kCell); }
int cell_of_real(double v) { return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9) / kCell)); }

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The float next to f towards +infinity (dir 1) or -infinity (dir -1): what
// std::nextafter answers for a non-NaN f, without the library call that every
// placement made four times (a level load places 2,500 blocks).
float float_step(float f, int dir) {
    if (f == 0) return dir > 0 ? std::numeric_limits<float>::denorm_min() : -std::numeric_limits<float>::denorm_min();
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    // Away from zero is one up in the bits, towards zero one down.
    if ((f > 0) == (dir > 0)) ++b;
    else --b;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

}  // namespace

struct CollisionIndex::Impl {
    struct Entry {
        Instance* inst = nullptr;  // null for a free slot
        InstanceId id = kNoInstance;
        TypeId type = kNoType;
        int i0 = 0, j0 = 0, i1 = -1, j1 = -1;  // cell box in world pixels
        // Every covered point lies in here (rounded outwards to float, which
        // keeps an entry within one cache line).
        float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        std::uint32_t stamp = 0;
        std::uint32_t type_pos = 0;  // place in by_type[type]
    };
    // Grid cells an entry is listed in (c1 < c0: none); kept apart from the
    // entries because only moves need them.
    struct Listing {
        int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
    };

    Impl(const SpriteCatalogue& s, const TypeRegistry& t) : sprites(s), types(t) {}

    const SpriteCatalogue& sprites;
    const TypeRegistry& types;
    std::vector<Entry> entries;
    std::vector<Listing> listed;  // by slot, like entries
    std::vector<std::uint32_t> free_slots;
    int cols = 1, rows = 1;
    std::vector<std::vector<std::uint32_t>> cells = std::vector<std::vector<std::uint32_t>>(1);
    std::vector<std::vector<std::uint32_t>> by_type;
    std::uint32_t stamp = 0;
    MaskBits bits;
    std::vector<std::pair<InstanceId, std::uint32_t>> candidates;  // reused by line tests

    int col(int c) const { return std::clamp(c, 0, cols - 1); }
    int row(int r) const { return std::clamp(r, 0, rows - 1); }

    std::uint32_t next_stamp() {
        if (++stamp == 0) {
            for (Entry& e : entries) e.stamp = 0;
            stamp = 1;
        }
        return stamp;
    }

    Shape shape(const Instance& inst, double x, double y) { return resolve_shape(bits, sprites, inst, x, y); }

    // An entry's instance where it stands. Its placement is kept with the
    // inputs it came from and worked out again only when one of them (the
    // mask, position, scale, angle or the sprites themselves) differs: a
    // beam homing in on a wall asks for the same blocks many times a frame.
    struct Placed {
        Placement p;
        int sprite = -1;
        std::uint64_t version = 0;
        std::array<std::uint64_t, 5> key{};  // x, y, xscale, yscale, angle, bit for bit
        bool valid = false;
    };
    std::vector<Placed> placed;  // by slot, like entries
    // By slot too: where the instance last asked from when not from where
    // it stands (a block looking for the player one pixel above itself
    // asks from the same place every frame).
    std::vector<Placed> asked;

    const Placement& placement(Placed& c, const Instance& inst, double x, double y) {
        const std::array<std::uint64_t, 5> key{bits_of(x), bits_of(y), bits_of(inst.image_xscale()),
                                               bits_of(inst.image_yscale()), bits_of(inst.image_angle())};
        if (!c.valid || c.sprite != inst.collision_sprite() || c.version != sprites.version() || c.key != key) {
            c.p = place_instance(sprites, inst, x, y);
            c.sprite = inst.collision_sprite();
            c.version = sprites.version();
            c.key = key;
            c.valid = true;
        }
        return c.p;
    }

    Shape entry_shape(const Entry& e) {
        const Instance& inst = *e.inst;
        return resolve_shape(bits, inst, placement(placed[static_cast<std::size_t>(&e - entries.data())], inst,
                                                   inst.x(), inst.y()));
    }

    // The cache for the instance put at (x, y), or null when it is not indexed.
    Placed* cache_for(const Instance& inst, double x, double y) {
        const std::uint32_t slot = inst.index_slot_ - 1;
        if (inst.index_slot_ == 0 || slot >= entries.size() || entries[slot].inst != &inst) return nullptr;
        return x == inst.x() && y == inst.y() ? &placed[slot] : &asked[slot];
    }

    // The instance's shape put at (x, y), by the caches when it is indexed.
    Shape query_shape(const Instance& inst, double x, double y) {
        Placed* c = cache_for(inst, x, y);
        return c ? resolve_shape(bits, inst, placement(*c, inst, x, y)) : shape(inst, x, y);
    }

    // The current frame has solid pixels (a box mask always has).
    bool has_mask(const Entry& e) { return !entry_shape(e).empty(); }

    bool eligible(const Entry& e, TypeId target) const {
        return e.inst && e.inst->alive() && e.inst->active() && types.is_a(e.type, target);
    }

    void link(std::uint32_t slot) {
        const Listing& e = listed[slot];
        for (int r = e.r0; r <= e.r1; ++r)
            for (int c = e.c0; c <= e.c1; ++c) cells[static_cast<std::size_t>(r) * cols + c].push_back(slot);
    }

    void unlink(std::uint32_t slot) {
        Listing& e = listed[slot];
        for (int r = e.r0; r <= e.r1; ++r) {
            for (int c = e.c0; c <= e.c1; ++c) {
                auto& list = cells[static_cast<std::size_t>(r) * cols + c];
                auto it = std::find(list.begin(), list.end(), slot);
                if (it != list.end()) {
                    *it = list.back();
                    list.pop_back();
                }
            }
        }
        e = Listing{};
    }

    // The world-space bounding rectangle of the placement's local box
    // [bl, br + 1] x [bt, bb + 1], grown by a small margin so that it holds
    // every point the exact local-space tests accept despite rounding. It
    // only pre-filters: the exact test still decides.
    static void world_area(const Placement& p, float& fx0, float& fy0, float& fx1, float& fy1) {
        const float inf = std::numeric_limits<float>::infinity();
        fx0 = fy0 = inf, fx1 = fy1 = -inf;
        if (p.empty()) return;
        auto down = [&](double v) {
            float f = static_cast<float>(v);
            return f > v ? float_step(f, -1) : f;
        };
        auto up = [&](double v) {
            float f = static_cast<float>(v);
            return f < v ? float_step(f, 1) : f;
        };
        double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
        double reach = std::abs(p.x) + std::abs(p.y);
        for (double u : {double(p.bl), p.br + 1.0}) {
            for (double v : {double(p.bt), p.bb + 1.0}) {
                double X = (u - p.ox) / p.inv_xs, Y = (v - p.oy) / p.inv_ys;
                double wx = p.x + p.cos_a * X + p.sin_a * Y, wy = p.y - p.sin_a * X + p.cos_a * Y;
                x0 = std::min(x0, wx), x1 = std::max(x1, wx);
                y0 = std::min(y0, wy), y1 = std::max(y1, wy);
                reach = std::max(reach, std::abs(X) + std::abs(Y) + std::abs(p.x) + std::abs(p.y));
            }
        }
        double margin = 1.0 / 64 + reach * 1e-9;
        fx0 = down(x0 - margin), fy0 = down(y0 - margin), fx1 = up(x1 + margin), fy1 = up(y1 + margin);
    }

    // Recomputes the entry's box and moves it between cells when needed.
    void place(std::uint32_t slot) {
        Entry& e = entries[slot];
        const Placement& p = placement(placed[slot], *e.inst, e.inst->x(), e.inst->y());
        e.i0 = p.i0, e.j0 = p.j0, e.i1 = p.i1, e.j1 = p.j1;
        world_area(p, e.x0, e.y0, e.x1, e.y1);
        int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
        if (!p.empty()) {
            c0 = col(cell_of(p.i0)), c1 = col(cell_of(p.i1));
            r0 = row(cell_of(p.j0)), r1 = row(cell_of(p.j1));
        } else {
            e.i1 = e.i0 - 1;
        }
        const Listing& l = listed[slot];
        if (c0 == l.c0 && c1 == l.c1 && r0 == l.r0 && r1 == l.r1) return;
        unlink(slot);
        listed[slot] = Listing{c0, r0, c1, r1};
        link(slot);
    }

    // Calls fn(entry) once per eligible entry listed in the grid cells
    // c0..c1 x r0..r1 (already clamped), using the current stamp. Entries
    // for which skip(entry) holds are passed over before the (dearer)
    // eligibility test; skip looks at the entry alone.
    template <class Skip, class Fn>
    void visit_cells(int c0, int r0, int c1, int r1, TypeId target, Skip&& skip, Fn&& fn) {
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                for (std::uint32_t slot : cells[static_cast<std::size_t>(r) * cols + c]) {
                    Entry& e = entries[slot];
                    if (e.stamp == stamp) continue;
                    e.stamp = stamp;
                    if (!skip(e) && eligible(e, target)) fn(e);
                }
            }
        }
    }

    // Same, for the cells touching the pixel box i0..i1 x j0..j1.
    template <class Skip, class Fn>
    void visit_box(int i0, int j0, int i1, int j1, TypeId target, Skip&& skip, Fn&& fn) {
        next_stamp();
        visit_cells(col(cell_of(i0)), row(cell_of(j0)), col(cell_of(i1)), row(cell_of(j1)), target, skip, fn);
    }

    // Same, for the cells within a pixel of the segment. Band by band across
    // the segment's narrower extent (rows for a flat segment, columns for a
    // steep one), the part of the segment inside the band, grown by a pixel,
    // gives the run of cells along the band. Edge bands reach out to
    // infinity, as their clamped contents do.
    template <class Skip, class Fn>
    void visit_segment(double x1, double y1, double x2, double y2, TypeId target, Skip&& skip, Fn&& fn,
                       double grow = 1) {
        next_stamp();
        bool by_rows = std::abs(y2 - y1) <= std::abs(x2 - x1);
        // Work in (a, b) = (along the band, across the bands).
        double a1 = by_rows ? x1 : y1, b1 = by_rows ? y1 : x1;
        double a2 = by_rows ? x2 : y2, b2 = by_rows ? y2 : x2;
        int bands = by_rows ? rows : cols, cells_along = by_rows ? cols : rows;
        auto clamp_band = [](int v, int n) { return std::clamp(v, 0, n - 1); };
        const double inf = std::numeric_limits<double>::infinity();
        double da = a2 - a1, db = b2 - b1, slope = db != 0 ? da / db : 0;
        int first = clamp_band(cell_of_real(std::min(b1, b2) - grow), bands);
        int last = clamp_band(cell_of_real(std::max(b1, b2) + grow), bands);
        for (int band = first; band <= last; ++band) {
            double lo = band == 0 ? -inf : band * kCell - grow;
            double hi = band == bands - 1 ? inf : (band + 1) * kCell + grow;
            double aa = std::min(a1, a2), ab = std::max(a1, a2);
            if (db != 0) {
                // The segment's ends clipped to the band, in a.
                double bl = std::max(lo, std::min(b1, b2)), bh = std::min(hi, std::max(b1, b2));
                if (bl > bh) continue;
                double pa = a1 + (bl - b1) * slope, pb = a1 + (bh - b1) * slope;
                aa = std::min(pa, pb), ab = std::max(pa, pb);
            }
            int c0 = clamp_band(cell_of_real(aa - grow), cells_along);
            int c1 = clamp_band(cell_of_real(ab + grow), cells_along);
            if (by_rows) visit_cells(c0, band, c1, band, target, skip, fn);
            else visit_cells(band, c0, band, c1, target, skip, fn);
        }
    }

    Instance* point_query(double x, double y, TypeId target, const Instance* exclude) {
        if (!finite(x, y)) return nullptr;
        int px = static_cast<int>(std::floor(std::clamp(x, -1e9, 1e9)));
        int py = static_cast<int>(std::floor(std::clamp(y, -1e9, 1e9)));
        Instance* best = nullptr;
        InstanceId best_id = kNoInstance;
        visit_box(
            px - 1, py - 1, px + 1, py + 1, target,
            [&](const Entry& e) {
                return e.inst == exclude || (best && e.id >= best_id) || x < e.x0 || x > e.x1 || y < e.y0 ||
                       y > e.y1;
            },
            [&](Entry& e) {
                if (!entry_shape(e).covers_point(x, y)) return;
                best = e.inst;
                best_id = e.id;
            });
        return best;
    }

    // Calls hit(entry) for each eligible entry whose shape meets self's put
    // at (x, y); skip(entry) lets the caller pass over entries that can no
    // longer change its answer before any shape is resolved.
    template <class Skip, class Hit>
    void each_overlap(const Instance& self, double x, double y, TypeId target, Skip&& skip, Hit&& hit) {
        if (!finite(x, y)) return;
        Shape s = query_shape(self, x, y);
        if (s.empty()) return;
        visit_box(
            s.p.i0, s.p.j0, s.p.i1, s.p.j1, target,
            [&](const Entry& e) {
                return e.inst == &self || e.i1 < s.p.i0 || e.i0 > s.p.i1 || e.j1 < s.p.j0 || e.j0 > s.p.j1 ||
                       skip(e);
            },
            [&](Entry& e) {
                if (shapes_meet(s, entry_shape(e))) hit(e);
            });
    }
};

CollisionIndex::CollisionIndex(const SpriteCatalogue& sprites, const TypeRegistry& types)
    : impl_(std::make_unique<Impl>(sprites, types)) {}

CollisionIndex::~CollisionIndex() = default;

void CollisionIndex::reset(double scene_width, double scene_height) {
    Impl& m = *impl_;
    auto count = [](double extent) {
        if (!(extent > 0)) return 1;
        return static_cast<int>(std::clamp(std::ceil(extent / kCell), 1.0, double(kMaxCells)));
    };
    m.cols = count(scene_width);
    m.rows = count(scene_height);
    // The cell lists keep their room from one scene to the next (a level's
    // scene is opened again and again at the same size): only the first
    // load into a grid of new cells pays for growing them.
    const std::size_t cells = static_cast<std::size_t>(m.cols) * m.rows;
    if (m.cells.size() == cells) {
        for (auto& list : m.cells) list.clear();
    } else {
        m.cells.assign(cells, {});
    }
    m.entries.clear();
    m.listed.clear();
    m.placed.clear();
    m.asked.clear();
    m.free_slots.clear();
    m.by_type.clear();
    m.stamp = 0;
}

// The instance's slot here, or false when it is not in this index.
bool CollisionIndex::slot_of(const Instance& inst, std::uint32_t& slot) const {
    if (inst.index_slot_ == 0) return false;
    slot = inst.index_slot_ - 1;
    return slot < impl_->entries.size() && impl_->entries[slot].inst == &inst;
}

void CollisionIndex::insert(Instance& inst) {
    Impl& m = *impl_;
    std::uint32_t known = 0;
    if (slot_of(inst, known)) {
        update(inst);
        return;
    }
    std::uint32_t slot;
    if (!m.free_slots.empty()) {
        slot = m.free_slots.back();
        m.free_slots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m.entries.size());
        m.entries.emplace_back();
        m.listed.emplace_back();
        m.placed.emplace_back();
        m.asked.emplace_back();
    }
    inst.index_slot_ = slot + 1;
    m.placed[slot].valid = m.asked[slot].valid = false;
    Impl::Entry& e = m.entries[slot];
    e = Impl::Entry{};
    e.inst = &inst;
    e.id = inst.id();
    e.type = inst.type();
    if (e.type >= 0) {
        if (static_cast<std::size_t>(e.type) >= m.by_type.size()) m.by_type.resize(e.type + 1);
        e.type_pos = static_cast<std::uint32_t>(m.by_type[e.type].size());
        m.by_type[e.type].push_back(slot);
    }
    m.place(slot);
}

void CollisionIndex::remove(Instance& inst) {
    Impl& m = *impl_;
    std::uint32_t slot = 0;
    if (!slot_of(inst, slot)) return;
    inst.index_slot_ = 0;
    m.unlink(slot);
    Impl::Entry& e = m.entries[slot];
    if (e.type >= 0) {
        auto& list = m.by_type[e.type];
        std::uint32_t moved = list.back();
        list[e.type_pos] = moved;
        m.entries[moved].type_pos = e.type_pos;
        list.pop_back();
    }
    e = Impl::Entry{};
    m.free_slots.push_back(slot);
}

void CollisionIndex::update(Instance& inst) {
    Impl& m = *impl_;
    std::uint32_t slot = 0;
    if (!slot_of(inst, slot)) {
        if (inst.alive()) insert(inst);
        return;
    }
    m.place(slot);
}

Instance* CollisionIndex::overlap(const Instance& self, double x, double y, TypeId target) const {
    Instance* best = nullptr;
    InstanceId best_id = kNoInstance;
    impl_->each_overlap(
        self, x, y, target, [&](const Impl::Entry& e) { return best && e.id >= best_id; },
        [&](const Impl::Entry& e) {
            best = e.inst;
            best_id = e.id;
        });
    return best;
}

void CollisionIndex::overlaps(const Instance& self, double x, double y, TypeId target,
                              std::vector<Instance*>& out) const {
    std::size_t from = out.size();
    impl_->each_overlap(
        self, x, y, target, [](const Impl::Entry&) { return false; },
        [&](const Impl::Entry& e) { out.push_back(e.inst); });
    std::sort(out.begin() + from, out.end(), [](Instance* a, Instance* b) { return a->id() < b->id(); });
}

Instance* CollisionIndex::at_point(double x, double y, TypeId target) const {
    return impl_->point_query(x, y, target, nullptr);
}

Instance* CollisionIndex::on_line(double x1, double y1, double x2, double y2, TypeId target, bool precise,
                                  const Instance* exclude) const {
    Impl& m = *impl_;
    if (!finite(x1, y1) || !finite(x2, y2)) return nullptr;
    if (x1 == x2 && y1 == y2) return m.point_query(x1, y1, target, exclude);
    if (!precise) {
        Instance* best = nullptr;
        InstanceId best_id = kNoInstance;
        m.visit_segment(
            x1, y1, x2, y2, target,
            [&](const Impl::Entry& e) { return e.inst == exclude || (best && e.id >= best_id); },
            [&](Impl::Entry& e) {
                if (!segment_meets_box(x1, y1, x2, y2, e.i0, e.j0, e.i1 + 1.0, e.j1 + 1.0) || !m.has_mask(e))
                    return;
                best = e.inst;
                best_id = e.id;
            });
        return best;
    }
    // Gather what the segment may touch, then walk masks in creation order:
    // the first mask hit is the answer. Usually the earliest candidate hits
    // (a crowded row of blocks), so pick the earliest a few times before
    // sorting the rest.
    auto& cand = m.candidates;
    cand.clear();
    m.visit_segment(
        x1, y1, x2, y2, target,
        [&](const Impl::Entry& e) {
            return e.inst == exclude || !segment_meets_box(x1, y1, x2, y2, e.x0, e.y0, e.x1, e.y1);
        },
        [&](Impl::Entry& e) { cand.emplace_back(e.id, static_cast<std::uint32_t>(&e - m.entries.data())); });
    auto hits = [&](std::uint32_t slot) { return shape_meets_segment(m.entry_shape(m.entries[slot]), x1, y1, x2, y2); };
    constexpr int kPicks = 4;
    std::size_t done = 0;
    for (; done < cand.size() && done < kPicks; ++done) {
        std::iter_swap(cand.begin() + done, std::min_element(cand.begin() + done, cand.end()));
        if (hits(cand[done].second)) return m.entries[cand[done].second].inst;
    }
    std::sort(cand.begin() + done, cand.end());
    for (; done < cand.size(); ++done)
        if (hits(cand[done].second)) return m.entries[cand[done].second].inst;
    return nullptr;
}

// The probe gathers its segment a stretch at a time, from the start, as
// tests need it: a beam stopped by a block near the turret never looks at
// the rest. A stretch is gathered with two pixels to spare (on_line looks
// one pixel round its own segment), and a test's end must lie within half a
// pixel of the segment: then every box a test's segment can meet is among
// those gathered once the stretches reach a pixel past the test's end.
// Each test runs the same box and mask tests on_line runs, so the answers
// are the same; a box none of whose points lies nearer the start (along the
// segment) than the test's end is passed over.
namespace {
constexpr double kProbeGather = 2, kProbeSlack = 0.5, kProbeStretch = 64;
}  // namespace

Rect CollisionIndex::bbox_at(const Instance& inst, double x, double y) const {
    Impl& m = *impl_;
    Impl::Placed* c = m.cache_for(inst, x, y);
    return c ? m.placement(*c, inst, x, y).rect() : place_instance(m.sprites, inst, x, y).rect();
}

CollisionIndex::LineProbe CollisionIndex::line_probe(double x1, double y1, double x2, double y2, TypeId target,
                                                     const Instance* exclude) const {
    LineProbe probe;
    probe.index_ = this;
    probe.target_ = target;
    probe.exclude_ = exclude;
    probe.x1_ = x1, probe.y1_ = y1;
    const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    if (!finite(x1, y1) || !finite(x2, y2) || !(length > 0) || !std::isfinite(length)) return probe;
    probe.ux_ = dx / length, probe.uy_ = dy / length, probe.length_ = length;
    probe.gathered_ = 0;
    return probe;
}

bool CollisionIndex::LineProbe::gather_more() {
    if (gathered_ >= length_) return false;
    Impl& m = *index_->impl_;
    const double from = gathered_, to = std::min(length_, gathered_ + kProbeStretch);
    const double ax = x1_ + ux_ * from, ay = y1_ + uy_ * from, bx = x1_ + ux_ * to, by = y1_ + uy_ * to;
    const double g = kProbeGather - 1;  // the box test below is grown by this much
    m.visit_segment(
        ax, ay, bx, by, target_, [&](const Impl::Entry& e) { return e.inst == exclude_; },
        [&](Impl::Entry& e) {
            const double l = e.i0, t = e.j0, r = e.i1 + 1.0, b = e.j1 + 1.0;
            if (!segment_meets_box(ax, ay, bx, by, l - g, t - g, r + g, b + g)) return;
            const double along = std::min(ux_ * (l - x1_), ux_ * (r - x1_)) + std::min(uy_ * (t - y1_), uy_ * (b - y1_));
            boxes_.push_back({along, l, t, r, b, static_cast<std::uint32_t>(&e - m.entries.data()), -1});
        },
        kProbeGather);
    gathered_ = to;
    return true;
}

bool CollisionIndex::LineProbe::meets(double ex, double ey) {
    const double dx = ex - x1_, dy = ey - y1_;
    const double along = dx * ux_ + dy * uy_, across = dx * uy_ - dy * ux_;
    if (gathered_ < 0 || !finite(ex, ey) || (dx == 0 && dy == 0) || std::abs(across) > kProbeSlack ||
        along < -kProbeSlack || along > length_ + kProbeSlack)
        return index_->on_line(x1_, y1_, ex, ey, target_, false, exclude_) != nullptr;
    Impl& m = *index_->impl_;
    // Rounding in `along` is far below this margin.
    const double reach = std::max(along, 0.0) + 1.0 / 64;
    std::size_t next = 0;
    for (;;) {
        for (; next < boxes_.size(); ++next) {
            Box& b = boxes_[next];
            if (b.along > reach || !segment_meets_box(x1_, y1_, ex, ey, b.l, b.t, b.r, b.b)) continue;
            if (b.has_mask < 0) b.has_mask = m.has_mask(m.entries[b.slot]) ? 1 : 0;
            if (b.has_mask) return true;
        }
        // Boxes met by this test lie within a pixel of its end, along the
        // segment; until the stretches reach past that, there may be more.
        if (gathered_ >= reach + 1 || !gather_more()) return false;
    }
}

Instance* CollisionIndex::nearest(double x, double y, TypeId target, const Instance* exclude) const {
    Impl& m = *impl_;
    Instance* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    for (TypeId t : m.types.members_of(target)) {
        if (t < 0 || static_cast<std::size_t>(t) >= m.by_type.size()) continue;
        for (std::uint32_t slot : m.by_type[t]) {
            Instance* inst = m.entries[slot].inst;
            if (inst == exclude || !inst->alive() || !inst->active()) continue;
            double dx = inst->x() - x, dy = inst->y() - y;
            double d = dx * dx + dy * dy;
            if (d < best_d || (d == best_d && best && inst->id() < best->id())) {
                best = inst;
                best_d = d;
            }
        }
    }
    return best;
}

void CollisionIndex::in_rect(const Rect& r, TypeId target, std::vector<Instance*>& out) const {
    if (r.empty() || !finite(r.left, r.top) || !finite(r.right, r.bottom)) return;
    std::size_t from = out.size();
    auto pixel = [](double v) { return static_cast<int>(std::floor(std::clamp(v, -1e9, 1e9))); };
    impl_->visit_box(
        pixel(r.left), pixel(r.top), pixel(r.right), pixel(r.bottom), target,
        [](const Impl::Entry&) { return false; },
        [&](Impl::Entry& e) {
            if (r.overlaps(Rect{double(e.i0), double(e.j0), double(e.i1), double(e.j1)}) && impl_->has_mask(e))
                out.push_back(e.inst);
        });
    std::sort(out.begin() + from, out.end(), [](Instance* a, Instance* b) { return a->id() < b->id(); });
}

double CollisionIndex::bbox_gap(const Instance& a, const Instance& b) {
    // Boxes as the real area their pixels cover; no mask: the position.
    auto area = [](const Instance& i, double& l, double& t, double& r, double& btm) {
        Rect box = i.bbox();
        if (box.empty()) {
            l = r = i.x();
            t = btm = i.y();
        } else {
            l = box.left, t = box.top, r = box.right + 1, btm = box.bottom + 1;
        }
    };
    double al, at, ar, ab, bl, bt, br, bb;
    area(a, al, at, ar, ab);
    area(b, bl, bt, br, bb);
    double dx = std::max({0.0, bl - ar, al - br});
    double dy = std::max({0.0, bt - ab, at - bb});
    return std::sqrt(dx * dx + dy * dy);
}

bool CollisionIndex::covers(const Instance& inst, double wx, double wy) const {
    return impl_->shape(inst, inst.x(), inst.y()).covers_point(wx, wy);
}

bool CollisionIndex::shapes_overlap(const Instance& a, double ax, double ay, const Instance& b) const {
    return shapes_meet(impl_->shape(a, ax, ay), impl_->shape(b, b.x(), b.y()));
}

}  // namespace engine
