#pragma once

#include "game/core/prelude.h"

// A small request that no context binds; the developer's keyboard does.

namespace game {

class ILocalizationService;

class ChangeLanguageCommand : public Command {
  void Execute() override;

  Inject<ILocalizationService> localizationService;
};

}  // namespace game
