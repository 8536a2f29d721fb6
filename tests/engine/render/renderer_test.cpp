/*
 * Draws small scenes into an offscreen window and checks single pixels and the renderer's
 * statistics. The fixture gives every test a camera looking straight down, and Draw lets a frame
 * pass, draws, and reads the picture back into a member that At and IsShaded look into. A check
 * therefore sees the last Draw, not later changes to the scene. The tests cover shadows and what
 * is kept of them between frames, smoothing, interface panels, memory, and effects; the last one
 * saves and decodes pictures without a renderer.
 */
#include "engine/render/renderer.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using Rgb = glm::ivec3;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// Looks straight down on 20 by 20 metres of white ground, in a sun that throws shadows to the right.
class Drawing : public EngineTest {
 protected:
  Drawing() {
    // 200 pixels for 20 metres make 10 pixels a metre, which At and AddQuad rely on. The sun
    // stands at 45 degrees, so a shadow falls as far to the right as its caster is high.
    Screen::Resize({200, 200});
    camera = Spawn(R"({"position": [0, 30, 0], "rotation": [90, 0, 0], "Lighting": {"SunAngles": [45, 90]},
                       "Camera": {"Orthographic": true, "OrthographicSize": 10}})")
                 ->Get<Camera>();
    Spawn(R"({"MeshRenderer": {"Mesh": {"parts": [{"ground": 60, "color": "#cccccc"}]}}})");
  }

  static Ref<Object> Block(Vec3 position, Color color) {
    // Glowing surfaces keep their exact colour whatever the light, so tests can compare with pure
    // red, green or blue.
    const Ref<Object> block = Spawn(R"({"MeshRenderer": {"Mesh": {"parts": [{"box": 2, "glow": true}]}}})");
    block->SetPosition(position);
    block->Get<MeshRenderer>()->color = color;
    return block;
  }

  /// Adds a picture, or with none a green patch, to the lower left quarter of the screen.
  static void AddQuad(DrawList& list, std::shared_ptr<const Texture> texture, std::optional<Rect> clip = {}) {
    // White leaves the picture's colours as they are; without a picture red and blue drop to 0 and
    // green remains.
    const std::uint8_t rest = texture ? 255 : 0;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
      // Screen positions count upwards from the lower left, while the rows of a picture count down
      // from the top, hence 1 - y.
      list.vertices.push_back({{corner * 100.f, 0}, {corner.x, 1 - corner.y}, {rest, 255, rest, 255}});
    }
    // Indices and batches are replaced but vertices are appended, and the indices name the first
    // four, so a list takes one call.
    list.indices = {0, 1, 2, 2, 1, 3};
    list.batches = {{.texture = std::move(texture), .clip = clip, .indexCount = 6}};
  }

  /// At the highest quality, a red block drawn over the scene by a camera of its own, at (-2, -5).
  Ref<Camera> ShowModelAmongThePanels() {
    Quality::SetLevel(Quality::kHighest);
    // The model lies below the ground and is hidden from the main camera, so it can reach the
    // picture only through the overlay.
    camera->cullingMask = ~LayerMask::Of({"Preview"});
    const Ref<Camera> overlay = Spawn(R"({"position": [0, 0, 0], "rotation": [90, 0, 0],
      "Camera": {"Orthographic": true, "OrthographicSize": 10, "Overlay": true, "CullingMask": ["Preview"]}})")
                                    ->Get<Camera>();
    Block({-2, -20, -5}, {1, 0, 0})->SetLayer(LayerIndex("Preview"));
    return overlay;
  }

  void Draw() {
    // The frame must pass first, so that what the test has just changed takes effect before it is
    // drawn.
    Frames();
    renderer.Draw(interface);
    frame = renderer.ReadFrame();
  }

  /// At a point of the ground.
  Rgb At(int x, int z) const {
    // Rows run from the top: (-4, 5) is row 50, column 60. Valid are x from -10 to 9 and z from -9
    // to 10.
    const std::uint8_t* pixel = &frame.pixels.at(((100 - z * 10) * 200 + 100 + x * 10) * 4);
    return {pixel[0], pixel[1], pixel[2]};
  }
  // Compares with the ground at (-9, 9), which a test must leave lit and uncovered.
  bool IsShaded(int x, int z) const { return At(x, z).r < At(-9, 9).r - 30; }

  // Stands before the renderer, which takes it when constructed; members are built in this order.
  Window window{{.offscreen = true}};
  Renderer renderer{window};
  Ref<Camera> camera;
  InterfaceDrawing interface;
  Texture frame;
};

