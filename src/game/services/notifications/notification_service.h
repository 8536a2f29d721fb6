#pragma once

#include <string>

#include "game/core/prelude.h"
#include "game/core/services/notification_service.h"

namespace game {

class LocalNotificationService : public Service, public INotificationService {
 public:
  void OnPostConstruct() override;
  void Cancel(int id) override;
  void Schedule(int id, int afterSeconds, const std::string& message) override;
};

}  // namespace game
