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

}  // namespace

void AbstractSaveService::SetTemplate(const SavedPlayer& player) { _templateData = EncodeBase64(WriteSave(player)); }

const std::string& AbstractSaveService::TemplateText() const {
  if (!_templateData) throw std::logic_error("You have to set template data first!");
  return *_templateData;
}

void AbstractSaveService::LoadData() {
  const std::string& templateText = TemplateText();
  auto& preferences = *Host().preferences;
  if (!preferences.HasKey(Filename())) preferences.SetString(Filename(), templateText);
  _tempData = preferences.GetString(Filename());
  Dispatch(SaveEvent::DataReady);
}

SavedPlayer AbstractSaveService::GetData() {
  const std::string& templateText = TemplateText();
  if (_tempData.empty()) return ReadText(templateText);
  try {
    return ReadText(_tempData);
  } catch (const nrbf::WrongRootError& error) {
    Log::Error("{}{}", kDataLost, error.what());
  } catch (const nrbf::FormatError& error) {
    Log::Error("{}Keep backing fields!", kDataLost);
    Log::Warning("The save is damaged: {}", error.what());
  }
  Host().preferences->SetString(Filename() + kDamagedSuffix, _tempData);
  return ReadText(templateText);
}

void AbstractSaveService::SaveGame(const SavedPlayer& player) {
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
    if (fault != _toldFault && (_telling || !IsPanelOpen(BaseGameElement::AlertPanel))) {
      _toldFault = fault;
      // The mark keeps a path's leading slash in its place inside a sentence that runs right to left.
      const std::string folder = "\u200e" + Host().application->Facts().dataFolder.string();
      Tell(localizationService->GetText(FaultText(fault), folder));
    }
    co_await RealSeconds(kFaultCheckInterval);
  }
  if (std::exchange(_toldFault, StoreFault::None) != StoreFault::None) Tell(localizationService->GetText("SavedAgain"));
}

// The room is held while it shows, as for every alert, so that the tap that closes it does not go on to the room.
void AbstractSaveService::Tell(const std::string& text) {
  Log::Warning("{}", text);
  _telling = true;
  Dispatch(GamePlayEvent::BlockLobby, true);
  const auto closed = [this] {
    _telling = false;
    Dispatch(GamePlayEvent::BlockLobby, false);
  };
  auto alert = ConfirmPanelVo::Alert(text, Callback(closed));
  alert->NotCancellable = false;
  alert->OnCancel = Callback(closed);
  OpenPanel(std::move(alert));
}

std::string LocalSaveService::Filename() const { return Host().application->Facts().identifier; }

void LocalSaveService::Clear() {
  Host().preferences->DeleteKey(Filename());
  Dispatch(SaveEvent::Cleared);
}

}  // namespace game
