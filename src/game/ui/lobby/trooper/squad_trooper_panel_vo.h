#pragma once

#include "game/core/screen/panel.h"

namespace game {

struct PlayerTrooperVo;

/// The trooper screen, opened for one place in the squad. The history keeps the record, so the place is still known
/// when a pop-up closes and the screen reopens on whichever trooper the player had paged to.
struct SquadTrooperPanelVo : PanelVo {
  explicit SquadTrooperPanelVo(std::shared_ptr<PlayerTrooperVo> member)
      : PanelVo(GameElement::TrooperScreen), Member(std::move(member)) {}

  /// Who holds that place; null when it is free.
  std::shared_ptr<PlayerTrooperVo> Member;
};

}  // namespace game
