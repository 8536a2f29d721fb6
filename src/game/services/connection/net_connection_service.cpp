#include "game/services/connection/net_connection_service.h"

#include <array>

#include "engine/assets/fetch.h"
#include "platform/host.h"

namespace game {
namespace {

constexpr float ProbeTimeout = 8;
constexpr double ReachabilityPollInterval = 1;
constexpr double ProbeIntervalReachable = 30;
constexpr double ProbeIntervalNotReachable = 5;
constexpr int FailuresBeforeOffline = 2;

std::array<std::string, 2> ProbeUrls() {
  const auto& hosts = Host().settings.network;
  return {hosts.probeHost + "/generate_204", hosts.traceHost + "/cdn-cgi/trace"};
}

}  // namespace

void NetConnectionService::Init(bool automatic) {
  if (_isInited) return;
  _isInited = true;
  _auto = automatic;
  Restart();
}

void NetConnectionService::Check() {
  _nextProbeTime = 0;
  Restart();
}

void NetConnectionService::SetAuto(bool automatic) {
  if (automatic == _auto) return;
  _auto = automatic;
  _monitor.Stop();
  if (_auto) _monitor = Start(Monitor());
}

void NetConnectionService::Restart() {
  if (!_auto) {
    Start(ProbeOnce());
    return;
  }
  _monitor.Stop();
  _monitor = Start(Monitor());
}

Routine NetConnectionService::Monitor() {
  co_await NextFrame();
  while (true) {
    if (!Host().application->HasNetwork()) {
      _nextProbeTime = 0;
      OnNoNetwork();
    } else if (Time::RealNow() >= _nextProbeTime) {
      co_await Probe();
      _nextProbeTime = Time::RealNow() + (Available() ? ProbeIntervalReachable : ProbeIntervalNotReachable);
    }
    co_await RealSeconds(ReachabilityPollInterval);
  }
}

Routine NetConnectionService::ProbeOnce() {
  co_await NextFrame();
  co_await Probe();
}

Routine NetConnectionService::Probe() {
  if (!Host().application->HasNetwork()) co_return OnNoNetwork();
  for (const std::string& url : ProbeUrls()) {
    const platform::HttpResponse answer = co_await Fetch({.url = url, .timeoutSeconds = ProbeTimeout});
    // Any status at all shows that something out there answers.
    if (answer.status == 0) continue;
    _failureCount = 0;
    co_return SetStatus(NetConnectionStatus::Reachable);
  }
  if (++_failureCount >= FailuresBeforeOffline) SetStatus(NetConnectionStatus::NotReachable);
}

void NetConnectionService::OnNoNetwork() {
  _failureCount = FailuresBeforeOffline;
  SetStatus(NetConnectionStatus::NotReachable);
}

void NetConnectionService::SetStatus(NetConnectionStatus status) {
  if (status == _status) return;
  _status = status;
  // A listener's exception must not end the monitor, or the game would never notice the network again.
  Guarded("NetConnectionEvent.StatusChanged", [this] { Dispatch(NetConnectionEvent::StatusChanged); });
}

}  // namespace game
