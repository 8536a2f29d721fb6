/*
 * Draws particle effects without storing any particle. A ParticleSystem keeps its runs, each with
 * a start, a stop and a seed, and the recent places of its object. Draw works out from the clock
 * which particles can be alive, and DrawParticle derives each one's whole course from its age and
 * a Scatter seeded by run, emitter and index, so it comes out the same in each frame. Begin opens
 * a run, and OnLateUpdate records places and drops what has run out.
 */
#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/render/effect_canvas.h"
#include "engine/render/effects.h"
#include "engine/render/lighting.h"
#include "engine/render/named_asset.h"
#include "engine/render/scatter.h"

namespace engine {
namespace {

// The stop time of a looping run. Begin compares against it to see whether the loop is still
// going.
constexpr double kNever = 1e30;

/// One kind of particle of an effect; see content/effects/README.md. A Vec2 is a range to draw from.
struct Emitter {
  EffectShape shape = EffectShape::Puff;
  int burst = 0;
  float rate = 0;
  float delay = 0;
  Vec2 life{1};
  Vec3 at = kZero;
  Vec3 area = kZero;
  Vec3 direction = kUp;
  Vec2 spread{0, 180};
  Vec2 speed{0};
  float drag = 0;
  float gravity = 0;
  Vec3 wind = kZero;
  Vec2 size{1};
  std::vector<float> grow{1};
  float spin = 0;
  float stretch = 0;
  Gradient colors;
  float glow = 0;
  bool flat = false;
  bool lands = false;
  bool follows = false;

  void Describe(Fields& fields) {
    fields("shape", shape);
    fields("burst", burst);
    fields("rate", rate);
    fields("delay", delay);
    fields("life", life);
    fields("at", at);
    fields("area", area);
    fields("direction", direction);
    fields("spread", spread);
    fields("speed", speed);
    fields("drag", drag);
    fields("gravity", gravity);
    fields("wind", wind);
    fields("size", size);
    fields("grow", grow);
    fields("spin", spin);
    fields("stretch", stretch);
    fields("colors", colors);
    fields("glow", glow);
    fields("flat", flat);
    fields("lands", lands);
    fields("follows", follows);
    // DrawParticle divides by a life drawn from this range, so it must not reach 0.
    if (life.x <= 0 || life.y < life.x) fields.Source()["life"].Expected("seconds above 0, the shorter first");
    if (grow.empty()) fields.Source()["grow"].Expected("at least one factor");
  }

  float GrowthAt(float t) const {
    const float position = t * static_cast<float>(grow.size() - 1);
    const auto index = static_cast<std::size_t>(position);
    // Factors 1, 3, 2 at t 0.75 give position 1.5, halfway from 3 to 2, so 2.5. The min lets a
    // single factor serve as its own neighbour.
    return Lerp(grow[index], grow[std::min(index + 1, grow.size() - 1)], glm::fract(position));
  }