TEST_F(Drawing, ModelsShowWhereTheyStandAndCastShadowsAboveTheLowestQuality) {
  Block({-4, 5, 5}, {1, 0, 0});
  Block({-4, 2, 5}, {0, 1, 0});
  // The negative scale mirrors the block and turns its faces inside out, and it must show all the
  // same.
  Block({5, 1, -5}, {0, 0, 1})->SetLocalScale({-1, 1, 1});
  Block({500, 1, 0}, {0, 0, 1});
  for (const int quality : {0, 1, 2}) {
    Quality::SetLevel(quality);
    Draw();
    EXPECT_EQ(At(-4, 5), kRed);
    EXPECT_EQ(At(5, -5), kBlue);
    // The block at height 5 spans 4 to 6, so its shadow runs from -5 + 4 = -1 to -3 + 6 = 3 along
    // x, with 1 in the middle.
    EXPECT_EQ(IsShaded(1, 5), quality > 0);
    EXPECT_FALSE(IsShaded(-8, 5));
    // The ground and three blocks. The fourth block, at x = 500, is out of view and not counted.
    EXPECT_EQ(renderer.Statistics().models, 4);
  }
}

TEST_F(Drawing, TheHighestQualitySmoothsEdgesWithoutBlurringWhatLiesBetweenThem) {
  // Turned by 20 degrees, so that its sides cut across pixels instead of running along them.
  Block({0, 1, 0}, {1, 0, 0})->SetEuler({0, 20, 0});
  // Pixels that are neither the block's red nor the ground's grey, along the block's sides.
  const auto blended = [&] {
    int count = 0;
    for (std::size_t at = 0; at < frame.pixels.size(); at += 4) {
      const int r = frame.pixels[at], g = frame.pixels[at + 1];
      // Red well above green rules out the grey ground, and the two limits rule out the pure red
      // of the block.
      count += r > g + 40 && r < 250 && g > 20;
    }
    return count;
  };
  for (const int quality : {1, 2}) {
    Quality::SetLevel(quality);
    Draw();
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(blended() > 40, quality == 2) << blended();
  }
}

TEST_F(Drawing, AStillSceneIsDrawnOnceAndWhatMovesInItIsDrawnAgain) {
  const Ref<Object> block = Block({-4, 5, 5}, {1, 0, 0});
  for (const int quality : {0, 1, 2}) {
    Quality::SetLevel(quality);
    // Puts the block back where the round before has moved it from.
    block->SetPosition({-4, 5, 5});
    Draw();
    const Texture drawn = frame;
    for (int still = 0; still < 2; ++still) Draw();
    // With nothing changed the picture is kept: no draw calls, and the same pixels as before.
    EXPECT_EQ(renderer.Statistics().drawCalls, 0) << quality;
    EXPECT_EQ(frame.pixels, drawn.pixels);
    EXPECT_EQ(At(-4, 5), kRed);
    EXPECT_TRUE(IsShaded(1, 5) == (quality > 0) && !IsShaded(-8, 5));
    block->SetPosition({-4, 5, -5});
    Draw();
    EXPECT_GT(renderer.Statistics().drawCalls, 0);
    EXPECT_EQ(At(-4, -5), kRed);
    EXPECT_NE(At(-4, 5), kRed);
  }
}

