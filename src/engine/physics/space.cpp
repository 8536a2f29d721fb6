/*
 * Keeps one bounding-volume tree per layer in step with the live colliders, and a list of the
 * triggers among them sorted by serial. Add and Refresh end in Place, which reads the world shape
 * and files the leaf; Sync calls Place only for entries whose pose version or layer has changed. A
 * query therefore sees a moved collider only once Sync or Refresh has run.
 */
#include "engine/physics/space.h"

#include "engine/assets/content.h"

namespace engine {
namespace {

/// A moving collider's bounds are this much too large, so that its tree changes only every few steps.
constexpr float kSlack = 1;
/// A tree is rebuilt whenever it has doubled, from this size on: scenery arrives in rows, which makes it lopsided.
constexpr int kFewLeaves = 32;
constexpr int kBottomUpLeaves = 4;

}  // namespace

Space::Space() {
  const Data contacts = Content::ReadData("", "layers")["contacts"];
  for (const auto& [name, list] : contacts.Members()) {
    const int layer = LayerIndex(name);
    const auto others = list.As<LayerMask>();
    // Naming a layer on one side is enough: if layer 2 lists 5, bit 5 goes into mask 2 and bit 2
    // into mask 5.
    _contacts[layer].bits |= others.bits;
    for (int other = 0; other < kLayerCount; ++other) {
      if (others.Has(other)) _contacts[other].bits |= 1u << layer;
    }
  }
}

ColliderProxy& Space::Add(Collider& collider) {
  auto made = std::make_unique<ColliderProxy>(
      ColliderProxy{.collider = &collider, .object = &*collider.object, .serial = ++_lastSerial});
  ColliderProxy& proxy = *made;
  proxy.index = _entries.size();
  _entries.push_back({proxy.object, 0, 0, std::move(made)});
  Refresh(proxy);
  return proxy;
}

void Space::Remove(ColliderProxy& proxy) {
  ListAsTrigger(proxy, false);
  _trees[proxy.layer].remove(proxy.leaf);
  proxy.collider = nullptr;

  // The last entry fills the gap, so its proxy must learn its new index before the swap overwrites
  // the old order.
  _entries.back().proxy->index = proxy.index;
  std::swap(_entries[proxy.index], _entries.back());
  _removed.push_back(std::move(_entries.back().proxy));
  _entries.pop_back();
}

void Space::Refresh(ColliderProxy& proxy) {
  ListAsTrigger(proxy, proxy.collider->IsTrigger());
  Place(_entries[proxy.index]);
}

void Space::Sync() {
  for (Entry& entry : _entries) {
    if (entry.object->PoseVersion() != entry.poseVersion || entry.object->Layer() != entry.layer) Place(entry);
  }
}

void Space::Place(Entry& entry) {
  ColliderProxy& proxy = *entry.proxy;
  entry.poseVersion = entry.object->PoseVersion();
  entry.layer = entry.object->Layer();
  proxy.shape = proxy.collider->WorldShape();

  auto volume = btDbvtVolume::FromCE(ToBullet(proxy.shape.center), ToBullet(proxy.shape.Extents()));
  btDbvt& tree = _trees[entry.layer];
  if (proxy.leaf && proxy.layer == entry.layer) {
    // The tree changes only when the new volume leaves the stored one, which is then replaced with
    // slack added.
    tree.update(proxy.leaf, volume, kSlack);
    return;
  }
  if (proxy.leaf) _trees[proxy.layer].remove(proxy.leaf);
  proxy.layer = entry.layer;
  proxy.leaf = tree.insert(volume, &proxy);

  int& balanced = _balancedLeaves[entry.layer];
  // Removals count from the next insertion on. Rebuilds come at 32 and 64 leaves, but if the tree
  // falls from 32 to 20, the next insertion sets 21 and the rebuild comes at 42.
  balanced = std::min(balanced, tree.m_leaves);
  if (tree.m_leaves >= std::max(kFewLeaves, 2 * balanced)) {
    tree.optimizeTopDown(kBottomUpLeaves);
    balanced = tree.m_leaves;
  }
}

void Space::ListAsTrigger(ColliderProxy& proxy, bool listed) {
  const auto place = std::ranges::lower_bound(_triggers, proxy.serial, {}, &ColliderProxy::serial);
  const bool present = place != _triggers.end() && *place == &proxy;
  if (listed && !present) _triggers.insert(place, &proxy);
  if (!listed && present) _triggers.erase(place);
}

}  // namespace engine
