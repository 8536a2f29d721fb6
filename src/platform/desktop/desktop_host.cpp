#include "platform/desktop/desktop_host.h"

#include <chrono>
#include <stdexcept>

#include "platform/desktop/curl_http.h"
#include "platform/desktop/data_folder.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/machine.h"
#include "platform/desktop/secret_stores.h"
#include "platform/desktop/settings_file.h"
#include "platform/desktop/sqlite_preferences.h"
#include "platform/desktop/stand_ins/ad_stand_in.h"
#include "platform/desktop/stand_ins/analytics_stand_in.h"
#include "platform/desktop/stand_ins/cloud_stand_in.h"
#include "platform/desktop/stand_ins/identity_stand_in.h"
#include "platform/desktop/stand_ins/store_stand_in.h"
#include "platform/log.h"
#include "platform/share.h"
#include "platform/url.h"

namespace platform {
namespace {

constexpr std::chrono::seconds kKeyringPatience{2};

class SystemClock : public IClock {
 public:
  std::int64_t UnixMilliseconds() const override {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  }
};

class DesktopApplication : public IApplication {
 public:
  DesktopApplication(const std::filesystem::path& dataFolder, const Settings& settings, Outside& outside, bool isolated)
      : _facts(isolated ? IsolatedFacts(dataFolder) : ReadFacts(dataFolder)),
        _outside(outside),
        _isolated(isolated),
        _probesAreLocal(settings.network.probeHost == CloudStandIn::kHost ||
                        IsLoopbackUrl(settings.network.probeHost)) {}

  const ApplicationFacts& Facts() const override { return _facts; }

  void OpenUrl(std::string_view url, std::function<void()> failed) override {
    // Recorded in both modes, before anything is opened, so OpenedUrls lists addresses that no
    // handler took as well.
    openedUrls.emplace_back(url);
    if (!_isolated) {
      OpenWithDesktop(openedUrls.back(), std::move(failed));
    } else if (!opensAddresses && failed) {
      // An isolated run opens nothing and reports a failure only when told to by
      // SetOpensAddresses(false). It goes through the queue because the callback is promised for
      // later, not inside this call.
      _outside.Later(std::move(failed));
    }
  }

  bool HasNetwork() const override { return _outside.online && (_probesAreLocal || HasNetworkInterface()); }

  std::vector<std::string> openedUrls;
  bool opensAddresses = true;

 private:
  ApplicationFacts _facts;
  Outside& _outside;
  bool _isolated;
  bool _probesAreLocal;
};

/// Gives each request to the stand-in if it is addressed there, and otherwise to the network.
class RoutedHttp : public IHttp {
 public:
  RoutedHttp(Outside& outside, CloudStandIn& cloud) : _outside(outside), _cloud(cloud) {}

  void Send(HttpRequest request, std::function<void(HttpResponse)> done) override {
    if (!_outside.online) {
      _outside.Later([done] { done({.error = "No network"}); });
    } else if (CloudStandIn::Serves(request.url)) {
      _outside.Later([done, answer = _cloud.Answer(request)] { done(answer); });
    } else {
      _network.Send(std::move(request), std::move(done));
    }
  }

  void Poll() override { _network.Poll(); }