TEST_F(Drawing, SceneryThatMovesOrGoesTakesItsShadowAlong) {
  const Ref<Object> moving = Block({-4, 5, 5}, kWhite), going = Block({-4, 5, -5}, kWhite);
  Draw();
  ASSERT_TRUE(IsShaded(1, 5) && IsShaded(1, -5));
  moving->SetPosition({-4, 5, 0});
  Draw();
  EXPECT_TRUE(!IsShaded(1, 5) && IsShaded(1, 0) && IsShaded(1, -5));
  going->Destroy();
  Draw();
  EXPECT_FALSE(IsShaded(1, -5));
}

TEST_F(Drawing, AShadowLeavesNothingBehindWhileItsCasterKeepsMoving) {
  const Ref<Object> block = Block({-4, 5, 5}, kWhite);
  for (const int z : {5, 0, -5, 5}) {
    block->SetPosition({-4, 5, z});
    Draw();
    for (const int shadow : {5, 0, -5}) EXPECT_EQ(IsShaded(1, shadow), shadow == z) << z << " " << shadow;
  }
}

TEST_F(Drawing, WhatHasMovedOnceIsNotTakenForSceneryAgain) {
  const Ref<Object> block = Block({-4, 5, 5}, kWhite);
  Draw();
  block->SetPosition({-4, 5, 0});
  Draw();
  // Counting starts after the block's first move has been drawn. From then on neither standing
  // still for 120 frames nor moving again may cost a redraw.
  int redraws = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Draw();
    redraws += renderer.Statistics().shadowRedraws;
  }
  block->SetPosition({-4, 5, -5});
  Draw();
  redraws += renderer.Statistics().shadowRedraws;
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(IsShaded(1, -5) && !IsShaded(1, 0) && !IsShaded(1, 5));
}

TEST_F(Drawing, ShadowsFollowTheViewAsItPansWithoutAllBeingDrawnAnew) {
  // Some of these stand beyond the first view, which ends at 10, so their shadows come in only as
  // the camera moves.
  const std::vector<Vec3> blocks{{-4, 5, 5}, {8, 5, -5}, {14, 5, 0}, {18, 5, 5}, {2, 5, 12}, {-6, 5, -10}};
  for (const Vec3 block : blocks) Block(block, kWhite);
  Draw();
  int redraws = 0;
  for (const Vec2 view : {Vec2(3, 0), Vec2(6, 0), Vec2(9, 0), Vec2(12, 0), Vec2(12, 4), Vec2(8, 6), Vec2(4, 2),
                          Vec2(0, -3), Vec2(-2, -6)}) {
    camera->object->SetPosition({view.x, 30, view.y});
    Draw();
    redraws += renderer.Statistics().shadowRedraws;
    // Each block's shadow lies 3 to 7 metres beyond it, and a metre to either side. Its edges are left unchecked.
    const auto shades = [&](int across, int z, float margin) {
      return std::ranges::any_of(blocks, [&](Vec3 block) {
        // Turns a place in the picture into metres to the right of the block. With the view at x =
        // 3, the block at x = 8 and a place at 9, this is 9 + 3 - 8 = 4, which is in the shadow.
        const float beyond = static_cast<float>(across) + view.x - block.x;
        return beyond > 3.5f - margin && beyond < 6.5f + margin &&
               std::abs(static_cast<float>(z) + view.y - block.z) < 0.5f + margin;
      });
    };
    for (int z = -9; z <= 9; ++z) {
      for (int across = -9; across <= 9; ++across) {
        const bool expected = shades(across, z, 0);
        // Margin 0 is the sure inside of a shadow and margin 1 reaches past its edge. Places
        // between the two are skipped.
        if (expected || !shades(across, z, 1)) {
          EXPECT_EQ(IsShaded(across, z), expected) << view.x << ", " << view.y << ": " << across << ", " << z;
        }
      }
    }
  }
  EXPECT_EQ(redraws, 0);
}

