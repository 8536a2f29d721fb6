/*
 * Gathers facts about the machine and passes addresses to the desktop to open. ReadFacts starts
 * from the isolated facts and overwrites those that differ between machines, each with a fallback
 * when the system gives no answer. Opening an address is asynchronous: its result reaches OnOpened
 * while PollDesktop runs the GLib main context, so that must be called regularly.
 */
#include "platform/desktop/machine.h"

#include <gio/gio.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "platform/desktop/files.h"
#include "platform/log.h"

namespace platform {
namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string DeviceId(const std::filesystem::path& file) {
  // Drawn before the file is read, so that every path has a valid id to return. Returning copies
  // it into a std::string before it is freed.
  const g_autofree gchar* drawn = g_uuid_string_random();
  try {
    // A missing file and one without a valid UUID on its first line both lead to a new id being
    // written.
    if (std::string kept = FirstLine(ReadFile(file).value_or("")); g_uuid_string_is_valid(kept.c_str())) return kept;
    ReplaceFile(file, drawn);
  } catch (const std::system_error& error) {
    Log::Warning("The device id will not outlast this run: {}", error.what());
  }
  return drawn;
}

std::string DeviceModel() {
  g_autofree gchar* name = nullptr;
  // The kernel ends the name with a newline, which FirstLine cuts off.
  return g_file_get_contents("/sys/class/dmi/id/product_name", &name, nullptr, nullptr) ? FirstLine(name) : "PC";
}

std::string OperatingSystem() {
  const g_autofree gchar* name = g_get_os_info(G_OS_INFO_KEY_PRETTY_NAME);
  return name ? name : "Linux";
}

std::string SystemLanguage() {
  const std::string locale = g_get_language_names()[0];
  // "de_DE.UTF-8" is cut at the underscore to "de"; "C" stays whole and then fails the test for
  // two letters.
  const std::string language = locale.substr(0, locale.find_first_of("_.@"));
  return language.size() == 2 ? language : "";
}

void OnOpened(GObject*, GAsyncResult* result, gpointer data) {
  // Takes back the function that OpenWithDesktop allocated, so it is freed on success as well.
  const std::unique_ptr<std::function<void()>> failed(static_cast<std::function<void()>*>(data));
  g_autoptr(GError) error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) return;
  Log::Warning("The desktop could not open an address: {}", error->message);
  if (*failed) (*failed)();
}

}  // namespace

ApplicationFacts IsolatedFacts(const std::filesystem::path& dataFolder) {
  return {
      .identifier = "org.pointman.game",
      .productName = "Pointman",
      .version = POINTMAN_VERSION,
      .platform = "Linux",
      .deviceId = "00000000-0000-4000-8000-000000000001",
      .deviceModel = "Test device",
      .operatingSystem = "Linux",
      .systemLanguage = "en",
      .dataFolder = dataFolder,
  };
}

ApplicationFacts ReadFacts(const std::filesystem::path& dataFolder) {
  // The identifier, product name, version and platform stay as they are here; a new fact that
  // varies by machine needs its own line below.
  ApplicationFacts facts = IsolatedFacts(dataFolder);
  facts.deviceId = DeviceId(dataFolder / "device_id");
  facts.deviceModel = DeviceModel();
  facts.operatingSystem = OperatingSystem();
  facts.systemLanguage = SystemLanguage();
  return facts;
}

bool HasNetworkInterface() {
  ifaddrs* first = nullptr;
  // When the system will not say, the probes decide.
  if (getifaddrs(&first) != 0) return true;
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    // An interface without an address has a null ifa_addr.
    const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
    const bool running = (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
    if (running && (family == AF_INET || family == AF_INET6)) return true;
  }
  return false;
}

void OpenWithDesktop(const std::string& url, std::function<void()> failed) {
  auto* kept = new std::function<void()>(std::move(failed));
  g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, OnOpened, kept);
}

// One pass runs only the callbacks that are ready now; later answers wait for the next call.
void PollDesktop() { g_main_context_iteration(nullptr, /*may_block=*/false); }

}  // namespace platform
