#include "game/services/notifications/notification_service.h"

#include "platform/host.h"
#include "platform/notifications.h"

namespace game {
namespace {

constexpr auto ChannelId = "default";

}  // namespace

void LocalNotificationService::OnPostConstruct() {
  Host().notifications->RegisterChannel({ChannelId, "General", "General notifications"});
  Host().notifications->RequestPermission();
}

void LocalNotificationService::Cancel(int id) { Host().notifications->Cancel(id); }

void LocalNotificationService::Schedule(int id, int afterSeconds, const std::string& message) {
  Host().notifications->Schedule({
      .id = id,
      .title = Host().application->Facts().productName,
      .text = message,
      .fireAt = Host().clock->UnixSeconds() + std::max(1, afterSeconds),
      .channelId = ChannelId,
  });
}

}  // namespace game
