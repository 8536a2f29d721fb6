#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "game/core/events/events.h"
#include "game/core/names/names.h"
#include "game/core/prelude.h"

namespace engine {
class Animation;
}

namespace game {

using PanelCallback = std::function<void()>;

inline constexpr int kScreenLayer = 0;
inline constexpr int kPopupLayer = 1;

/// A request for a panel. It travels as a shared_ptr, and the history keeps it for Back.
struct IPanelVo : Record {
  /// The panel's file under content/panels, and the key by which it is replaced, closed and remembered.
  std::string Name;
  int LayerIndex = kScreenLayer;
  /// Opening it destroys every other panel.
  bool RemoveAll = false;
  /// For the panel itself to read: it ignores the back key.
  bool NotCancellable = false;

 protected:
  IPanelVo() = default;
  IPanelVo(std::string name, int layerIndex) : Name(std::move(name)), LayerIndex(layerIndex) {}
};

/// The plain request: by default a full screen that takes the place of everything else.
struct PanelVo : IPanelVo {
  explicit PanelVo(std::string name = {}, int layerIndex = kScreenLayer, bool removeAll = true)
      : IPanelVo(std::move(name), layerIndex) {
    RemoveAll = removeAll;
  }

  PanelCallback OnCancel;
};

/// Dispatches ScreenEvent::OpenPanel. The panel appears in a later frame.
void OpenPanel(std::shared_ptr<IPanelVo> vo);
/// A full screen that takes the place of every other panel.
void OpenScreen(std::string name);
/// A panel above the screen, which stays.
void OpenPopup(std::string name);
/// Reopens the panel that came before this one, and destroys this one. Harmless twice.
void GoBackFrom(Object& panel);

/// The view at the root of a panel.
class IPanelView : public IBackKeyHandler {
 public:
  /// Called for the topmost panel alone, so one that ignores the key swallows it. Panels never poll for the key.
  void OnBackKey() override {}

  /// The request as the class it was made of; null when it is another.
  template <class T>
  std::shared_ptr<T> VoAs() const {
    return std::dynamic_pointer_cast<T>(vo);
  }

  /// Set after the view wakes and before its mediator registers.
  std::shared_ptr<IPanelVo> vo;
};

class PanelView : public View, public IPanelView {};

/// A panel that plays its closing animations before it reports a button.
class CoreView : public PanelView {
 public:
  /// Game seconds, so it must be 0 in a panel that is open while time stands still.
  float DispatchDelay = 0;
  std::vector<Ref<Animation>> CloseAnimations;

  void Describe(Fields& fields) override;

 protected:
  /// Plays the animations, and after the delay dispatches the key on the view itself.
  void DispatchDelayed(EventKey key, float delay);
  void DispatchDelayed(EventKey key) { DispatchDelayed(key, DispatchDelay); }
  void PlayAnimations();

 private:
  /// Plays the clip at that place, counted from 0; nothing when there are fewer.
  static void PlayByIndex(Animation& animation, int index);
};

}  // namespace game
