/*
 * Switches to the next language by handing the request to the localization service.
 */
#include "game/core/unbound/language_command.h"

#include "game/core/localization/localization_service.h"

namespace game {

void ChangeLanguageCommand::Execute() { localizationService->NextLanguage(); }

}  // namespace game
