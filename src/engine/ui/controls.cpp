/*
 * Turns pointer events and typed text into changes of a control's value, and reports them. Each
 * setter stores the new value, returns early if nothing changed, updates the visuals through Show
 * and then calls Raise, so listeners find the control already up to date. Focus is a single
 * reference in the PointerRouter, shared by all controls; text fields type while they hold it and
 * dropdowns keep their list open.
 */
#include "engine/ui/controls.h"

#include "engine/engine.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"

namespace engine {
namespace {

constexpr double kDipSeconds = 0.06;
constexpr double kRiseSeconds = 0.14;
constexpr double kBlinkSeconds = 1;

}  // namespace

REGISTER_COMPONENT(Button);
REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);
REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(TextField);
REGISTER_COMPONENT(Dropdown);

void Control::Describe(Fields& fields) {
  fields("Interactable", interactable);
  fields("GreyWhenOff", _greyWhenOff);
  fields("PressedScale", _pressedScale);
}

// Lets go of the focus without calling OnFocusChanged, so a text field that is disabled raises no
// EditEnded.
void Control::OnDisable() {
  _pressed = false;
  if (HasFocus()) PerRun<PointerRouter>().focused = nullptr;
}

void Control::OnPointerDown(const Pointer&) { SetPressed(interactable); }
void Control::OnPointerUp(const Pointer&) { SetPressed(false); }

void Control::SetPressed(bool pressed) {
  // Only a real change restarts the clock, so a repeated press does not replay the dip.
  if (std::exchange(_pressed, pressed) != pressed) _pressChangedAt = Time::RealNow();
}

// For a button scaled to 0.93, 0.03 s into a press gives half the dip, 0.965, and so does 0.07 s
// after the release. Later the fraction leaves the range 0 to 1, so this relies on Lerp to clamp
// it.
float Control::PressScale() const {
  const double since = Time::RealNow() - _pressChangedAt;
  return Lerp(1, _pressedScale, static_cast<float>(_pressed ? since / kDipSeconds : 1 - since / kRiseSeconds));
}

bool Control::HasFocus() const { return PerRun<PointerRouter>().focused == this; }

void Control::Focus() {
  if (HasFocus() || !interactable) return;
  // The old control is told first, so its EditEnded comes before the new one learns of its focus.
  if (const Ref<Control> other = PerRun<PointerRouter>().focused) other->Blur();
  PerRun<PointerRouter>().focused = this;
  OnFocusChanged();
}

void Control::Blur() {
  if (!HasFocus()) return;
  // Cleared before the call, because the overrides of OnFocusChanged ask HasFocus which way it
  // went.
  PerRun<PointerRouter>().focused = nullptr;
  OnFocusChanged();
}

void Control::Raise(const Action& action, ControlEvent event, const Payload& value) {
  action(value);
  Dispatch(event, value);
}

void Button::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("OnClick", _onClick);
}

void Button::OnPointerClick(const Pointer&) {
  if (interactable) Raise(_onClick, ControlEvent::Click);
}

void Toggle::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("On", _on);
  fields("OnMark", _onMark);
  fields("OffMark", _offMark);
  fields("OnChanged", _onChanged);
}

void Toggle::OnPointerClick(const Pointer&) {
  // Within a group this always asks for on, which does nothing to a toggle that is on already.
  if (interactable) SetOn(!_on || object->GetInParent<ToggleGroup>());
}

// The state is stored before the others are switched off, and they look for no group when going
// off, so the calls end there. If A is on and B is clicked, A raises Changed with false before B
// raises it with true.
void Toggle::SetOn(bool on) {
  if (std::exchange(_on, on) == on) return;
  if (const Ref<ToggleGroup> group = on ? object->GetInParent<ToggleGroup>() : nullptr) {
    // Inactive toggles count too; otherwise a hidden one could stay on beside this one.
    for (const Ref<Toggle>& other : group->object->GetAllInChildren<Toggle>(Inactive::Include)) {
      if (other != this) other->SetOn(false);
    }
  }
  Show();
  Raise(_onChanged, ControlEvent::Changed, on);
}

void Toggle::Show() {
  if (_onMark) _onMark->SetActive(_on);
  if (_offMark) _offMark->SetActive(!_on);
}

void Slider::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("Min", _min);
  fields("Max", _max);
  fields("Value", _value);
  fields("Fill", _fill);
  fields("Handle", _handle);
  fields("OnChanged", _onChanged);
  // SetValue needs this order, as std::clamp is undefined when its lower bound exceeds the upper.
  if (_max < _min) fields.Source().Fail("expected Min to be at most Max");
}

void Slider::OnDrag(const Pointer& pointer) {
  const std::optional<Vec2> point = ScreenToLocal(*object, pointer.position);
  if (!interactable || !_handle || !point) return;
  const Rect track = RectOf(*object);
  // On a track from -100 to 100 with a range of 0 to 10, a pointer at 50 is three quarters along
  // and gives 7.5.
  SetValue(Lerp(_min, _max, InverseLerp(track.min.x, track.max.x, point->x)));
}

