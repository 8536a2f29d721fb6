/*
 * Asks a backend for the player and logs in with it, or with the device's own account.
 * RequestDownloadData sends the request and starts a five-second wait beside it; the answer and
 * the wait share _downloadDataResponsed, which tells the wait whether it still has to act. A
 * successful answer goes through ReadDownload, whose readers fill the records from JSON by member
 * name, and TakeOver then puts them into the player model and announces the login.
 */
#include "game/account/unbound/downloading_auth_service.h"

#include "game/core/events/events.h"
#include "game/core/records/records.h"
#include "game/model/player/player_model.h"
#include "platform/host.h"

namespace game {

namespace {

// Set to 1 after a successful answer, even one without a readable player, and left alone after a
// failed one.
constexpr auto kDownloadedPreference = "DataDownloaded";
constexpr float kAnswerSeconds = 5;

std::string GetPlatform() { return "ANDROID"; }

LoginType GetLoginType(ServiceType type) {
  switch (type) {
    case ServiceType::GooglePlay:
      return LoginType::GOOGLE;
    case ServiceType::Facebook:
      return LoginType::FACEBOOK;
    case ServiceType::GameCenter:
      return LoginType::GAMECENTER;
    // Every service not named above, ServiceType::Default included, counts as a login by device.
    default:
      return LoginType::DEVICE;
  }
}

/// Reads a JSON object's members by name. One that is missing leaves its field as it is; others are ignored.
struct Members {
  Data json;

  template <class T>
  const Members& operator()(std::string_view name, T& field) const {
    if (json[name].IsNull()) return *this;
    // An enumeration may arrive as text, read by name, or as a number, taken as the enumerator's
    // underlying value.
    if constexpr (std::is_enum_v<T>) {
      field = json[name].IsText() ? json[name].As<T>() : static_cast<T>(json[name].As<int>());
    } else {
      field = json[name].As<T>();
    }
    // Returning the reader itself is what lets the functions below chain their calls, one pair of
    // brackets for each field.
    return *this;
  }