TEST_F(Drawing, AnOverlayModelLiesBetweenThePanelsBehindAndBeforeIt) {
  camera->cullingMask = ~LayerMask::Of({"Preview"});
  Spawn(R"({"position": [0, 0, 0], "rotation": [90, 0, 0],
    "Camera": {"Orthographic": true, "OrthographicSize": 10, "Overlay": true, "CullingMask": ["Preview"]}})");
  for (const float x : {-8.f, -2.f}) Block({x, -20, -5}, {1, 0, 0})->SetLayer(LayerIndex("Preview"));
  AddQuad(interface.behindModels, nullptr);
  const auto patch = std::make_shared<Texture>(Texture{1, 1, {0, 0, 255, 255}});
  // The clip ends at 40 pixels, which is x = -6, so the blue patch covers the model at -8 but not
  // the one at -2.
  AddQuad(interface.onScreen, patch, Rect{{0, 0}, {40, 100}});
  Draw();
  EXPECT_EQ(At(-8, -5), kBlue);
  // Between the two models the panel behind them shows.
  EXPECT_EQ(At(-5, -5), kGreen);
  EXPECT_EQ(At(-2, -5), kRed);

  patch->pixels = {255, 0, 0, 255};
  // The version goes up along with the pixels, and the next draw must show the new colour.
  ++patch->version;
  Draw();
  EXPECT_EQ(At(-8, -2), kRed);
}

TEST_F(Drawing, TheSmoothedSurfaceOfModelsAmongThePanelsIsKeptOnlyWhileOneShows) {
  const Ref<Camera> overlay = ShowModelAmongThePanels();
  // Four samples of a colour and a depth, against a frame and a kept picture of the scene.
  const std::size_t smoothed = std::size_t{8} * 4 * 200 * 200, unsmoothed = std::size_t{8} * 2 * 200 * 200;
  Draw();
  EXPECT_GE(renderer.Statistics().surfaceBytes, smoothed);
  EXPECT_EQ(At(-2, -5), kRed);

  overlay->SetEnabled(false);
  Draw();
  EXPECT_LE(renderer.Statistics().surfaceBytes, unsmoothed);
  overlay->SetEnabled(true);
  Draw();
  EXPECT_GE(renderer.Statistics().surfaceBytes, smoothed);
  EXPECT_EQ(At(-2, -5), kRed);
}

#ifdef __SANITIZE_ADDRESS__
#define ADDRESS_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZED
#endif
#endif

/// In bytes, what the process holds in memory now.
std::size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  // The second number is the resident memory in pages, taken as 4096 bytes each. If the file
  // cannot be read the result is 0.
  statm >> total >> resident;
  return resident * 4096;
}

