#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

class EffectCanvas;
struct ParticleEffect;

/// Colours at even steps from 0 to 1. As a field: one colour or a list.
struct Gradient {
  std::vector<Color> colors{kWhite};

  Color At(float t) const;
};

void Read(const Data& data, Gradient& value, const ReadScope&);

/// The pictures that particles and decals are made of.
enum class EffectShape { Glow, Disc, Puff, Star, Ring, Splat, Shard, Shadow };

/// Something blended into the scene after its solid models.
class Visual : public Component {
 public:
  virtual void Draw(EffectCanvas& canvas) const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

/// Plays an effect from content/effects, on game time and at its object's scale. Switching it off clears it.
///
/// Particles are not simulated: where each is follows from its age, so they cost nothing unless they are drawn.
class ParticleSystem : public Visual {
 public:
  /// Plays whenever it is enabled.
  bool playOnAwake = false;
  Color tint = kWhite;

  // These three also reach the systems below its object.

  /// Starts the effect afresh, unless it loops and is running. Particles that are out live on.
  void Play();
  /// Emits no more.
  void Stop();
  /// Stops, and removes the particles that are out.
  void Clear();
  /// Whether it emits or has particles out.
  bool IsPlaying() const;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void Draw(EffectCanvas& canvas) const override;

 private:
  struct Run {
    double start;
    double stop;
    std::uint32_t seed;
  };

  struct Place {
    double time;
    Vec3 position;
    Quat rotation;
  };

  double Clock() const;
  void Begin();
  void RecordPlace();
  Place PlaceAt(double time) const;

  std::shared_ptr<const ParticleEffect> _effect;
  std::vector<Run> _runs;
  std::vector<Place> _places;
  std::uint32_t _playCount = 0;
};

/// A ribbon along the way that its object came. Switching it off clears it.
class TrailRenderer : public Visual {
 public:
  float time = 0.2f;   ///< Game seconds for which a point stays.
  float width = 0.2f;  ///< At the head; it narrows to nothing.
  Gradient gradient;   ///< From head to tail.

  void Clear() { _points.clear(); }

  void Describe(Fields& fields) override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;
  void Draw(EffectCanvas& canvas) const override;

 private:
  struct Point {
    double time;
    Vec3 position;
  };

  std::deque<Point> _points;
};

/// A level mark on the ground at its object's position: a unit's shadow, a stain, a ring.
class Decal : public Visual {
 public:
  EffectShape shape = EffectShape::Shadow;
  Color color = kBlack.WithAlpha(0.35f);
  float size = 2;  ///< Across, before the object's scale.
  float opacity = 1;

  void Describe(Fields& fields) override;
  void Draw(EffectCanvas& canvas) const override;
};

}  // namespace engine
