#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct Notification {
  int id = 0;
  std::string title;
  std::string text;
  std::int64_t fireAt = 0;  ///< Unix seconds.
  std::string channelId;
};

/// Reminders that the system shows outside the game's window.
class INotifications {
 public:
  virtual ~INotifications() = default;

  virtual void RegisterChannel(NotificationChannel channel) = 0;
  virtual void RequestPermission() = 0;
  /// Replaces a waiting one of the same id.
  virtual void Schedule(Notification notification) = 0;
  /// Whether it is still waiting or already on show.
  virtual void Cancel(int id) = 0;
};

}  // namespace platform
