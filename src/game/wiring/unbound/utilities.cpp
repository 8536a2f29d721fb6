/*
 * Implements small components for counting text, chaining animations, framing a camera, sharing
 * and reloading a material, and stores textures as preference text. A count begins with SetValue
 * or Play, moves on in OnUpdate and ends in Finish, which asks for the next animation just as
 * TriggerNextAnimation does. The registrations and the Describe methods give the engine the
 * components' names, fields and operations.
 */
#include "game/wiring/unbound/utilities.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/core/localization/localization_service.h"
#include "game/core/names/letter_case.h"
#include "game/core/names/names.h"
#include "game/model/save/base64.h"
#include "platform/host.h"
#include "platform/share.h"

namespace game {

REGISTER_COMPONENT(ScoreText);
REGISTER_COMPONENT(TriggerNextAnimation);
REGISTER_COMPONENT(ResizeCamera);
REGISTER_COMPONENT(ShareAppLink);
REGISTER_COMPONENT(ShaderFix);

namespace {

std::string Formatted(float number, std::string_view format) {
  const std::size_t point = format.find('.');
  if (point == format.npos) return std::to_string(std::llround(number));
  return fmt::format("{:.{}f}", number, format.size() - point - 1);
}

void AskForNextAnimation(Ref<Object> object) {
  for (; object; object = object->Parent()) {
    object->Broadcast([](Component& component) { component.Invoke("NextAnimation"); });
  }
}

}  // namespace

void ScoreText::SetValue(float target) {
  _targetValue = target;
  if (AutoPlay) Play();
}

void ScoreText::Play() {
  _animating = true;
  // A target already within 0.01 ends the count inside this call, without waiting for an update.
  if (HasArrived()) Finish();
}

void ScoreText::Describe(Fields& fields) {
  fields("Duration", Duration);
  fields("PreText", PreText);
  fields("PostText", PostText);
  fields("EndColor", EndColor);
  fields("ChangeColor", ChangeColor);
}

void ScoreText::OnStart() {
  AutoPlay = false;
  Format = "0";
}

void ScoreText::OnUpdate() {
  if (!_animating) return;
  // Covers a share of what is left, so the count slows as it nears the target: at 0.3 and a time
  // scale of 1, going from 0 to 100 shows 30, 51, then 65.7. The clamp keeps a large share from
  // overshooting.
  _value += (_targetValue - _value) * std::clamp(Duration * Time::Scale(), 0.f, 1.f);
  if (HasArrived()) {
    // Shares of a remainder only creep towards the target, so the last 0.01 is closed by hand.
    _value = _targetValue;
    Finish();
  }
  const Ref<Text> label = object->Get<Text>();
  if (std::string composed = PreText + Formatted(_value, Format) + PostText; label->text != composed) {
    label->text = std::move(composed);
  }
}

void ScoreText::Finish() {
  if (ChangeColor) object->Get<Text>()->color = EndColor;
  // Cleared before the broadcast, so that a "NextAnimation" operation which calls Play on this
  // component starts a new count that stays running.
  _animating = false;
  AskForNextAnimation(object);
}

void TriggerNextAnimation::Describe(Fields& fields) { fields.Operation("PlayNext", &TriggerNextAnimation::PlayNext); }

void TriggerNextAnimation::PlayNext() { AskForNextAnimation(object); }

void ResizeCamera::Describe(Fields& fields) {
  fields("DesignAspectHeight", DesignAspectHeight);
  fields("DesignAspectWidth", DesignAspectWidth);
  fields("Ppu", Ppu);
  fields("PpuScale", PpuScale);
  fields("AlignList", AlignList);
}

void ResizeCamera::Resize() {
  _designAspect = DesignAspectHeight / DesignAspectWidth;
  // With the defaults this is 1920 / (1 * 32) / 2 = 30 units, and the half width is 30 / (1920 /
  // 1080) = 16.875. The camera then stands at (16.875, -30).
  const float halfHeight = DesignAspectHeight / (PpuScale * Ppu) / 2;
  const float halfWidth = halfHeight / _designAspect;
  object->Get<Camera>()->orthographicSize = halfHeight;
  PerRun<GameConstant>() = {.SceneWidth = halfWidth, .AspectRatio = Screen::Aspect()};

  object->SetPosition({halfWidth, -halfHeight, object->Position().z});
  for (const Ref<Object>& aligned : AlignList)
    aligned->SetPosition({halfWidth, aligned->Position().y, aligned->Position().z});
}

void TextureStore::Write(std::string_view key, const Texture* picture) {
  Host().preferences->SetString(key, picture ? EncodeBase64(EncodePng(*picture)) : std::string());
}

std::shared_ptr<Texture> TextureStore::Read(std::string_view key) {
  const std::optional<std::string> bytes = DecodeBase64(Host().preferences->GetString(key));
  // Text that does not decode and text that decodes to nothing both end as null, before the
  // picture decoder is asked.
  return bytes && !bytes->empty() ? DecodeTexture(*bytes) : nullptr;
}

void ShareAppLink::Describe(Fields& fields) {
  fields("TextKey", TextKey);
  fields("Link", Link);
  fields("Image", Image);
  fields.Operation("Share", &ShareAppLink::Share);
  fields.Operation("ShareScore", &ShareAppLink::ShareScore);
}

void ShareAppLink::Share() { ShareScore(Inject<ILocalizationService>()->GetText(TextKey)); }

void ShareAppLink::ShareScore(const std::string& text) {
  const platform::ApplicationFacts& facts = Host().application->Facts();
  platform::SharedItem item;
  item.text = item.subject = fmt::format("{} #{}\n {}", text, ToLower(facts.productName), Link);
  item.link = Link;
  if (const auto picture = Image.Render(0)) {
    // The name is fixed, so each share with a picture overwrites the last one's file. It is
    // written before the sheet is given its path.
    item.imageFile = facts.dataFolder / "screenshot.png";
    SavePng(*picture, item.imageFile);
  }
  Host().shareSheet->Share(item);
}

void ShaderFix::OnStart() {
  const Ref<MeshRenderer> renderer = object->Get<MeshRenderer>();
  if (!renderer) return;
  const std::string& name = renderer->material.Name();
  if (!name.empty() && Content::Has("materials", name)) renderer->material = Material::Load(name);
}

}  // namespace game
