#pragma once

#include "engine/physics/dynamics.h"
#include "engine/physics/space.h"
#include "engine/physics/triggers.h"

namespace engine {

/// The run's physics, made by PerRun for the first collider, body or query.
struct Simulation {
  Simulation();

  /// Moves the bodies, then delivers the contacts.
  void Step();

  Space space;
  Dynamics dynamics{space};
  TriggerContacts triggers;
};

}  // namespace engine
