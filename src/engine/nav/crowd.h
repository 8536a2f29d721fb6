#pragma once

#include <memory>
#include <vector>

#include "engine/nav/nav_mesh.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

/// The live agents, walked by DetourCrowd. It outlasts any one mesh.
class Crowd {
 public:
  Crowd();
  ~Crowd();

  /// Puts every agent on a new or changed mesh, and finds its way again. Null takes them all off.
  void SetMesh(NavMesh* mesh);

  void Add(NavAgent& agent);
  void Remove(NavAgent& agent);
  bool Send(NavAgent& agent, Vec3 point);

  void Update(float seconds);

 private:
  void Place(NavAgent& agent);
  void Lift(NavAgent& agent);
  /// Takes up a move of the agent's object by anything else.
  void Follow(NavAgent& agent);
  bool Lead(NavAgent& agent, Vec3 point);
  void Steer(NavAgent& agent, float seconds);
  void Walk(NavAgent& agent, float seconds);

  NavMesh* _mesh = nullptr;
  std::unique_ptr<dtCrowd> _detour;
  std::vector<NavAgent*> _agents;
};

}  // namespace engine
