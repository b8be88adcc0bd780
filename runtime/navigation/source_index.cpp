/*
 * Turns the colliders of navigation sources into world-space boxes and hands each tile the boxes
 * it has to be built from. Adding, moving and resetting only queue a slot; RefreshChanged then
 * re-reads the queued boxes, marks the tiles they left and entered, and lists them per tile for
 * BoxesFor. A box that changed is therefore seen only after the next RefreshChanged. Old list
 * entries are not searched for and removed: a serial and a placement number that no longer match
 * the slot give them away.
 */
#include "runtime/navigation/source_index.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/log.h"
#include "runtime/navigation/nav_mesh_source.h"
#include "runtime/physics/collider.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/transform.h"

namespace fg::nav {
namespace {

// A source larger than this many tiles is a mistake (a sea plane marked walkable, say).
constexpr int64_t kMaxTilesPerSource = 1024;

// Exact by component, so q and -q count as different although they turn alike; that costs one
// needless re-read, never a missed one.
bool SameQuaternion(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

void SourceIndex::Add(NavMeshSource& source) {
  size_t slot;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    slot = sources_.size();
    sources_.emplace_back();
  }
  Entry& e = sources_[slot];
  // A reused slot starts clean under a new serial, so list and queue entries left by its former
  // source cannot match the new one.
  e = Entry{};
  e.source = &source;
  e.serial = next_serial_++;
  source.entry_ = slot;
  ++count_;
  source.transform()->AddMoveWatch(MoveWatcher::Navigation);
  QueueRefresh(slot);
}

void SourceIndex::Remove(NavMeshSource& source, TileQueue& tiles) {
  const size_t slot = source.entry_;
  Entry& e = sources_[slot];
  if (e.has_box) tiles.MarkDirty(e.tiles);
  source.transform()->RemoveMoveWatch(MoveWatcher::Navigation);
  e = Entry{};  // its tile entries read as stale from now on
  free_slots_.push_back(slot);
  --count_;
}

void SourceIndex::QueueRefresh(size_t slot) {
  Entry& e = sources_[slot];
  if (e.queued) return;
  e.queued = true;
  to_refresh_.emplace_back(slot, e.serial);
}

// With tiles of 10, a border of 1 and the origin at 0, a box from x 10.5 to 12 gives floor(0.95) =
// 0 to floor(1.3) = 1: tile 0 needs it for its border. The clamp comes before the cast because an
// int cannot hold every float.
TileRange SourceIndex::RangeOf(const SourceBox& b) const {
  const float border = LayoutOf(settings_, 0, 0).borderWidth();
  const float ts = settings_.tileSize;
  const Vector3 o = settings_.tileOrigin;
  auto tile = [ts](float v) {
    return static_cast<int>(std::clamp(std::floor(v / ts), -1.0e6f, 1.0e6f));
  };
  return {tile(b.lo.x - border - o.x), tile(b.lo.z - border - o.z), tile(b.hi.x + border - o.x),
          tile(b.hi.z + border - o.z)};
}

bool SourceIndex::Refresh(Entry& e) {
  Collider* c = e.collider.get();
  if (!c) {
    c = e.source->GetComponent<Collider>();
    e.collider = c;
  }
  if (!c) {
    // Losing the collider counts as a change only if there was a box, whose old tiles the caller
    // then marks.
    const bool had = e.has_box;
    e.has_box = false;
    e.tiles = {};
    return had;
  }
  const Transform* t = c->transform();
  const Vector3 pos = t->position(), scale = t->worldScale();
  const Quaternion rot = t->rotation();
  const Bounds local = c->localBox();
  if (e.has_box && pos.Equals(e.position) && scale.Equals(e.scale) &&
      SameQuaternion(rot, e.rotation) && local.center.Equals(e.local.center) &&
      local.size.Equals(e.local.size))
    return false;
  e.has_box = true;
  e.position = pos;
  e.scale = scale;
  e.rotation = rot;
  e.local = local;
  const Bounds world = c->bounds();
  // A mirrored scale would give negative half sizes: size 2 at scale -3 is -6, stored as 3.
  const Vector3 s = Vector3::Scale(local.size, scale);
  e.box = {t->TransformPoint(local.center), rot,
           Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)) * 0.5f, world.min(),
           world.max()};
  e.tiles = RangeOf(e.box);
  const int64_t spanned = int64_t{e.tiles.x1 - e.tiles.x0 + 1} * (e.tiles.z1 - e.tiles.z0 + 1);
  if (spanned > kMaxTilesPerSource) {
    Log::Warning("navigation source '" + e.source->gameObject()->name() + "' spans " +
                 std::to_string(spanned) + " tiles, more than " +
                 std::to_string(kMaxTilesPerSource) + ": left out of the mesh");
    // has_box stays true, so the same oversized box is not logged again while it stays unchanged.
    e.tiles = {};
  }
  e.left_out = spanned > kMaxTilesPerSource;
  return true;
}

