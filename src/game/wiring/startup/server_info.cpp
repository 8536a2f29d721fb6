/*
 * Reads the server table and picks the entry to connect to. SelectProduction narrows the table to
 * CurrentList, _tryList holds the indexes into it that are still untried, and Change draws one of
 * those at random and makes it active.
 */
#include "game/wiring/startup/server_info.h"

#include "platform/host.h"

namespace game {

namespace {

struct ServerTable {
  std::vector<ServerVo> List;

  void Describe(Fields& fields) { fields("List", List); }
};

std::vector<ServerVo> AuthoredServers() {
  const auto table = Content::LoadTable<ServerTable>("ServerInfo");
  return table ? table->List : std::vector<ServerVo>();
}

}  // namespace

void ServerVo::Describe(Fields& fields) {
  fields("Name", Name);
  fields("Ip", Ip);
  fields("Port", Port);
  fields("Ssl", Ssl);
  fields("IsProduction", IsProduction);
  fields("IsHost", IsHost);
  fields("IsActive", IsActive);
}

ServerInfo::ServerInfo() : ServerInfo(AuthoredServers()) {}

ServerInfo::ServerInfo(std::vector<ServerVo> list) : List(std::move(list)) { Init(); }

void ServerInfo::Init() {
  SelectProduction(false);
  // Without a matching production server the first row of the table stands in. With an empty table
  // CurrentList stays empty too, and Change below returns false.
  if (CurrentList.empty() && !List.empty()) {
    CurrentList = {List.front()};
    Log::Warning("{} server selected.", List.front().Name);
  }
  for (int i = 0; i < std::ssize(CurrentList); ++i) _tryList.push_back(i);
  Change();
}

std::string ServerInfo::UniqueIdentifier() const {
  return _randomIdentifier ? std::to_string(Random().Range(999'999, 99'999'999)) : Host().application->Facts().deviceId;
}

bool ServerInfo::Change() {
  if (_tryList.empty()) return false;
  ActiveIndex = Random().Pick(_tryList);
  // A drawn index cannot come up twice. With three servers, Init uses one, two more calls return
  // true, and the next returns false.
  std::erase(_tryList, ActiveIndex);
  return true;
}

void ServerInfo::UpdateTryList() {
  _tryList.clear();
  for (int i = 0; i < std::ssize(CurrentList); ++i) {
    if (i == ActiveIndex) continue;
    _tryList.push_back(i);
    Log::Info("{}", i);
  }
}

void ServerInfo::Local() {
  SelectProduction(true);
  ActiveIndex = 0;
}

std::string ServerInfo::Address(std::string_view scheme) const {
  // With Ssl set, "http" becomes "https" and "ws" becomes "wss".
  return fmt::format("{}{}://{}:{}", scheme, Active().Ssl ? "s" : "", Active().Ip, Active().Port);
}

void ServerInfo::SelectProduction(bool hosts) {
  // Starts from the full table, so an earlier selection does not limit this one.
  CurrentList = List;
  std::erase_if(CurrentList, [&](const ServerVo& server) { return !server.IsProduction || server.IsHost != hosts; });
}

}  // namespace game
