#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"

namespace engine {

/// What controls raise, after the action that content gave them: `Listen(button, ControlEvent::Click, ...)`.
enum class ControlEvent {
  Click,
  Changed,    ///< With the new value.
  EditEnded,  ///< With the text.
};

/// Something the player operates through the touchable graphics on its object and below.
class Control : public Component, public Dispatcher, public IPressHandler {
 public:
  void Describe(Fields& fields) override;
  void OnDisable() override;
  void OnPointerDown(const Pointer&) override;
  void OnPointerUp(const Pointer&) override;

  /// The scale it is drawn at just now, dipping under a finger. The object's own scale is left alone.
  float PressScale() const;
  bool LooksGrey() const { return !interactable && _greyWhenOff; }

  /// The control that has the focus loses it to a press elsewhere or to the back key, which then goes no further.
  bool HasFocus() const;
  void Focus();
  void Blur();

  /// When off it still keeps pointers from what lies beneath.
  bool interactable = true;

 protected:
  explicit Control(float pressedScale) : _pressedScale(pressedScale) {}

  virtual void OnFocusChanged() {}
  void Raise(const Action& action, ControlEvent event, const Payload& value = {});

 private:
  void SetPressed(bool pressed);

  float _pressedScale;
  bool _greyWhenOff = true;
  bool _pressed = false;
  double _pressChangedAt = -1;
};

class Button : public Control {
 public:
  Button() : Control(0.93f) {}

  void Describe(Fields& fields) override;
  void OnPointerClick(const Pointer&) override;

 private:
  Action _onClick;
};

/// Of the toggles below it at most one is on, and a click cannot switch that one off.
class ToggleGroup : public Component {};

class Toggle : public Control {
 public:
  Toggle() : Control(0.95f) {}

  void Describe(Fields& fields) override;
  void OnAwake() override { Show(); }
  void OnPointerClick(const Pointer&) override;

  bool IsOn() const { return _on; }
  /// A change raises Changed, as a click does.
  void SetOn(bool on);

 private:
  void Show();

  bool _on = false;
  Ref<Object> _onMark;
  Ref<Object> _offMark;
  Action _onChanged;
};

/// A value shown as the fill of an image. With a handle, the player can drag it.
class Slider : public Control, public IDragHandler {
 public:
  Slider() : Control(1) {}

  void Describe(Fields& fields) override;
  void OnAwake() override { Show(); }
  void OnPointerDown(const Pointer& pointer) override { OnDrag(pointer); }
  void OnDrag(const Pointer& pointer) override;

  float Value() const { return _value; }
  /// Clamped to the range. A change raises Changed.
  void SetValue(float value);
  Tween SlideTo(float value, float seconds);

 private:
  void Show();

  float _min = 0;
  float _max = 1;
  float _value = 0;
  Ref<Image> _fill;
  Ref<Widget> _handle;
  Action _onChanged;
};

/// One line that the player types while it has the focus. Enter, or losing the focus, raises EditEnded.
class TextField : public Control {
 public:
  TextField() : Control(1) {}

  void Describe(Fields& fields) override;
  void OnEnable() override { Show(); }
  void OnUpdate() override;
  void OnPointerClick(const Pointer&) override { Focus(); }

  const std::string& Value() const { return _value; }
  /// A change raises Changed.
  void SetValue(std::string value);

 private:
  void OnFocusChanged() override;
  void Type(char32_t character);
  void Show();

  std::string _value;
  int _maxLength = 0;
  Ref<Text> _label;
  Ref<Object> _placeholder;
  Action _onChanged;
  Action _onEditEnded;
};

/// One of several texts, picked from a list that is open while it has the focus.
class Dropdown : public Control {
 public:
  Dropdown() : Control(1) {}

  void Describe(Fields& fields) override;
  void OnEnable() override { Show(); }
  void OnPointerClick(const Pointer&) override;

  const std::vector<std::string>& Options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return _value; }
  /// Clamped to the options. A change raises Changed.
  void SetValue(int index);
  /// Empty when there are no options.
  std::string SelectedText() const;

 private:
  void OnFocusChanged() override;
  void Show();

  std::vector<std::string> _options;
  int _value = 0;
  Ref<Text> _label;
  Ref<Object> _list;
  Template _item;
  Action _onChanged;
};

}  // namespace engine
