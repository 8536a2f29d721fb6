#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <bit>
#include <memory>
#include <vector>

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"

namespace engine {

/// A collider for as long as it stays live: each enabling makes a new one.
struct ColliderProxy {
  /// Null once the collider is no longer live.
  Collider* collider = nullptr;
  Object* object = nullptr;
  /// Counts up in order of enabling.
  std::uint32_t serial = 0;
  int layer = 0;
  Shape shape;
  /// How far its body has flown in the present step.
  Vec3 sweep = kZero;

  btDbvtNode* leaf = nullptr;
  std::size_t index = 0;
};

/// Two proxies, the older first. Pairs sort by age, never by address.
struct ProxyPair {
  ProxyPair(ColliderProxy* a, ColliderProxy* b)
      : first(a->serial < b->serial ? a : b),
        second(a->serial < b->serial ? b : a),
        key(std::uint64_t{first->serial} << 32 | second->serial) {}

  bool IsLive() const { return first->collider && second->collider; }
  bool operator==(const ProxyPair& other) const { return key == other.key; }
  bool operator<(const ProxyPair& other) const { return key < other.key; }

  ColliderProxy* first;
  ColliderProxy* second;
  std::uint64_t key;
};

/// Where the live colliders are: one bounding-volume tree for each layer, so that a sensor never looks at scenery.
class Space {
 public:
  using Proxies = std::vector<std::unique_ptr<ColliderProxy>>;

  Space();

  ColliderProxy& Add(Collider& collider);
  /// The proxy stays readable until TakeRemoved hands it over.
  void Remove(ColliderProxy& proxy);
  Proxies TakeRemoved() { return std::exchange(_removed, {}); }

  /// Takes up a change of the collider's measures or kind.
  void Refresh(ColliderProxy& proxy);
  /// Takes up every change of pose or layer.
  void Sync();

  /// Oldest first.
  const std::vector<ColliderProxy*>& Triggers() const { return _triggers; }
  /// The layers that a layer touches.
  LayerMask Contacts(int layer) const { return _contacts[layer]; }

  /// Visits, in no fixed order, at least the proxies whose bounds reach into that box.
  template <class F>
  void ForEachNear(Vec3 center, Vec3 extents, LayerMask layers, const F& visit) const {
    const auto volume = btDbvtVolume::FromCE(ToBullet(center), ToBullet(extents));
    Visitor<F> visitor(visit);
    ForEachTree(layers, [&](const btDbvt& tree) { tree.collideTV(tree.m_root, volume, visitor); });
  }

  /// The same for the bounds that a segment crosses.
  template <class F>
  void ForEachAlong(Vec3 from, Vec3 to, LayerMask layers, const F& visit) const {
    Visitor<F> visitor(visit);
    ForEachTree(layers,
                [&](const btDbvt& tree) { btDbvt::rayTest(tree.m_root, ToBullet(from), ToBullet(to), visitor); });
  }

 private:
  static constexpr int kLayerCount = 32;

  template <class F>
  struct Visitor : btDbvt::ICollide {
    explicit Visitor(const F& visit) : visit(visit) {}
    using ICollide::Process;
    void Process(const btDbvtNode* leaf) override { visit(*static_cast<ColliderProxy*>(leaf->data)); }

    const F& visit;
  };

  /// What Sync reads, packed so that a thousand props that stand still cost next to nothing.
  struct Entry {
    const Object* object;
    std::uint32_t poseVersion;
    int layer;
    std::unique_ptr<ColliderProxy> proxy;
  };

  template <class F>
  void ForEachTree(LayerMask layers, const F& visit) const {
    for (std::uint32_t bits = layers.bits; bits != 0; bits &= bits - 1) {
      const btDbvt& tree = _trees[std::countr_zero(bits)];
      if (!tree.empty()) visit(tree);
    }
  }

  void Place(Entry& entry);
  void ListAsTrigger(ColliderProxy& proxy, bool listed);

  std::array<btDbvt, kLayerCount> _trees;
  std::array<int, kLayerCount> _balancedLeaves{};
  std::array<LayerMask, kLayerCount> _contacts;
  std::vector<Entry> _entries;
  std::vector<ColliderProxy*> _triggers;
  Proxies _removed;
  std::uint32_t _lastSerial = 0;
};

}  // namespace engine
