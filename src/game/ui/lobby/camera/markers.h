#pragma once

#include "game/core/prelude.h"

namespace game {

/// A sign that pulses over something in the room that can be tapped.
class Marker : public Component {
 public:
  void OnStart() override { Animate(); }

  /// Grows back once the camera is nearly home, and pulses again.
  void Open();
  void Close();
  void Animate();
};

/// The punch machine's marker, which shows a gift while there is one to win.
class GiftBox : public Marker {
 public:
  Ref<Object> BoxModel;

  void Describe(Fields& fields) override { fields.Require("BoxModel", BoxModel); }
  void Activate() { BoxModel->SetActive(true); }
  void DeActivate() { BoxModel->SetActive(false); }
};

}  // namespace game
