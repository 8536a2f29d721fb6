#pragma once

#include <vector>

#include "game/level/quests/quest_data.h"

namespace game {

class ILocalizationService;
class ITeamModel;
class LevelCamera;

enum class FocusCameraEvent { ActiveInput };

/// Plays dialogs with the level's camera: it flies to each speaker, shows the line in a bubble, and flies home.
/// It sits on the rig, beside LevelCamera.
class FocusCamera : public View {
 public:
  void OnAwake() override;

  /// Each line's DialogKey is the text itself, and its FocusTarget the speaker. A closing shot's line is given the
  /// length that it is held for.
  void Dialog(std::shared_ptr<QuestDialogList> lines) { Start(Play(std::move(lines))); }

 private:
  Routine Play(std::shared_ptr<QuestDialogList> lines);
  /// Both give the seconds that the flight takes.
  float FlyTo(const QuestDialog& line);
  float FlyHome();
  Routine FixCam();
  void RestOnRig() const;

  Ref<LevelCamera> _lvlCam;
  /// The camera's object.
  Ref<Object> _cam;
  /// The camera has left the rig.
  bool _inFocus = false;
};

class FocusCameraMediator : public Mediator<FocusCamera> {
  void OnRegister() override;

  void OnDialog(const std::shared_ptr<QuestDialogList>& lines);
  void OnDialogEnded();
  Ref<Object> Speaker(CharEnum who) const;
  void ShowCaptainIcon(bool show) const;

  Inject<ITeamModel> teamModel;
  Inject<ILocalizationService> localizationService;
};

}  // namespace game
