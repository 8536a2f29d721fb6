#pragma once

#include <map>
#include <memory>

#include "platform/clock.h"
#include "platform/notifications.h"

namespace platform {

/// Shows each notification when its time comes, if the game is still running then. Where the desktop has no
/// notification service, it goes to the log.
class DesktopNotifications : public INotifications {
 public:
  enum class Outlet { Desktop, Log };

  DesktopNotifications(const IClock& clock, Outlet outlet) : _clock(clock), _outlet(outlet) {}

  // A desktop has no channels and asks for no permission.
  void RegisterChannel(NotificationChannel) override {}
  void RequestPermission() override {}

  void Schedule(Notification notification) override;
  void Cancel(int id) override;
  void Poll();

  /// By id.
  const std::map<int, Notification>& Waiting() const { return _waiting; }

 private:
  class Popup;

  const IClock& _clock;
  Outlet _outlet;
  std::map<int, Notification> _waiting;
  std::map<int, std::shared_ptr<Popup>> _shown;
};

}  // namespace platform
