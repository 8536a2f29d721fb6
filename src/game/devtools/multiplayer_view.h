#pragma once

#include <set>

#include "engine/ioc/context.h"
#include "game/core/prelude.h"

namespace game {

/// Thrown for a view that needs a context when there is none.
class MediationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// A base for the views of a networked scene, which may choose when they register. Their mediator is enabled and
/// disabled along with them. A subclass that overrides a life-cycle call also makes the base's.
class MultiplayerView : public View, public IRegistersItself {
 public:
  enum class BubbleType { Add, Remove, Enable, Disable };

  /// With no context above it, it goes to the root context at its start.
  bool requiresContext = true;
  bool registerWithContext = true;
  bool registeredWithContext = false;

  virtual bool autoRegisterWithContext() const { return registerWithContext; }
  /// Takes the news to the nearest context above the view. Throws MediationError.
  virtual void bubbleToContext(MultiplayerView& view, BubbleType type, bool finalTry);

  void Describe(Fields& fields) override;
  void OnAwake() override { AutoRegister(false); }
  void OnStart() override { AutoRegister(true); }
  void OnEnable() override { bubbleToContext(*this, BubbleType::Enable, false); }
  void OnDisable() override { bubbleToContext(*this, BubbleType::Disable, false); }
  void OnDestroy() override { bubbleToContext(*this, BubbleType::Remove, false); }

 private:
  void AutoRegister(bool finalTry);
  void Deliver(Context& context, BubbleType type);

  Ref<MediatorBase> _ownMediator;
};

enum class MultiplayerViewEvent { ServerReady, LocalReady, ClientReady, Authorized };

/// Tells its mediator when the network is ready.
class MultiplayerEventView : public MultiplayerView {
 public:
  // For a network layer to call.
  virtual void ProcessNetworkEvents() {}
  virtual void OnStartServer() {}
  virtual void OnStartClient() {}
  virtual void OnStartAuthority() {}

 protected:
  /// Raises the event the first time that `extraControl` holds.
  void ProcessEvent(MultiplayerViewEvent event, bool extraControl);

 private:
  std::set<MultiplayerViewEvent> _eventFlags;
};

}  // namespace game