void Slider::SetValue(float value) {
  // NaN would pass through the clamp and, being unequal even to itself, would count as a change on
  // every call.
  value = std::isnan(value) ? _min : std::clamp(value, _min, _max);
  if (std::exchange(_value, value) == value) return;
  Show();
  Raise(_onChanged, ControlEvent::Changed, value);
}

// Goes through SetValue, so Changed is raised at each step that alters the value, not just at the
// end.
Tween Slider::SlideTo(float value, float seconds) {
  return Tween::To(
      Ref(this), [this] { return _value; }, [this](float now) { SetValue(now); }, value, seconds);
}

void Slider::Show() {
  const float fraction = InverseLerp(_min, _max, _value);
  if (_fill) _fill->fillAmount = fraction;
  if (_handle) _handle->SetAnchors({fraction, _handle->AnchorMin().y}, {fraction, _handle->AnchorMax().y});
}

void TextField::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("Value", _value);
  fields("MaxLength", _maxLength);
  fields("Label", _label);
  fields("Placeholder", _placeholder);
  fields("OnChanged", _onChanged);
  fields("OnEditEnded", _onEditEnded);
}

void TextField::OnUpdate() {
  for (const char32_t character : DecodeUtf8(Input::TypedText())) {
    // Asked anew for each character, since a line break ends the focus: of "ab\ncd" only "ab" is
    // taken.
    if (HasFocus()) Type(character);
  }
  if (_label) _label->caret = HasFocus() && std::fmod(Time::RealNow(), kBlinkSeconds) < kBlinkSeconds * 2 / 3;
}

// Works on code points rather than bytes, so a backspace removes a whole one and the limit counts
// them alike. A MaxLength of 0 or less means no limit. It binds typing alone, not SetValue.
void TextField::Type(char32_t character) {
  std::u32string characters = DecodeUtf8(_value);
  if (character == '\b' && !characters.empty()) characters.pop_back();
  if (character >= ' ' && (_maxLength <= 0 || std::ssize(characters) < _maxLength)) characters += character;
  SetValue(EncodeUtf8(characters));
  if (character == '\n') Blur();
}

void TextField::SetValue(std::string value) {
  if (value == _value) return;
  _value = std::move(value);
  Show();
  Raise(_onChanged, ControlEvent::Changed, _value);
}

void TextField::OnFocusChanged() {
  Show();
  if (!HasFocus()) Raise(_onEditEnded, ControlEvent::EditEnded, _value);
}

void TextField::Show() {
  if (_placeholder) _placeholder->SetActive(_value.empty() && !HasFocus());
  if (!_label) return;
  // Shows typed text as it is, with no markup read into it.
  _label->rich = false;
  _label->text = _value;
}

void Dropdown::Describe(Fields& fields) {
  Control::Describe(fields);
  fields("Options", _options);
  fields("Value", _value);
  fields.Require("Label", _label);
  fields.Require("List", _list);
  fields.Require("Item", _item);
  fields("OnChanged", _onChanged);
}

void Dropdown::OnPointerClick(const Pointer&) { HasFocus() ? Blur() : Focus(); }

// Closes the list first, because its items hold indices into the old options. The value returns to
// 0 without raising Changed.
void Dropdown::SetOptions(std::vector<std::string> options) {
  Blur();
  _options = std::move(options);
  _value = 0;
  Show();
}

void Dropdown::SetValue(int index) {
  // The inner max keeps the bounds in order when there are no options: the index is then 0. With
  // three options, 7 becomes 2.
  index = std::clamp(index, 0, std::max(0, static_cast<int>(_options.size()) - 1));
  if (std::exchange(_value, index) == index) return;
  Show();
  Raise(_onChanged, ControlEvent::Changed, index);
}

std::string Dropdown::SelectedText() const {
  return _value >= 0 && _value < std::ssize(_options) ? _options[_value] : std::string();
}

// Builds the list afresh on opening; on closing, the loop over the options does not run and the
// list stays empty.
void Dropdown::OnFocusChanged() {
  for (const Ref<Object>& item : _list->Children()) {
    item->SetActive(false);
    item->Destroy();
  }
  for (int i = 0; HasFocus() && i < std::ssize(_options); ++i) {
    const Ref<Object> item = _item.InstantiateUnder(_list);
    item->name = _options[i];
    item->GetInChildren<Text>()->text = _options[i];
    Listen(item->Get<Button>(), ControlEvent::Click, [this, i] {
      // Closed before the value changes, so listeners to Changed find the dropdown without focus.
      Blur();
      SetValue(i);
    });
  }
  Show();
}

void Dropdown::Show() {
  _label->text = SelectedText();
  _list->SetActive(HasFocus());
}

}  // namespace engine
