#pragma once

#include "game/core/localization/localization_service.h"
#include "game/model/player/player_record.h"
#include "platform/preferences.h"

namespace engine {
struct Texture;
}

namespace game {

struct ConfirmPanelVo;

/// Keeps the player on the device, as one text in the preferences. LoadData and GetData throw until a template is set.
class ISaveService {
 public:
  virtual ~ISaveService() = default;

  /// Reads the stored text, after storing the template if there is none; the player is told when it is missing or
  /// empty. Raises SaveEvent::DataReady.
  virtual void LoadData() = 0;
  /// A fresh copy of what was last loaded or saved. When that cannot be read or holds no player, it logs an error,
  /// keeps the stored text under its key plus ".damaged" (and a number, when that name is taken), tells the player, and
  /// gives the template.
  virtual SavedPlayer GetData() = 0;
  virtual void ShowSaveManager() {}
  /// Raises SaveEvent::Saved.
  virtual void SaveGame(const SavedPlayer& player) = 0;
  void SaveGame(const SavedPlayer& player, const Texture& /*icon*/) { SaveGame(player); }
  /// What stands in for a save that is missing or cannot be read.
  virtual void SetTemplate(const SavedPlayer& player) = 0;
  /// The key in the preferences.
  virtual std::string Filename() const = 0;
  /// Deletes the stored text and raises SaveEvent::Cleared.
  virtual void Clear() = 0;
};

class AbstractSaveService : public Service, public ISaveService {
 public:
  using ISaveService::SaveGame;

  void LoadData() override;
  SavedPlayer GetData() override;
  /// When the write does not reach the disk, the player is told why, once for each cause, and again once it does.
  void SaveGame(const SavedPlayer& player) override;
  void SetTemplate(const SavedPlayer& player) override;

 private:
  const std::string& TemplateText() const;
  /// Follows the preferences' commits until one goes through.
  Routine WatchTheWrite();
  void KeepTheDamagedSave();
  /// That the save, missing or empty, is gone (`what` says which), unless the loss of the store has said it.
  void TellOfAMissingSave(std::string_view what);
  /// Once a run, before the save is first read or written: whether the save went with a damaged store.
  void NoticeALostStore();
  /// Of a fault in writing.
  void Tell(const std::string& text);
  /// That the save could not be read and the game starts anew.
  void TellOfALoss(const std::string& text);
  void OpenAlert(std::shared_ptr<ConfirmPanelVo> alert, std::function<void()> closed);

  Inject<ILocalizationService> localizationService;
  RoutineHandle _watch;
  platform::StoreFault _toldFault = platform::StoreFault::None;
  bool _telling = false;
  bool _storeNoticed = false;
  bool _storeTold = false;

  // Both as they are stored, in Base64.
  std::optional<std::string> _templateData;
  std::string _tempData;
};

class LocalSaveService : public AbstractSaveService {
 public:
  std::string Filename() const override;
  void Clear() override;
};

}  // namespace game
