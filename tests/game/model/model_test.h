#pragma once

#include <fstream>

#include "game/core/events/events.h"
#include "game/model/player/player_model.h"
#include "game/model/save/base64.h"
#include "game/model/save/save_format.h"
#include "game/model/wallet/wallet_model.h"
#include "tests/game/game_test.h"

namespace game {

inline constexpr auto kSaveKey = "org.pointman.game";

/// A file of tests/fuzz/save, which holds three saves from an independent serializer.
inline std::string SaveFixture(std::string_view file) {
  std::ifstream stream(TestFile("fuzz/save") / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

class ModelTest : public GameTest {
 protected:
  static PlayerVo& Player() { return *Get<IPlayerModel>().Player; }
  static SettingsVo& Settings() { return *Get<IPlayerModel>().Settings; }
  static IWalletModel& Wallet() { return Get<IWalletModel>(); }
  static int Coins() { return Wallet().GetBalance(CurrencyType::Coin); }
  static void SetCoins(int coins) { Wallet().Add(CurrencyType::Coin, coins - Coins()); }

  /// What the preferences hold now.
  static SavedPlayer Stored() { return ReadSave(DecodeBase64(Host().preferences->GetString(kSaveKey)).value()); }

  void AddBlankPanel(const std::string& name) {
    AddContent("panels/" + name + ".json", Data(Data::Map{{"name", name}}).Dump());
  }

  /// Boots on a registered device that holds this text as its save.
  void BootWithSave(std::string_view text) {
    Boot();
    Host().preferences->SetString(kSaveKey, text);
    Host().preferences->Commit();
    Boot();
  }
};

}  // namespace game