 private:
  Outside& _outside;
  CloudStandIn& _cloud;
  CurlHttp _network;
};

/// A desktop has no share sheet.
class LoggedShareSheet : public IShareSheet {
 public:
  void Share(const SharedItem& item) override {
    Log::Info(R"(To share: subject "{}", text "{}", link "{}", picture "{}")", item.subject, item.text, item.link,
              item.imageFile.string());
  }
};

// A file named in the options has to exist, while a missing default file means empty settings. An
// isolated run without a named file does not look at the user's own settings at all.
Settings LoadSettings(const DesktopOptions& options) {
  const bool named = !options.configFile.empty();
  if (!named && options.isolated) return ParseSettings("{}", {});
  const std::filesystem::path file = named ? options.configFile : DefaultSettingsFile();
  const std::optional<std::string> text = ReadFile(file);
  if (named && !text) throw std::runtime_error(fmt::format("The settings file {} does not exist.", file.string()));
  return ParseSettings(text.value_or("{}"), file);
}

std::shared_ptr<ISecrets> MakeSecrets(const std::filesystem::path& folder, bool isolated) {
  if (isolated) return std::make_shared<FileSecrets>(folder);
  return std::make_shared<KeyringSecrets>(folder, kKeyringPatience);
}

}  // namespace

// The order of the members matters. The folder is made before the preferences open a database in
// it, and `outside` exists before the services that refer to it. Destruction runs backwards, so a
// temporary folder is removed only after the database in it has been closed.
struct DesktopHost::State {
  // An empty dataDir means the default folder in a normal run. In an isolated run it is passed on
  // empty, which makes DataFolder create a temporary one.
  State(const DesktopOptions& options, const Settings& settings, const IClock& clock)
      : isolated(options.isolated),
        folder(options.dataDir.empty() && !isolated ? DefaultDataFolder() : options.dataDir),
        preferences(folder.Path() / "preferences.db",
                    isolated ? SqlitePreferences::Durability::KilledProcess : SqlitePreferences::Durability::PowerLoss),
        application(folder.Path(), settings, outside, isolated),
        notifications(clock, isolated ? DesktopNotifications::Outlet::Log : DesktopNotifications::Outlet::Desktop),
        cloud(clock, folder.Path() / "stand_ins" / "cloud.json"),
        identity(outside, clock, folder.Path() / "stand_ins" / "signed_in"),
        ads(outside, clock) {}

  bool isolated;
  DataFolder folder;
  SqlitePreferences preferences;
  Outside outside;
  DesktopApplication application;
  DesktopNotifications notifications;
  CloudStandIn cloud;
  IdentityStandIn identity;
  AdStandIn ads;
  StoreStandIn store{outside};
  RoutedHttp http{outside, cloud};
  AnalyticsStandIn analytics;
  LoggedShareSheet shareSheet;
};

DesktopHost::DesktopHost(const DesktopOptions& options) {
  settings = LoadSettings(options);
  // The stand-in's key is no secret, and masking it would hide its name.
  if (settings.cloud.identityHost != CloudStandIn::kHost) Log::Conceal(settings.cloud.apiKey);
  if (options.isolated) {
    // Both pointers share one clock, so advancing it through virtualClock moves the time that the
    // services read.
    clock = virtualClock = std::make_shared<VirtualClock>();
  } else {
    clock = std::make_shared<SystemClock>();
  }
  // The clock has to be set by now, as State passes it to its services by reference.
  _state = std::make_shared<State>(options, settings, *clock);

  // The services refer to each other, so a share of any one keeps them all.
  const auto share = [this]<class T>(T& service) { return std::shared_ptr<T>(_state, &service); };
  application = share(_state->application);
  preferences = share(_state->preferences);
  secrets = MakeSecrets(_state->folder.Path() / "secrets", options.isolated);
  http = share(_state->http);
  adNetwork = share(_state->ads);
  placementAds = share(_state->ads);
  store = share(_state->store);
  playerIdentity = share(_state->identity);
  achievements = share(_state->identity);
  leaderboards = share(_state->identity);
  analytics = share(_state->analytics);
  notifications = share(_state->notifications);
  shareSheet = share(_state->shareSheet);
}

DesktopHost::~DesktopHost() { Log::ForgetSecrets(); }

// The ads go before the delivery, so a callback they queue in this round can still go out in it.
// The desktop is polled only in a normal run, the only kind that opens addresses with it.
void DesktopHost::Poll() {
  _state->ads.Poll();
  _state->outside.Deliver();
  Host::Poll();
  _state->notifications.Poll();
  if (!_state->isolated) PollDesktop();
}

// Takes effect for later checks and requests. One already handed to the network goes on and may
// still be answered.
void DesktopHost::SetNetwork(bool on) { _state->outside.online = on; }
const std::vector<std::string>& DesktopHost::OpenedUrls() const { return _state->application.openedUrls; }
void DesktopHost::SetOpensAddresses(bool opens) { _state->application.opensAddresses = opens; }

// These references point into State, so they hold only while the host or a service shared from it
// is alive.
AdStandIn& DesktopHost::Ads() const { return _state->ads; }
StoreStandIn& DesktopHost::Store() const { return _state->store; }
IdentityStandIn& DesktopHost::Identity() const { return _state->identity; }
AnalyticsStandIn& DesktopHost::Analytics() const { return _state->analytics; }
DesktopNotifications& DesktopHost::Notifications() const { return _state->notifications; }

}  // namespace platform
