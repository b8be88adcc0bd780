/*
 * Decides which broadphase pairs may exist and mirrors each accepted collider pair as two edges,
 * one on each proxy. The cache lets Bullet add or remove the pair first, then updates the edges if
 * the pair count changed. Each edge knows its place in the partner's list, so unlinking searches
 * one list and fixes the other directly.
 */
#include "runtime/physics/pair_cache.h"

#include <utility>

namespace fg::phys {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!GroupsMeet(a, b)) return false;
  const int both = a->m_collisionFilterGroup & b->m_collisionFilterGroup;
  const int either = a->m_collisionFilterGroup | b->m_collisionFilterGroup;
  // Settles two colliders from their group bits alone, before either proxy is read.
  if ((both & kColliderGroup) && !(either & kHeardGroup)) return false;  // as MayPair would say
  const ColliderProxy* pa = ProxyOf(a);
  const ColliderProxy* pb = ProxyOf(b);
  if (!pa || !pb) return true;  // a query object
  return MayPair(*pa, *pb);
}

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  // The count grows only for a new pair; a refused or already known pair must not gain a second
  // set of edges.
  if (getNumOverlappingPairs() != before) Link(a, b);
  return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                              btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() != before) Unlink(a, b);
  return info;
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                             btDispatcher* dispatcher) {
  ColliderProxy* p = ProxyOf(proxy);
  if (!p || foreign_) {
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
    return;
  }
  while (!p->edges.empty()) {
    btBroadphaseProxy* other = p->edges.back().other;
    const size_t before = p->edges.size();
    removeOverlappingPair(proxy, other, dispatcher);
    // Without this the loop would never end on an edge whose pair is already gone.
    if (p->edges.size() == before) Unlink(proxy, other);  // no such pair left: drop the edge
  }
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  ColliderProxy* p = ProxyOf(proxy);
  if (!p || foreign_) {
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
    return;
  }
  // Cleaning keeps the pairs themselves, so the edge list does not change while it is walked.
  for (const ColliderProxy::Edge& e : p->edges)
    if (btBroadphasePair* pair = findPair(proxy, e.other)) cleanOverlappingPair(*pair, dispatcher);
}

void IndexedPairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  ColliderProxy* pa = ProxyOf(a);
  ColliderProxy* pb = ProxyOf(b);
  if (!pa || !pb) {
    foreign_ = true;  // a pair with an object of no collider: back to Bullet's own scans
    return;
  }
  // With 2 edges on a and 5 on b, a's new edge sits at 2 with back 5, and b's sits at 5 with back
  // 2.
  pa->edges.push_back({b, pb->edges.size()});
  pb->edges.push_back({a, pa->edges.size() - 1});
}

void IndexedPairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  ColliderProxy* pa = ProxyOf(a);
  ColliderProxy* pb = ProxyOf(b);
  if (!pa || !pb) return;
  if (pa->edges.size() > pb->edges.size()) {  // search the shorter list
    std::swap(pa, pb);
    std::swap(a, b);
  }
  for (size_t i = 0; i < pa->edges.size(); ++i) {
    if (pa->edges[i].other != b) continue;
    // Read before the first Drop, which overwrites or removes slot i.
    const size_t j = pa->edges[i].back;
    Drop(*pa, i);
    Drop(*pb, j);
    return;
  }
}

void IndexedPairCache::Drop(ColliderProxy& p, size_t i) {
  const size_t last = p.edges.size() - 1;
  if (i != last) {
    p.edges[i] = p.edges[last];
    // The moved edge's partner still points at the old last slot. Dropping slot 1 of 5 moves edge
    // 4 to 1, so the partner's back becomes 1.
    ProxyOf(p.edges[i].other)->edges[p.edges[i].back].back = i;
  }
  p.edges.pop_back();
}

}  // namespace fg::phys
