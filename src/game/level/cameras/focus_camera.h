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

  /// Plays line `no`, or ends the dialog when `no` is the number of lines. Each line's DialogKey is the text itself,
  /// and its FocusTarget the speaker. A closing shot's line is given the length that it is held for.
  void Dialog(std::shared_ptr<QuestDialogList> lines, std::size_t no);

  /// The target of the line being played.
  Ref<Object> FocusTarget;

 private:
  Routine Line(std::shared_ptr<QuestDialogList> lines, std::size_t no);
  Routine FixCam();

  /// The camera has left the rig.
  bool _inFocus = false;
  /// Where the camera stands at the speaker.
  Vec3 _focusCam;
  Ref<LevelCamera> _lvlCam;
  /// The camera's object.
  Ref<Object> _cam;
  /// Seconds that the camera's flight takes.
  float _animTime = 0;
  /// Where the camera looks at the speaker.
  Vec3 _focusDirection;
  /// The line being played is a closing shot, from which the camera does not return.
  bool _staticCam = false;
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
