/*
 * Checks what comes before any drawing: models read from JSON, shipped art, portraits, the
 * camera's geometry, visibility and particle lifetimes. Models are judged by the volume their
 * triangles enclose, portraits by single pixels of the finished picture. Cameras are tested by
 * turning a point into screen coordinates and back along each route they offer. Visibility and
 * effects change with the frames that pass, so those tests let frames run and then ask.
 */
#include "engine/anim/animator_graph.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_format.h"
#include "engine/render/portrait.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using testing::HasSubstr;

// Wraps a single part as a whole model, so each case needs to spell out only the part.
Geometry ModelOf(const std::string& part) { return ReadModel(Data::Parse(R"({"parts": [)" + part + "]}", "test")); }

/// Comes out right only for a closed surface whose faces all point outwards.
float VolumeOf(const Geometry& geometry) {
  float volume = 0;
  for (const Triangle& triangle : geometry.triangles) {
    // Each triangle forms a tetrahedron with this point, and the signed volumes add up. For a
    // closed surface the point does not matter. One off the axes makes a lost face show, which
    // would add nothing if its plane ran through the point.
    const Vec3 origin(3, 5, 7);
    volume += Dot(triangle.corners[0] - origin, Cross(triangle.corners[1] - origin, triangle.corners[2] - origin)) / 6;
  }
  return volume;
}

using Models = EngineTest;

TEST_F(Models, EveryShapeIsClosedAndFacesOutwards) {
  // The round shapes take a radius: with 4 sides, a radius of 1 gives a square of area 2, so the
  // cylinder holds 2 * 2 = 4 and the cone 2 * 3 / 3 = 2. The beam is as long as its two points are
  // apart, 5. The last case doubles a box by its inner mirror, makes 4 of each by the outer one
  // and repeats that 3 times: 24.
  const std::pair<std::string, float> kCases[] = {
      {R"({"box": [1, 2, 3]})", 6},
      {R"({"box": 2, "bevel": 0.1})", 7.885f},
      {R"({"box": 3, "taper": 0, "shear": [1, 0]})", 9},
      {R"({"wedge": 2})", 4},
      {R"({"cylinder": [1, 2], "sides": 4})", 4},
      {R"({"cone": [1, 3], "sides": 4})", 2},
      {R"({"sphere": 1, "sides": 64})", 4.17f},
      {R"({"dome": 1, "sides": 64})", 2.09f},
      {R"({"extrude": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "width": 2})", 6},
      {R"({"beam": [[0, 4, 0], [3, 0, 0]], "width": 1})", 5},
      {R"({"parts": [{"box": 1, "at": 2, "mirror": "z"}], "mirror": "xy", "repeat": 3, "step": [2, 0, 0]})", 24}};
  for (const auto& [part, volume] : kCases) EXPECT_NEAR(VolumeOf(ModelOf(part)), volume, 0.02f) << part;
}

TEST_F(Models, MistakesAreReportedAndLeaveAPlainBox) {
  AddContent("models/loop.json", R"({"parts": [{"model": "loop"}]})");
  Restart();
  const std::pair<std::string, std::string> kCases[] = {{R"({"model": "loop"})", "does not include itself"},
                                                        {R"({"box": 1, "cone": 1})", "expected one of box"},
                                                        {R"({"box": 1, "joint": "tail"})", "a joint of the model"},
                                                        {R"({"box": 1, "mirror": "w"})", "axes"}};
  for (const auto& [part, message] : kCases) {
    // A plain name for the lambda to capture, which not every compiler allows for a structured
    // binding.
    const std::string& written = part;
    EXPECT_THAT([&] { ModelOf(written); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
  }
  // Loading by name does not throw as ModelOf does: it logs the error and yields a box with sides
  // of 1.
  EXPECT_EQ(Mesh::Load("loop").GetBounds().Size(), kOne);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("loop.json")));
}

TEST_F(Models, AllShippedArtLoads) {
  for (const std::string& name : Content::Names("models")) Mesh::Load(name).GetGeometry();
  for (const std::string& name : Content::Names("materials")) Material::Load(name);
  for (const std::string& name : Content::Names("animations")) AnimatorGraph::Load(name);
  for (const std::string& name : Content::Names("effects")) Spawn(R"({"ParticleSystem": {"Effect": ")" + name + "\"}}");
  for (const std::string& name : Content::Names("portraits")) {
    const auto& pixels = LoadPortrait(name)->pixels;
    // A pixel has four bytes, so one full byte in 400 stands for about one opaque pixel in a
    // hundred.
    EXPECT_GT(std::ranges::count(pixels, 255), std::ssize(pixels) / 400) << name << " shows next to nothing";
  }
}

