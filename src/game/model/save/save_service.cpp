#include "game/model/save/save_service.h"

#include "game/core/screen/confirm_panel_vo.h"
#include "game/core/screen/screen_manager.h"
#include "game/model/save/base64.h"
#include "game/model/save/save_format.h"
#include "platform/host.h"

namespace game {

namespace {

constexpr auto kDataLost = "AbstractBackEndService::GetData > Data Lost. ";
constexpr auto kDamagedSuffix = ".damaged";

std::shared_ptr<ConfirmPanelVo> AlertOf(const std::string& text) {
  auto alert = std::make_shared<ConfirmPanelVo>();
  alert->Name = "AlertPanel";
  alert->Description = text;
  return alert;
}
/// Real seconds between two looks at a failing store.
constexpr float kFaultCheckInterval = 1;

std::string_view FaultText(platform::StoreFault fault) {
  switch (fault) {
    case platform::StoreFault::ReadOnly:
      return "SaveFailedReadOnly";
    case platform::StoreFault::Full:
      return "SaveFailedFull";
    case platform::StoreFault::Locked:
      return "SaveFailedLocked";
    default:
      return "SaveFailedDisk";
  }
}

SavedPlayer ReadText(std::string_view text) {
  const auto bytes = DecodeBase64(text);
  if (!bytes) throw nrbf::FormatError("the text is not Base64");
  return ReadSave(*bytes);
}

/// The mark keeps a path's leading slash in its place inside a sentence that runs right to left.
std::string PathInText(const std::filesystem::path& path) { return "\u200e" + path.string(); }

/// What the preference holds, as text, whichever kind of value it is.
std::string StoredText(const platform::IPreferences& preferences, std::string_view key) {
  // A value of the other kind gives back whichever fallback it is offered.
  const std::string text = preferences.GetString(key, "?");
  if (text != preferences.GetString(key, "!")) return std::to_string(preferences.GetInt(key));
  return text;
}

}  // namespace

void AbstractSaveService::SetTemplate(const SavedPlayer& player) { _templateData = EncodeBase64(WriteSave(player)); }

const std::string& AbstractSaveService::TemplateText() const {
  if (!_templateData) throw std::logic_error("You have to set template data first!");
  return *_templateData;
}

void AbstractSaveService::LoadData() {
  const std::string& templateText = TemplateText();
  auto& preferences = *Host().preferences;
  NoticeALostStore();
  // A new player is saved before the first load, so a save that is missing or empty here was there once.
  const bool missing = !preferences.HasKey(Filename());
  if (missing) preferences.SetString(Filename(), templateText);
  _tempData = StoredText(preferences, Filename());
  if (missing || _tempData.empty()) TellOfAMissingSave(missing ? "missing" : "empty");
  Dispatch(SaveEvent::DataReady);
}

SavedPlayer AbstractSaveService::GetData() {
  const std::string& templateText = TemplateText();
  if (_tempData.empty()) return ReadText(templateText);
  try {
    SavedPlayer saved = ReadText(_tempData);
    // The template holds no player either: it stands for a save that was missing, and that has been told of.
    if (saved.Player || _tempData == templateText) return saved;
    Log::Error("{}The save holds no player.", kDataLost);
  } catch (const nrbf::WrongRootError& error) {
    Log::Error("{}{}", kDataLost, error.what());
  } catch (const nrbf::FormatError&) {
    Log::Error("{}Keep backing fields!", kDataLost);
  }
  KeepTheDamagedSave();
  return ReadText(templateText);
}

// Each damaged save is kept under a name of its own, and told of once: one that is already kept was told of at an
// earlier start.
void AbstractSaveService::KeepTheDamagedSave() {
  auto& preferences = *Host().preferences;
  std::string copy = Filename() + kDamagedSuffix;
  for (int n = 2; preferences.HasKey(copy); ++n) {
    if (StoredText(preferences, copy) == _tempData) return;
    copy = fmt::format("{}{}{}", Filename(), kDamagedSuffix, n);
  }
  preferences.SetString(copy, _tempData);
  const std::string folder = PathInText(Host().application->Facts().dataFolder);
  // When the store was set aside as well, the save as it was may be only there.
  const std::string damagedStore = preferences.DamagedCopy();
  TellOfALoss(damagedStore.empty() ? localizationService->GetText("SaveUnreadable", folder, copy)
                                   : localizationService->GetText("SaveAndPreferencesUnreadable", folder, copy,
                                                                  PathInText(damagedStore)));
}

// There is nothing to keep. Told once: the new player is saved in its place.
void AbstractSaveService::TellOfAMissingSave(std::string_view what) {
  Log::Warning("The save under {} is {}, so the game starts anew.", Filename(), what);
  if (_storeTold) return;
  const std::string damagedStore = Host().preferences->DamagedCopy();
  TellOfALoss(damagedStore.empty()
                  ? localizationService->GetText("SaveMissing", PathInText(Host().application->Facts().dataFolder))
                  : localizationService->GetText("PreferencesUnreadable", PathInText(damagedStore)));
}

// A store that had to begin anew lost the save with it, unless its save could be taken over.
void AbstractSaveService::NoticeALostStore() {
  if (std::exchange(_storeNoticed, true)) return;
  const std::string damagedCopy = Host().preferences->DamagedCopy();
  if (damagedCopy.empty() || Host().preferences->HasKey(Filename())) return;
  _storeTold = true;
  TellOfALoss(localizationService->GetText("PreferencesUnreadable", PathInText(damagedCopy)));
}

void AbstractSaveService::SaveGame(const SavedPlayer& player) {
  NoticeALostStore();
  _tempData = EncodeBase64(WriteSave(player));
  Host().preferences->SetString(Filename(), _tempData);
  Dispatch(SaveEvent::Saved);
  if (!_watch.IsRunning()) _watch = Start(WatchTheWrite());
}

// The store tries again at the end of every frame, so this only has to look.
Routine AbstractSaveService::WatchTheWrite() {
  using platform::StoreFault;
  co_await EndOfFrame();  // The commit comes after it.
  for (;;) {
    co_await RealSeconds(0);
    const StoreFault fault = Host().preferences->Fault();
    if (fault == StoreFault::None) break;
    // Another alert is left to be read first.
    if (fault != _toldFault && (_telling || !IsPanelOpen("AlertPanel"))) {
      _toldFault = fault;
      Tell(localizationService->GetText(FaultText(fault), PathInText(Host().application->Facts().dataFolder)));
    }
    co_await RealSeconds(kFaultCheckInterval);
  }
  if (std::exchange(_toldFault, StoreFault::None) != StoreFault::None) Tell(localizationService->GetText("SavedAgain"));
}

void AbstractSaveService::Tell(const std::string& text) {
  _telling = true;
  OpenAlert(AlertOf(text), [this] { _telling = false; });
}

// The start puts the player's language in place after this, so the whole alert is written now, in one language.
void AbstractSaveService::TellOfALoss(const std::string& text) {
  auto alert = AlertOf(text);
  alert->Title = localizationService->GetText("DialogAlertTitle");
  alert->ButtonLabel = localizationService->GetText("DialogOk");
  OpenAlert(std::move(alert), [] {});
}

// The room is held while it shows, as for every alert, so that the tap that closes it does not go on to the room.
void AbstractSaveService::OpenAlert(std::shared_ptr<ConfirmPanelVo> alert, std::function<void()> closed) {
  Log::Warning("{}", alert->Description);
  Dispatch(GamePlayEvent::BlockLobby, true);
  const auto close = Callback([this, closed = std::move(closed)] {
    closed();
    Dispatch(GamePlayEvent::BlockLobby, false);
  });
  alert->NotCancellable = false;
  alert->OnConfirm = close;
  alert->OnCancel = close;
  OpenPanel(std::move(alert));
}

std::string LocalSaveService::Filename() const { return Host().application->Facts().identifier; }

void LocalSaveService::Clear() {
  Host().preferences->DeleteKey(Filename());
  Dispatch(SaveEvent::Cleared);
}

}  // namespace game