// Its range and, for a box that only touches one, the tiles around it.
void SourceIndex::IndexSource(size_t slot) {
  Entry& e = sources_[slot];
  // Raised even when nothing gets listed below, which makes the entries of the previous box stale.
  ++e.placement;
  if (!e.has_box || e.left_out) return;
  // With tiles of 10 and a border of 1, a box starting at x 11 has a range from tile 1, yet it
  // touches the edge of tile 0's build area, which BoxesFor counts as reached.
  for (int z = e.tiles.z0 - 1; z <= e.tiles.z1 + 1; ++z)
    for (int x = e.tiles.x0 - 1; x <= e.tiles.x1 + 1; ++x)
      tile_sources_[TileKey(x, z)].push_back({slot, e.serial, e.placement});
}

void SourceIndex::RefreshChanged(Runtime& runtime, TileQueue& tiles) {
  runtime.DrainMovedTransforms(MoveWatcher::Navigation, [this](Transform& t) {
    for (NavMeshSource* s : t.gameObject()->GetComponents<NavMeshSource>())
      if (s->registered_) QueueRefresh(s->entry_);
  });
  std::vector<std::pair<size_t, uint64_t>> batch;
  batch.swap(to_refresh_);
  for (auto [slot, serial] : batch) {
    Entry& e = sources_[slot];
    if (e.serial != serial || !e.source) continue;  // gone meanwhile
    e.queued = false;
    // Copied first, since Refresh overwrites the range.
    const TileRange before = e.has_box ? e.tiles : TileRange{};
    if (!Refresh(e)) continue;
    tiles.MarkDirty(before);
    tiles.MarkDirty(e.tiles);
    IndexSource(slot);
  }
}

// The pointers lead into sources_, so an Add that grows it leaves them dangling.
std::vector<const SourceBox*> SourceIndex::BoxesFor(int tx, int tz) {
  std::vector<const SourceBox*> boxes;
  const auto at = tile_sources_.find(TileKey(tx, tz));
  if (at == tile_sources_.end()) return boxes;
  std::vector<TileSource>& list = at->second;
  const float border = LayoutOf(settings_, 0, 0).borderWidth();
  const float x0 = settings_.tileOrigin.x + tx * settings_.tileSize - border;
  const float z0 = settings_.tileOrigin.z + tz * settings_.tileSize - border;
  const float x1 = x0 + settings_.tileSize + 2.0f * border;
  const float z1 = z0 + settings_.tileSize + 2.0f * border;
  std::vector<std::pair<uint64_t, const SourceBox*>> found;
  size_t kept = 0;
  // Live entries slide to the front over stale ones; those whose box misses this tile stay listed.
  for (const TileSource& ts : list) {
    const Entry& e = sources_[ts.slot];
    if (e.serial != ts.serial || e.placement != ts.placement || !e.source) continue;
    list[kept++] = ts;
    if (e.box.lo.x <= x1 && e.box.hi.x >= x0 && e.box.lo.z <= z1 && e.box.hi.z >= z0)
      found.emplace_back(e.serial, &e.box);
  }
  list.resize(kept);
  if (list.empty()) tile_sources_.erase(at);
  // Moving a source appends it to the list anew, so sorting by serial restores the order of
  // addition.
  std::sort(found.begin(), found.end());
  boxes.reserve(found.size());
  for (auto& f : found) boxes.push_back(f.second);
  return boxes;
}

void SourceIndex::Reset() {
  tile_sources_.clear();
  for (size_t slot = 0; slot < sources_.size(); ++slot) {
    Entry& e = sources_[slot];
    // Without a box, Refresh cannot take its unchanged shortcut, and no range from the old
    // settings is marked.
    e.has_box = false;
    if (e.source) QueueRefresh(slot);
  }
}

void SourceIndex::Release() {
  for (Entry& e : sources_)
    if (e.source) {
      e.source->registered_ = false;
      e.source->transform()->RemoveMoveWatch(MoveWatcher::Navigation);
    }
}

}  // namespace fg::nav