TEST_F(Models, APortraitShowsTheNearestFaceInItsMaterial) {
  // Four units over 20 pixels make 5 pixels a unit. The view is turned by 180 degrees, so larger z
  // is nearer and positive x lies on the left: the small box at (1, 1, 2) covers pixel (5, 5) and
  // hides the wide one. The material's green replaces the mesh's own blue for "front".
  const auto picture = DrawPortrait(Data::Parse(R"({"Size": 20, "View": [0, 180], "Focus": 0, "Height": 4,
    "Material": {"front": "#00ff00"},
    "Mesh": {"colors": {"front": "#0000ff"}, "parts": [{"glow": true, "parts": [
      {"box": 1, "at": [1, 1, 2], "color": "front"}, {"box": [4, 2, 1], "at": [0, 1, 0], "color": "#ff0000"}]}]}})",
                                                "test")
                                        .As<Portrait>());
  const auto at = [&](int x, int y) {
    const auto pixel = picture->pixels.begin() + (y * 20 + x) * 4;
    return std::vector<int>(pixel, pixel + 4);
  };
  EXPECT_THAT(at(5, 5), testing::ElementsAre(0, 255, 0, 255));
  EXPECT_THAT(at(15, 5), testing::ElementsAre(255, 0, 0, 255));
  // This pixel is at y = -1, below both boxes, and so stays transparent.
  EXPECT_EQ(at(10, 15)[3], 0);
}

using Cameras = EngineTest;

TEST_F(Cameras, PointsRaysAndMatricesAgree) {
  const auto camera = Spawn(R"({"position": [3, 20, -9], "rotation": [45, 30, 0], "Camera": {}})")->Get<Camera>();
  // The point lies to the right of the camera's axis and above it, so both screen coordinates must
  // exceed those of the middle, 640 and 360.
  const Vec3 point = camera->object->ToWorld({2, 1, 25});
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    const Vec3 onScreen = camera->WorldToScreen(point);
    EXPECT_GT(onScreen.x, 640);
    EXPECT_GT(onScreen.y, 360);
    EXPECT_LT(Distance(camera->ScreenToWorld(onScreen), point), 1e-3f);
    const Ray ray = camera->ScreenToRay(onScreen);
    // Holds only if the ray's direction has a length of 1, since a distance is passed as the
    // parameter.
    EXPECT_LT(Distance(ray.At(Distance(ray.origin, point)), point), 1e-3f);
    const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1);
    // Dividing by w gives -1 to 1, and halving and shifting gives the viewport's 0 to 1.
    EXPECT_LT(Distance(Vec2(clip) / clip.w * 0.5f + 0.5f, camera->ScreenToViewport(onScreen)), 1e-4f);
  }
}

class Watcher : public Component {
 public:
  void OnBecameVisible() override { heard += '+'; }
  void OnBecameInvisible() override { heard += '-'; }

  std::string heard;
};

TEST_F(Cameras, FiguresHearWhenTheyComeIntoViewWithoutAnyDrawing) {
  const auto camera = Spawn(R"({"Camera": {}})")->Get<Camera>();
  const Ref<Object> figure = Spawn(R"({"position": [0, 0, 20], "SkinnedMeshRenderer": {"Mesh": "soldier"}})");
  const auto watcher = figure->Add<Watcher>();
  EXPECT_FALSE(figure->Get<MeshRenderer>()->IsVisible());
  Frames(2);
  EXPECT_TRUE(figure->Get<MeshRenderer>()->IsVisible());
  // Behind the camera, inside the edge of the view, outside it, and back in front: one sign for
  // each move, after the first "+".
  for (const Vec3 place : {Vec3(0, 0, -20), Vec3(19, 0, 20), Vec3(30, 0, 20), Vec3(0, 0, 20)}) {
    figure->SetPosition(place);
    Frames(2);
  }
  // A mask without the figure's layer counts as leaving the view, which adds the last "-".
  camera->cullingMask = LayerMask::Of({"Map"});
  Frames();
  EXPECT_EQ(watcher->heard, "+-+-+-");
}

using Effects = EngineTest;

TEST_F(Effects, ALoopPlaysUntilStoppedAndItsLastParticleHasGone) {
  const auto smoke = Spawn(R"({"ParticleSystem": {"Effect": {"loop": true, "emitters": [{"rate": 5, "life": 1}]}}})")
                         ->Get<ParticleSystem>();
  EXPECT_FALSE(smoke->IsPlaying());
  smoke->Play();
  Pass(5);
  // At 5 a second the last particle is at most 0.2 old here and lives for 1, so it is still there
  // after 0.8 and gone after 1.2.
  smoke->Stop();
  Pass(0.8);
  EXPECT_TRUE(smoke->IsPlaying());
  Pass(0.4);
  EXPECT_FALSE(smoke->IsPlaying());
}

}  // namespace
