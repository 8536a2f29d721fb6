/*
 * Holds notifications until they are due, then sends them to the desktop over the session bus or
 * writes them to the log. Poll takes due entries out of the waiting map and starts a Popup for
 * each when the outlet is the desktop. A Popup then connects, sends and takes the reply in
 * separate GLib callbacks, which need the main context to be iterated. A failure to connect or
 * send falls back to the log.
 */
#include "platform/desktop/desktop_notifications.h"

#include <gio/gio.h>

#include "platform/log.h"

namespace platform {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kServicePath = "/org/freedesktop/Notifications";
constexpr int kCallTimeoutMilliseconds = 5000;
constexpr int kDefaultExpiry = -1;

void WriteToLog(const Notification& notification) {
  Log::Info("Notification from {}: {}", notification.title, notification.text);
}

}  // namespace

/// One notification on its way over the session bus. Each call in flight holds a share of it.
class DesktopNotifications::Popup {
 public:
  explicit Popup(Notification notification) : _notification(std::move(notification)) {}
  ~Popup() { g_clear_object(&_bus); }

  static void Show(const std::shared_ptr<Popup>& popup) {
    // GLib carries only a raw pointer, so a share on the heap keeps the popup alive until the
    // callback claims it.
    g_bus_get(G_BUS_TYPE_SESSION, nullptr, OnConnected, new Share(popup));
  }

  // Before the reply there is no id to close by, so this only sets the flag and OnShown calls it
  // again.
  void Close() {
    _closed = true;
    if (_desktopId != 0) Call("CloseNotification", g_variant_new("(u)", _desktopId), nullptr, nullptr, nullptr);
  }

 private:
  using Share = std::shared_ptr<Popup>;

  // Copies the share and frees its heap holder, so each pointer may be claimed only once.
  static Share Claim(gpointer share) { return *std::unique_ptr<Share>(static_cast<Share*>(share)); }

  static void OnConnected(GObject*, GAsyncResult* result, gpointer share) {
    const Share self = Claim(share);
    const Notification& notification = self->_notification;
    self->_bus = g_bus_get_finish(result, nullptr);
    if (!self->_bus) return WriteToLog(notification);

    // GDBus ends the process by default when a shared bus connection closes; losing the session
    // must not end the game.
    g_dbus_connection_set_exit_on_close(self->_bus, false);
    const char* title = notification.title.c_str();
    // The null pointers build an empty action list and an empty hint map, and the replaced id 0
    // asks for a new popup.
    GVariant* arguments = g_variant_new("(susssasa{sv}i)", title, 0u, "", title, notification.text.c_str(), nullptr,
                                        nullptr, kDefaultExpiry);
    self->Call("Notify", arguments, G_VARIANT_TYPE("(u)"), OnShown, new Share(self));
  }

  static void OnShown(GObject*, GAsyncResult* result, gpointer share) {
    const Share self = Claim(share);
    g_autoptr(GVariant) reply = g_dbus_connection_call_finish(self->_bus, result, nullptr);
    if (!reply) return WriteToLog(self->_notification);
    g_variant_get(reply, "(u)", &self->_desktopId);
    if (self->_closed) self->Close();
  }

  void Call(const char* method, GVariant* arguments, const GVariantType* reply, GAsyncReadyCallback done,
            Share* share) {
    g_dbus_connection_call(_bus, kService, kServicePath, kService, method, arguments, reply, G_DBUS_CALL_FLAGS_NONE,
                           kCallTimeoutMilliseconds, nullptr, done, share);
  }

  Notification _notification;
  GDBusConnection* _bus = nullptr;
  // Stays 0 until the service replies; the notification standard never gives out 0.
  guint32 _desktopId = 0;
  bool _closed = false;
};

void DesktopNotifications::Schedule(Notification notification) {
  const int id = notification.id;
  _waiting[id] = std::move(notification);
}

void DesktopNotifications::Cancel(int id) {
  _waiting.erase(id);
  // Extracting forgets the popup at once, while a call in flight still holds its own share.
  if (const auto shown = _shown.extract(id)) shown.mapped()->Close();
}

void DesktopNotifications::Poll() {
  for (auto next = _waiting.begin(); next != _waiting.end();) {
    // The iterator moves on before the erase below, which invalidates only the erased entry.
    const auto entry = next++;
    const auto& [id, notification] = *entry;
    if (notification.fireAt > _clock.UnixSeconds()) continue;
    if (_outlet == Outlet::Desktop) {
      Popup::Show(_shown[id] = std::make_shared<Popup>(notification));
    } else {
      WriteToLog(notification);
    }
    // The erase comes last because the id and notification above are references into this entry.
    _waiting.erase(entry);
  }
}

}  // namespace platform
