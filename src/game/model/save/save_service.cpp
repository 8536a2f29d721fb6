#include "game/model/save/save_service.h"

#include "game/model/save/base64.h"
#include "game/model/save/save_format.h"
#include "platform/host.h"

namespace game {

namespace {

constexpr auto kDataLost = "AbstractBackEndService::GetData > Data Lost. ";
constexpr auto kDamagedSuffix = ".damaged";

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
}

std::string LocalSaveService::Filename() const { return Host().application->Facts().identifier; }

void LocalSaveService::Clear() {
  Host().preferences->DeleteKey(Filename());
  Dispatch(SaveEvent::Cleared);
}

}  // namespace game
