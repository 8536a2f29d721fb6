#pragma once

#include "game/core/screen/panel.h"

namespace game {

/// The panels that Back returns through.
class IScreenModel {
 public:
  virtual ~IScreenModel() = default;

  /// The history's names, oldest first, each followed by a comma.
  std::string GetHistoryData() const;

  /// Oldest first.
  std::vector<std::shared_ptr<IPanelVo>> History;
  /// Panels that never enter the history.
  std::vector<std::string> IgnoreHistory;
};

class ScreenModel : public IScreenModel {
 public:
  ScreenModel();
};

}  // namespace game
