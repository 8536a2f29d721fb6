/*
 * Connects renderers and followers to the Stage, which keeps lists of those that are enabled. A
 * skinned renderer takes a pose for each joint from the pose source on its object or above, and
 * hands out matrices for drawing or the place of a single joint. A follower uses that place to set
 * its own object's position and rotation. Channels, joint indices and world bounds are cached and
 * looked up again when the mesh changes.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/engine.h"
#include "engine/render/skeleton.h"
#include "engine/render/stage.h"

namespace engine {

REGISTER_COMPONENT(MeshRenderer);
REGISTER_COMPONENT(SkinnedMeshRenderer);
REGISTER_COMPONENT(JointFollower);

const Bounds& MeshRenderer::WorldBounds() const {
  // Bounds are worked out anew only after the object has moved or the mesh was swapped.
  if (_boundsPose != object->PoseVersion() || _boundsMesh != mesh) {
    _boundsPose = object->PoseVersion();
    _boundsMesh = mesh;
    _worldBounds = Reach().Transformed(object->WorldMatrix());
  }
  return _worldBounds;
}

bool MeshRenderer::IsVisible() const { return IsLive() && Stage::Get().Sees(WorldBounds(), object->Layer()); }

void MeshRenderer::Describe(Fields& fields) {
  fields("Mesh", mesh);
  fields("Material", material);
  fields("Color", color);
  fields("CastsShadow", castsShadow);
  fields("Unlit", unlit);
}

void MeshRenderer::OnEnable() { Stage::Get().meshes.Add(this); }

void MeshRenderer::OnDisable() { Stage::Get().meshes.Remove(this); }

void SkinnedMeshRenderer::OnEnable() {
  MeshRenderer::OnEnable();
  Stage::Get().figures.Add(this);
  _poseSource = object->GetInParent<IPoseSource>();
  // Forgetting the mesh makes Bind ask for the channels again, since the pose source may be
  // another one now.
  _boundMesh = {};
}

void SkinnedMeshRenderer::OnDisable() {
  MeshRenderer::OnDisable();
  Stage::Get().figures.Remove(this);
  _visible = false;
}

Bounds SkinnedMeshRenderer::Reach() const {
  Bounds bounds = mesh.GetBounds();
  if (bounds.IsEmpty()) return bounds;
  // Room to lie down in any direction.
  const float reach = bounds.Size().y * 0.7f;
  bounds.Include({-reach, bounds.min.y, -reach});
  bounds.Include({reach, bounds.max.y, reach});
  return bounds;
}

void SkinnedMeshRenderer::SetVisible(bool visible) {
  _visible = visible;
  object->Broadcast(visible ? &Component::OnBecameVisible : &Component::OnBecameInvisible);
}

// Needs a pose source and a mesh that is not empty; the callers see to both.
void SkinnedMeshRenderer::Bind() const {
  if (_boundMesh == mesh) return;
  _boundMesh = mesh;
  _channels.clear();
  for (const Joint& joint : mesh.GetGeometry()->joints) _channels.push_back(_poseSource->ChannelOf(joint.name));
}

JointPose SkinnedMeshRenderer::Sample(int joint) const {
  if (!_poseSource) return {};
  Bind();
  // A negative channel means that the source does not move this joint, which then stays at rest.
  return _channels[joint] < 0 ? JointPose() : _poseSource->Sample(_channels[joint]);
}

void SkinnedMeshRenderer::GetJointMatrices(std::vector<Mat4>& matrices) const {
  matrices.clear();
  if (!mesh) return;
  PoseJoints(
      mesh.GetGeometry()->joints, [this](int joint) { return Sample(joint); }, matrices);
}

JointPose SkinnedMeshRenderer::Locate(int joint) const {
  const std::vector<Joint>& joints = mesh.GetGeometry()->joints;
  JointPose located{.move = joints[joint].pivot};
  // Climbs from the joint to its root, applying each pose about that joint's pivot. With a parent
  // pivot at height 1 and a parent scale of 2, a joint resting at height 3 ends at 1 + 2 * 2 = 5.
  for (int index = joint; index >= 0; index = joints[index].parent) {
    const JointPose pose = Sample(index);
    const Vec3 pivot = joints[index].pivot;
    located.move = pivot + pose.move + pose.turn * (pose.scale * (located.move - pivot));
    located.turn = pose.turn * located.turn;
  }
  return located;
}

void JointFollower::Describe(Fields& fields) { fields.Require("Joint", joint); }

void JointFollower::OnEnable() { Stage::Get().followers.Add(this); }

void JointFollower::OnStart() {
  if (const Ref<Object> parent = object->Parent())
    _figure = parent->GetInChildren<SkinnedMeshRenderer>(Inactive::Include);
  if (_figure) Follow();
}

void JointFollower::OnDisable() { Stage::Get().followers.Remove(this); }

void JointFollower::Follow() {
  const SkinnedMeshRenderer& figure = *_figure;
  if (_boundMesh != figure.mesh) {
    _boundMesh = figure.mesh;
    _jointIndex = figure.mesh ? figure.mesh.GetGeometry()->FindJoint(joint) : -1;
  }
  // Without a mesh or a joint of that name the object stays where it is.
  if (_jointIndex < 0) return;

  JointPose pose = figure.Locate(_jointIndex);
  // A child of the figure already lives in its model space. A sibling needs the figure's own
  // placement added: with the figure at x 5 and scale 2, a joint at height 1 gives (5, 2, 0).
  if (const Object& body = *figure.object; object->Parent() != figure.object) {
    pose.move = body.LocalPosition() + body.LocalRotation() * (body.LocalScale() * pose.move);
    pose.turn = body.LocalRotation() * pose.turn;
  }
  object->SetLocalPosition(pose.move);
  object->SetLocalRotation(pose.turn);
}

}  // namespace engine