  template <class T, class Reader>
  void Each(std::string_view name, SharedList<T>& list, Reader read) const {
    // The record is appended with its defaults first and filled in place, so an item that lacks a
    // member still yields a complete entry.
    for (const Data& item : json[name].Items()) read(Members{item}, *list.emplace_back(std::make_shared<T>()));
  }
};

SettingsVo ReadSettings(const Members& in) {
  SettingsVo out;
  in("Music", out.Music)("Effects", out.Effects)("Quality", out.Quality)("Language", out.Language);
  in("RemoveAds", out.RemoveAds)("UserId", out.UserId)("ConnectedFb", out.ConnectedFb)("KeyboardOn", out.KeyboardOn);
  in("DailyRewardTime", out.DailyRewardTime)("FirstDailyRewardTime", out.FirstDailyRewardTime);
  in("DailyRewardLevel", out.DailyRewardLevel);
  return out;
}

// Levels holds its entries by value, not through shared pointers, so they are read in a loop here
// and not with Each.
void ReadTrooper(const Members& in, PlayerTrooperVo& out) {
  in("WeaponInventoryId", out.WeaponInventoryId)("TrooperKey", out.TrooperKey);
  for (const Data& item : in.json["Levels"].Items()) {
    PlayerTrooperLevelVo& level = out.Levels.emplace_back();
    Members{item}("Type", level.Type)("Value", level.Value);
  }
}

void ReadItem(const Members& in, InventoryVo& out) { in("Id", out.Id)("ItemKey", out.ItemKey)("IsUsed", out.IsUsed); }

void ReadResult(const Members& in, ResultVo& out) {
  in("Id", out.Id)("Score", out.Score)("Star", out.Star)("IsLevelCompleted", out.IsLevelCompleted);
  in("LevelId", out.LevelId)("Plays", out.Plays)("LastPlayedAt", out.LastPlayedAt);
  in("TotalPlaySeconds", out.TotalPlaySeconds)("BestTimeSeconds", out.BestTimeSeconds);
  in("MedalIndexList", out.MedalIndexList)("MedalCount", out.MedalCount);
}

void ReadBalance(const Members& in, CurrencyVo& out) {
  in("CurrencyType", out.CurrencyType)("Amount", out.Amount)("PurchasedAmount", out.PurchasedAmount);
}

PlayerVo ReadPlayer(const Members& in) {
  PlayerVo out;
  in("Name", out.Name)("Level", out.Level)("Xp", out.Xp)("PhotoUrl", out.PhotoUrl);
  in("TutorialCompleted", out.TutorialCompleted)("Share", out.Share);
  in.Each("UserTroopers", out.UserTroopers, ReadTrooper);
  in.Each("Inventory", out.Inventory, ReadItem);
  in.Each("Results", out.Results, ReadResult);

  const Members wallet{in.json["Wallet"]};
  wallet.Each("GroupList", out.Wallet.GroupList, ReadBalance);
  // Entries are copied one at a time, so only the currencies named in the answer are written.
  for (const auto& [currency, spent] : wallet.json["SpendMap"].Or(std::map<CurrencyType, int>())) {
    out.Wallet.SpendMap[currency] = spent;
  }

  const Members achievements{in.json["Achievements"]};
  // Achievements is optional and must be given a value before the loop dereferences it. It
  // therefore ends up as an empty collection, not an absent one, when the answer lists none.
  out.Achievements.emplace();
  // The member names are themselves the ids. Indexing creates the entry before the read, so an id
  // whose state is null is still listed, with the default state.
  for (const auto& [id, state] : achievements.json.Members()) achievements(id, (*out.Achievements)[id]);
  return out;
}

/// Throws ContentError for an answer that holds no player.
DownloadDataResponseVo ReadDownload(const std::string& json) {
  const Data answer = Data::Parse(json, "the downloaded data");
  if (!answer["UserData"].IsMap()) answer.Fail("expected a player in \"UserData\"");
  DownloadDataResponseVo download{std::make_shared<PlayerVo>(ReadPlayer({answer["UserData"]})), nullptr};
  if (answer["SettingsData"].IsMap())
    download.SettingsData = std::make_shared<SettingsVo>(ReadSettings({answer["SettingsData"]}));
  return download;
}

}  // namespace

void DownloadingAuthService::RequestDownloadData(ServiceType type, std::string accessToken) {
  const auto request = std::make_shared<RequestVo>();
  request->Command = BackendServiceCommand::DownloadData;
  request->Type = EnumName(RequestType::POST);
  request->SetData(
      LoginRequestVo(GetLoginType(type), std::move(accessToken), Host().application->Facts().deviceId, GetPlatform()));
  request->Callback = Callback([this](RequestVo& answered) { OnDownloadData(answered.Response); });

  // The flag is reset and the wait started before the request goes out. Were the flag reset
  // afterwards, an answer delivered within Request itself would be forgotten, and the wait would
  // log in locally on top of it.
  _downloadDataResponsed = false;
  Start(WaitForResponse());
  backendService->Request(request);
}

Routine DownloadingAuthService::WaitForResponse() {
  co_await Seconds(kAnswerSeconds);
  // Looked at only once the wait is over: an answer after 3 s has set the flag by then and nothing
  // happens here, while silence for the whole 5 s leads to the local login.
  if (!_downloadDataResponsed) LocalLogin();
}

void DownloadingAuthService::OnDownloadData(const GenericResponseVo& answer) {
  // Set for a failed answer too, because that path calls LocalLogin itself and the wait must not
  // do so a second time.
  _downloadDataResponsed = true;
  if (answer.success) {
    Log::Info("Data Downloaded Succesfully");
    // An answer that holds no player leaves the device's own, as one without any does.
    std::optional<DownloadDataResponseVo> download;
    // The assignment happens only after ReadDownload has returned, so a throw halfway through
    // leaves download empty, never holding a partly read player.
    if (answer.entity) Guarded("The download", [&] { download = ReadDownload(*answer.entity); });
    if (download) return TakeOver(*download);
    Host().preferences->SetInt(kDownloadedPreference, 1);
  }
  LocalLogin();
}

// The order matters: the model is filled completely before SaveGame is dispatched, and LoggedIn
// comes last, so its listeners find both the new player and the preferences in place.
void DownloadingAuthService::TakeOver(const DownloadDataResponseVo& download) {
  playerModel->Player = download.UserData;
  playerModel->Settings = download.SettingsData;
  // The download is read for a player and settings only. The other records start afresh, so
  // nothing of the previous player's stays beside the new one.
  playerModel->ExtraSettings = std::make_shared<ExtraSettingsVo>();
  playerModel->User = std::make_shared<UserVo>();
  playerModel->Stats = std::make_shared<StatsVo>();
  Dispatch(BaseGameEvent::SaveGame);
  Host().preferences->SetInt(kDownloadedPreference, 1);
  Host().preferences->SetInt(kRegisteredPreference, 1);
  Dispatch(AuthenticationServiceEvent::LoggedIn);
}

}  // namespace game