  Vec3 Launch(Scatter& scatter) const {
    // Drawing the cosine, not the angle, spreads headings evenly over the sphere instead of
    // crowding them at the poles. Spread is measured from the direction, so 0 to 180 covers all
    // headings.
    const float along = scatter.Range(std::cos(spread.x * kDegToRad), std::cos(spread.y * kDegToRad));
    const float around = scatter.Range(0, 2 * kPi);
    const float out = std::sqrt(std::max(0.f, 1 - along * along));
    const Vec3 heading(std::cos(around) * out, along, std::sin(around) * out);
    return Quat(kUp, Normalized(direction)) * heading * scatter.Range(speed.x, speed.y);
  }
};

struct Birth {
  Vec3 position;
  Quat rotation;
  float scale;
  Color tint;
};

// Takes the Scatter by value and draws from it in a fixed order. Adding, removing or swapping a
// draw changes the look of what is drawn after it.
void DrawParticle(EffectCanvas& canvas, const Emitter& emitter, const Birth& birth, float age, Scatter scatter) {
  const float t = age / scatter.Range(emitter.life.x, emitter.life.y);
  // The age has the delay taken off, so it is negative until the delay is over.
  if (t < 0 || t >= 1) return;

  const Vec3 start = emitter.at + emitter.area * Vec3{scatter.Signed(), scatter.Signed(), scatter.Signed()};
  const Vec3 launch = birth.rotation * emitter.Launch(scatter);
  const float speedLeft = std::exp(-emitter.drag * age);
  // The distance covered per unit of launch speed while drag slows it: with drag 2 after 1 second
  // about 0.43 instead of 1. Zero drag needs its own case, as it would divide by zero.
  const float coasted = emitter.drag > 0 ? (1 - speedLeft) / emitter.drag : age;
  const Vec3 fall = kUp * (-emitter.gravity * age);
  // fall is a speed, so half of it times the age is the way fallen: gravity 10 for 2 seconds gives
  // a speed of 20 and a drop of 20.
  Vec3 offset = birth.rotation * start + launch * coasted + (emitter.wind + fall * 0.5f) * age;
  // The floor is the height of the place where the particle was born, not the ground of the scene.
  if (emitter.lands) offset.y = std::max(offset.y, 0.f);

  const Vec3 center = birth.position + offset * birth.scale;
  const float size = scatter.Range(emitter.size.x, emitter.size.y) * emitter.GrowthAt(t) * birth.scale;
  const Color own = emitter.colors.At(t);
  const Color tint = birth.tint;
  const EffectCanvas::Brush brush{
      emitter.shape, {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a}, emitter.glow};
  // A puff keeps its lit side up.
  const float tilt = scatter.Signed() * (emitter.shape == EffectShape::Puff ? 0.6f : kPi);
  const float angle = tilt + scatter.Signed() * emitter.spin * kDegToRad * age;

  if (emitter.flat) {
    canvas.Mark(brush, center, size, angle);
  } else if (emitter.stretch > 0) {
    canvas.Streak(brush, center, size, (launch * speedLeft + fall) * emitter.stretch * birth.scale);
  } else {
    canvas.Sprite(brush, center, size, angle);
  }
}

}  // namespace

struct ParticleEffect {
  float seconds = 0;
  bool loop = false;
  bool realTime = false;
  std::vector<Emitter> emitters;
  /// For how long after the emitters stop a particle can still be out.
  float afterlife = 0;

  void Describe(Fields& fields) {
    fields("seconds", seconds);
    fields("loop", loop);
    fields("realTime", realTime);
    fields.Require("emitters", emitters);
    // The longest over the emitters: a delay of 0.5 and lives of up to 2 make 2.5.
    for (const Emitter& emitter : emitters) afterlife = std::max(afterlife, emitter.delay + emitter.life.y);
  }
};

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Fields& fields) {
  Data effect;
  fields("Effect", effect);
  fields("PlayOnAwake", playOnAwake);
  fields("Tint", tint);
  fields.Operation("Play", &ParticleSystem::Play);
  if (!effect.IsText()) {
    _effect = effect.As<std::shared_ptr<ParticleEffect>>();
  } else if (NamesAsset(effect, "effects")) {
    _effect = Content::Load<ParticleEffect>("effects", effect.Text());
  }
}

// Times in runs and places come from this one clock, so they can be compared with each other.
double ParticleSystem::Clock() const { return _effect && _effect->realTime ? Time::RealNow() : Time::Now(); }

