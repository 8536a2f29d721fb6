#pragma once

#include "engine/render/texture.h"
#include "game/core/prelude.h"
#include "platform/player_identity.h"

namespace game {

enum class FriendsEvent { DataReady };

struct FriendVo {
  std::string Username;
  platform::Presence State = platform::Presence::Online;
  std::shared_ptr<Texture> Image;
  std::string Id;
  bool IsFriend = false;
};

class IFriendsService {
 public:
  virtual ~IFriendsService() = default;

  /// DataReady follows.
  virtual void Load() = 0;

  std::vector<FriendVo> List;
};

/// Makes its friends up.
class DummyFriendsService : public Service, public IFriendsService {
 public:
  void Load() override;
};

/// One of four first names, at random.
std::string PlaceholderName();

}  // namespace game
