#pragma once

#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/pose.h"

namespace engine {

/// Shows a mesh at its object while it is enabled.
class MeshRenderer : public Component {
 public:
  Mesh mesh;
  Material material;
  /// Multiplies every colour of this one copy: black gives a silhouette, an alpha below 1 lets the scene through.
  Color color = kWhite;
  bool castsShadow = true;
  /// Shown at full brightness and without shadows: bars, markers, rings.
  bool unlit = false;

  /// In world space; empty without a mesh.
  const Bounds& WorldBounds() const;
  /// Whether any camera had it in view in the last frame. It needs no drawing, and is false before the first frame.
  virtual bool IsVisible() const;
  /// For each joint of the mesh, from model space at rest to model space now. Left empty by what has no moving parts.
  virtual void GetJointMatrices(std::vector<Mat4>& matrices) const { matrices.clear(); }

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// The model-space box that holds it however its joints move.
  virtual Bounds Reach() const { return mesh.GetBounds(); }

 private:
  mutable Bounds _worldBounds;
  mutable Mesh _boundsMesh;
  mutable std::uint32_t _boundsPose = 0;
};

/// A jointed figure, posed by the Animator on its object or above it. The components of its object hear
/// OnBecameVisible and OnBecameInvisible.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  bool IsVisible() const override { return _visible; }
  void GetJointMatrices(std::vector<Mat4>& matrices) const override;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Bounds Reach() const override;

 private:
  friend class JointFollower;
  friend class Stage;

  /// In model space: `move` is where the pivot is now.
  JointPose Locate(int joint) const;
  JointPose Sample(int joint) const;
  void Bind() const;
  void SetVisible(bool visible);

  bool _visible = false;
  Ref<IPoseSource> _poseSource;
  mutable Mesh _boundMesh;
  mutable std::vector<int> _channels;
};

/// Keeps its object on a joint of a figure while that figure is in view: a head on the neck, a weapon in the hands.
/// The object is a child of the figure's object, or a sibling of it. Its scale stays its own.
class JointFollower : public Component {
 public:
  std::string joint;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  friend class Stage;

  void Follow();

  Ref<SkinnedMeshRenderer> _figure;
  Mesh _boundMesh;
  int _jointIndex = -1;
};

}  // namespace engine
