#pragma once

#include "game/core/prelude.h"

namespace game {

struct ServerVo {
  std::string Name;
  std::string Ip;
  int Port = 0;
  bool Ssl = false;
  bool IsProduction = false;
  bool IsHost = false;
  bool IsActive = false;

  void Describe(Fields& fields);
};

/// The identifier that the device signs in with, and a choice among the servers of the table "ServerInfo".
class ServerInfo {
 public:
  /// From the table; a missing one counts as an empty list.
  ServerInfo();
  explicit ServerInfo(std::vector<ServerVo> list);

  static ServerInfo& Instance() { return PerRun<ServerInfo>(); }

  std::string UniqueIdentifier() const;
  /// From now on each reading of the identifier is a new random number.
  void RandomizeIdentifier() { _randomIdentifier = true; }

  /// Throws when there is no server.
  const ServerVo& Active() const { return CurrentList.at(ActiveIndex); }
  std::string ServerUrl() const { return Address("http") + "/"; }
  std::string SocketUrl() const { return Address("ws") + "/app"; }

  /// Moves to a server that has not been tried; false when none is left.
  bool Change();
  /// Every server but the active one counts as untried again.
  void UpdateTryList();
  /// Chooses among the production hosts instead.
  void Local();

  std::vector<ServerVo> List;
  std::vector<ServerVo> CurrentList;
  int ActiveIndex = 0;

 private:
  /// Chooses a production server that is not a host.
  void Init();
  std::string Address(std::string_view scheme) const;
  void SelectProduction(bool hosts);

  std::vector<int> _tryList;
  bool _randomIdentifier = false;
};

}  // namespace game