void ParticleSystem::Play() {
  for (const Ref<ParticleSystem>& system : object->GetAllInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Begin() {
  if (!_effect || !IsLive()) return;
  const double now = Clock();
  const double stop = _effect->loop ? kNever : now + _effect->seconds;
  if (!_runs.empty()) {
    Run& last = _runs.back();
    // A loop that is still going is left alone, and playing twice at the same moment starts one
    // run only.
    if (last.stop == stop && (_effect->loop || last.start == now)) return;
    // The earlier run stops emitting, but its particles live out their time.
    last.stop = std::min(last.stop, now);
  }
  _runs.push_back({now, stop, object->Id() * 7919 + _playCount++});
  // Gives PlaceAt an entry to work with even if Draw comes before the next late update.
  RecordPlace();
}

void ParticleSystem::Stop() {
  for (const Ref<ParticleSystem>& system : object->GetAllInChildren<ParticleSystem>()) {
    // min keeps a run that has already ended from being extended. Particles that are out remain,
    // whereas Clear removes them at once.
    for (Run& run : system->_runs) run.stop = std::min(run.stop, system->Clock());
  }
}

void ParticleSystem::Clear() {
  for (const Ref<ParticleSystem>& system : object->GetAllInChildren<ParticleSystem>()) system->_runs.clear();
}

bool ParticleSystem::IsPlaying() const { return !_runs.empty(); }

void ParticleSystem::OnEnable() {
  Visual::OnEnable();
  if (playOnAwake) Begin();
}

void ParticleSystem::OnDisable() {
  Visual::OnDisable();
  _runs.clear();
  _places.clear();
}

void ParticleSystem::OnLateUpdate() {
  if (_runs.empty()) return;
  const double expired = Clock() - _effect->afterlife;
  if (Clock() <= _runs.back().stop) RecordPlace();
  // A run that stopped at 3 with an afterlife of 2 goes once the clock passes 5. Of the places
  // before that limit the latest is kept, as births just after it are placed between it and the
  // next.
  std::erase_if(_runs, [&](const Run& run) { return run.stop < expired; });
  while (_places.size() > 1 && _places[1].time < expired) _places.erase(_places.begin());
}

void ParticleSystem::RecordPlace() {
  // Replacing an entry of the same time keeps the times apart, so PlaceAt does not divide by zero.
  if (!_places.empty() && _places.back().time == Clock()) _places.pop_back();
  _places.push_back({Clock(), object->Position(), object->Rotation()});
}

ParticleSystem::Place ParticleSystem::PlaceAt(double time) const {
  // Finds the first place later than the time. Times outside the record take its nearest end.
  // Between places at 1.0 and 1.2, time 1.05 lies a quarter of the way; the rotation is that of
  // the earlier place. The record must not be empty.
  const auto after = std::ranges::upper_bound(_places, time, {}, &Place::time);
  if (after == _places.begin()) return *after;
  const Place& before = *std::prev(after);
  if (after == _places.end()) return before;
  const auto t = static_cast<float>((time - before.time) / (after->time - before.time));
  return {time, Lerp(before.position, after->position, t), before.rotation};
}

void ParticleSystem::Draw(EffectCanvas& canvas) const {
  if (_runs.empty()) return;
  const double now = Clock();
  const Place present{now, object->Position(), object->Rotation()};
  const float scale = object->Scale().y;
  // The lowest quality leaves out every third particle.
  const bool thinned = Quality::Level() == 0;

  for (const Run& run : _runs) {
    // Runs with neighbouring seeds start 31 apart, so up to 31 emitters of one share no seed with
    // the next.
    std::uint32_t seed = run.seed * 31;
    for (const Emitter& emitter : _effect->emitters) {
      ++seed;
      const auto draw = [&](int index, double born) {
        // Going by the index leaves out the same particles in each frame, so none flicker.
        if (thinned && index % 3 == 2) return;
        const Place place = emitter.follows ? present : PlaceAt(born);
        DrawParticle(canvas, emitter, {place.position, place.rotation, scale, tint},
                     static_cast<float>(now - born) - emitter.delay, Scatter(seed, static_cast<std::uint32_t>(index)));
      };
      for (int i = 0; i < emitter.burst; ++i) draw(i, run.start);
      if (emitter.rate <= 0) continue;
      // Skips those that even the longest life cannot have kept: 5 seconds into a run, with rate
      // 10, no delay and lives of up to 2, it starts at 30 and ends at 50.
      const int oldest = std::max(0, FloorToInt((now - run.start - emitter.delay - emitter.life.y) * emitter.rate));
      const int newest = FloorToInt((std::min(now, run.stop) - run.start) * emitter.rate);
      // Indices go on after the burst's, so no two particles of an emitter in one run draw the
      // same random numbers.
      for (int i = oldest; i <= newest; ++i) draw(emitter.burst + i, run.start + i / static_cast<double>(emitter.rate));
    }
  }
}

}  // namespace engine