TEST_F(Drawing, ASmoothedSurfaceLetGoIsHandedBackAtOnce) {
#ifdef ADDRESS_SANITIZED
  GTEST_SKIP() << "the address sanitizer keeps what was freed for a while, to catch its use";
#endif
  // Large enough to stand out from whatever else the process holds.
  Screen::Resize({1200, 1200});
  const Ref<Camera> overlay = ShowModelAmongThePanels();
  Block({4, 1, 4}, {0, 0, 1});
  Spawn(R"({"position": [-5, 0, -5], "Decal": {"Shape": "Disc", "Color": "#0000ff"}})");
  // With a game's pause between frames, as a software renderer on threads of its own takes it.
  const auto frame = [&] {
    // Draws without letting a frame pass or reading the picture back, so little besides the
    // renderer's own surfaces moves the memory in use.
    renderer.Draw(interface);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  // About 46 million bytes. Three quarters of it, 34.6 million, must be gone two frames after the
  // overlay is switched off, which leaves room for other changes.
  const std::size_t smoothed = std::size_t{8} * 4 * 1200 * 1200;
  // Repeated, as a surface made anew must be handed back just like the first.
  for (int round = 0; round < 3; ++round) {
    overlay->SetEnabled(true);
    for (int i = 0; i < 10; ++i) frame();
    const std::size_t shown = Resident();
    overlay->SetEnabled(false);
    frame();
    frame();
    EXPECT_LT(Resident() + smoothed * 3 / 4, shown) << "round " << round;
  }
}

TEST_F(Drawing, ACamerasTextureShowsItsViewTheRightWayUp) {
  Block({6, 1, 6}, {1, 0, 0});
  camera->target = MakeRenderTexture(100, 100);
  AddQuad(interface.onScreen, camera->target);
  Draw();
  // The texture fills the lower left quarter at half scale, so the block at (6, 6) appears at -10
  // + 16 / 2 = -2 both ways. Upside down it would be at z = -8.
  EXPECT_EQ(At(-2, -2), kRed);
  EXPECT_NE(At(-2, -8), kRed);
  // With a target set the camera draws into it alone, and the rest of the screen stays black.
  EXPECT_EQ(At(6, 6), Rgb(0));
}

TEST_F(Drawing, ParticlesStayWhereTheyWereBornAndTrailsAndDecalsShow) {
  Spawn(R"({"position": [-5, 0, -5], "Decal": {"Shape": "Disc", "Color": "#0000ff"}})");
  const Ref<Object> rocket = Spawn(R"({"position": [-5, 2, 5],
    "TrailRenderer": {"Time": 1, "Width": 3, "Gradient": "#00ff00"},
    "ParticleSystem": {"PlayOnAwake": true, "Effect": {"emitters": [{"shape": "Disc", "burst": 1, "size": 2, "colors": "#ff0000"}]}}})");
  // Lets the particle be born at the first place before the rocket moves away.
  Frames(3);
  rocket->SetPosition({5, 2, 5});
  Draw();
  EXPECT_EQ(At(-5, -5), kBlue);
  EXPECT_EQ(At(-5, 5), kRed);
  // The trail joins the two places along z = 5, so it covers x = 2.
  EXPECT_GT(At(2, 5).g, At(2, 5).r + 150);
  // Longer than the trail's time of 1, after which both places show bare ground again.
  Pass(1.2);
  Draw();
  EXPECT_EQ(At(-5, 5), At(-9, 9));
  EXPECT_EQ(At(2, 5), At(-9, 9));
}

TEST(Pictures, APngComesBackAsItWasSavedAndRubbishAsNothing) {
  const TempFolder folder;
  // The second pixel is partly transparent, and its colour must come back unchanged all the same.
  const Texture picture{2, 1, {1, 2, 3, 255, 250, 128, 0, 64}};
  SavePng(picture, folder.Path() / "a.png");
  // Saving does not create the folder "no"; it throws instead.
  EXPECT_THROW(SavePng(picture, folder.Path() / "no" / "a.png"), std::runtime_error);
  std::ostringstream file;
  file << std::ifstream(folder.Path() / "a.png").rdbuf();
  const std::string png = file.str();
  EXPECT_EQ(DecodeTexture(png)->pixels, picture.pixels);
  // The drawing is twice as wide as high, so a width of 16 goes with a height of 8.
  EXPECT_EQ(DecodeTexture(R"(<svg width="4" height="2"><rect width="4" height="2"/></svg>)", 8)->width, 16);

  // Byte 16 of a PNG is the highest byte of its width, so the replaced one claims over two
  // thousand million pixels a row. Cut-off and unfinished input must give null as well, without
  // throwing.
  for (const std::string& bytes : {std::string(), std::string("hello"), png.substr(0, 40), std::string("\xff\xd8\xff"),
                                   std::string(png).replace(16, 1, "\x7f"), std::string("<svg")}) {
    EXPECT_EQ(DecodeTexture(bytes), nullptr);
  }
}

}  // namespace
