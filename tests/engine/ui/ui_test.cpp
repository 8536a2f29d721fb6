/*
 * Drives the interface as a user would: scenes written as text are spawned under a canvas,
 * fingers, keys and the wheel are fed in, and the tests read back rectangles, recorded events or
 * drawn output. Show puts a UiProbe on the root, which hears the operations named in the scene and
 * the pointer events of widgets below it. Fed input takes effect as frames run, so the helpers
 * that send it also advance the loop. Screen coordinates have y pointing up from the bottom edge.
 */
#include "engine/ui/ui.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/atlas.h"
#include "engine/ui/drawing.h"
#include "engine/ui/inspect.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down what it hears.
class UiProbe : public Component, public IPressHandler, public IDragHandler, public IBackKeyHandler {
 public:
  // Scene text refers to these operations by name, as in "OnClick": "OnPress". OnText takes a
  // string because a text field hands over its contents.
  void Describe(Fields& fields) override {
    fields.Operation("OnPress", [this] { heard.push_back("press"); });
    fields.Operation("OnText", [this](const std::string& text) { heard.push_back(text); });
  }
  void OnPointerDown(const Pointer&) override { heard.push_back("down"); }
  void OnPointerUp(const Pointer&) override { heard.push_back("up"); }
  void OnBeginDrag(const Pointer&) override { heard.push_back("begin"); }
  void OnEndDrag(const Pointer&) override { heard.push_back("end"); }
  void OnBackKey() override { heard.push_back("back"); }

  std::vector<std::string> heard;
};
REGISTER_COMPONENT(UiProbe);

/// At 1920 x 1080, where a canvas unit is a pixel.
class UiTest : public EngineTest {
 protected:
  UiTest() { Screen::Resize({1920, 1080}); }

  void Show(std::string_view children) {
    // The doubled braces are how fmt writes a single one. Braces inside children are left alone,
    // as it is an argument, so a name like "Cell{i}" arrives unchanged. The frame lets the layout
    // settle before a test reads a rectangle.
    root = Spawn(fmt::format(R"({{"Canvas": {{}}, "UiProbe": {{}}, "children": [{}]}})", children));
    Frames();
  }

  // Searches below the current root, so a test that does not use Show must set root itself first.
  Ref<Object> Named(std::string_view name) const { return root->FindDescendant(name); }
  Vec2 CenterOf(std::string_view name) const { return ScreenRectOf(*Named(name)).Center(); }
  // Empties the record as it reads it, even though the method is const, so two calls in a row
  // never return the same event.
  std::vector<std::string> Heard() const { return std::exchange(root->Get<UiProbe>()->heard, {}); }

  // Left, bottom, right and top, rounded to whole pixels so that they can be compared exactly.
  Vec4 Edges(std::string_view name) const {
    const Rect rect = ScreenRectOf(*Named(name));
    return glm::round(Vec4(rect.min, rect.max));
  }

  // The finger comes down and lifts before any frame runs, so the interface must not lose a press
  // that begins and ends between two frames.
  void Drag(Vec2 from, Vec2 to) {
    InputFeed::FingerDown(1, from);
    InputFeed::FingerUp(1, to);
    Frames(2);
  }
  void Tap(std::string_view name) { Drag(CenterOf(name), CenterOf(name)); }

  void Press(Key key) {
    InputFeed::KeyPress(key, true);
    InputFeed::KeyPress(key, false);
    Frames(2);
  }

  Ref<Object> root;
};

TEST_F(UiTest, WidgetsFollowTheirAnchorsThroughResizesAndTweens) {
  Show(R"({"name": "Corner", "Widget": {"Anchor": "TopRight", "Position": [-20, -10], "Size": [200, 100]}},
          {"name": "Strip", "Widget": {"Anchor": "FillBottom", "Inset": [10, 0, 30, 0], "Size": 60}})");
  // The right edge is 1920 - 20 and the top is 1080 - 10; the size of 200 by 100 extends from
  // there to the left and down.
  EXPECT_EQ(Edges("Corner"), Vec4(1700, 970, 1900, 1070));
  EXPECT_EQ(Edges("Strip"), Vec4(10, 0, 1890, 60));

  const Ref<Object> corner = Named("Corner");
  Tween::LocalMoveAxis(corner, 0, corner->LocalPosition().x - 80, 0.1f);
  // Runs beside a tween of the local x. Neither may overwrite the other's axis: x ends at -20 - 80
  // = -100 and y at -40.
  corner->Get<Widget>()->MoveToY(-40, 0.2f);
  Pass(0.3);
  EXPECT_EQ(corner->Get<Widget>()->AnchoredPosition(), Vec2(-100, -40));

  Screen::Resize({720, 540});
  Frames();
  // A canvas unit is now half a pixel, so the right edge is 720 - 100 / 2 = 670 and the top is 540
  // - 40 / 2 = 520.
  EXPECT_EQ(Edges("Corner"), Vec4(570, 470, 670, 520));
}

TEST_F(UiTest, APressReachesOnlyAButtonThatIsThereToBePressed) {
  // The dimmer comes after the button and so lies over it once it is made active.
  Show(R"({"name": "Go", "template": "UiButton", "Button": {"OnClick": "OnPress"}},
          {"template": "UiDimmer", "active": false})");
  const Ref<Object> button = Named("Go");
  const auto presses = [&](Vec2 offset = Vec2(0)) {
    Drag({960, 540}, Vec2(960, 540) + offset);
    return std::ranges::count(Heard(), "press");
  };
  EXPECT_EQ(presses(), 1);
  // Comes down on the button but lifts 400 pixels to its right, which must not count as a press.
  EXPECT_EQ(presses({400, 0}), 0);

  // Each entry puts one obstacle in place or takes it away again. The press that works afterwards
  // shows that the obstacle was what stopped the one before, and leaves the button ready for the
  // next entry.
  const std::function<void(bool)> obstacles[] = {
      [&](bool on) { button->Get<Button>()->interactable = !on; }, [&](bool on) { button->SetActive(!on); },
      [&](bool on) { button->SetLocalScale(Vec3(on ? 0 : 1)); },   [&](bool on) { Named("Dimmer")->SetActive(on); },
      [&](bool on) { root->Get<Canvas>()->SetEnabled(!on); },
  };
  for (const auto& obstacle : obstacles) {
    obstacle(true);
    EXPECT_EQ(presses(), 0);
    obstacle(false);
    EXPECT_EQ(presses(), 1);
  }
}

TEST_F(UiTest, AFingerThatComesDownOrLiftsOnAWidgetIsTheInterfacesEvenOnceTheWidgetHasGone) {
  Show(R"({"name": "Go", "template": "UiButton", "Button": {"OnClick": "OnPress"}})");
  const Vec2 button = CenterOf("Go");
  const Vec2 open{100, 100};
  struct Case {
    Vec2 down, across, up;
    std::array<bool, 3> taken;  ///< As it comes down, moves and lifts.
  };
  // Where a finger comes down decides who owns it: one from the button stays taken over open
  // ground, and one from open ground may cross the button untaken. Lifting on the button takes
  // that last moment alone.
  const Case cases[] = {
      {button, open, open, {true, true, true}},
      {open, button, open, {false, false, false}},
      {open, open, button, {false, false, true}},
      {button, button, button, {true, true, true}},  // the button goes after the press
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    SCOPED_TRACE(index);
    const Case& each = cases[index];
    std::array<bool, 3> taken{};
    InputFeed::FingerDown(1, each.down);
    Frames();
    taken[0] = IsPointerTakenByInterface();
    // The button goes while the finger is still held on it. This must be the last case, since the
    // others need the button.
    if (index == std::size(cases) - 1) Named("Go")->Destroy();
    InputFeed::FingerMove(1, each.across);
    Frames();
    taken[1] = IsPointerTakenByInterface();
    InputFeed::FingerUp(1, each.up);
    Frames();
    // The lifted touch is still listed in this frame, so the question by finger can be asked as
    // well; one frame later nothing is taken.
    taken[2] = IsPointerTakenByInterface() && IsTakenByInterface(Input::Touches().at(0).fingerId);
    EXPECT_EQ(taken, each.taken);
    Frames();
    EXPECT_FALSE(IsPointerTakenByInterface()) << "with no finger down";
  }
  EXPECT_FALSE(Named("Go"));
}

TEST_F(UiTest, ADragIsReportedInOrderWhileTimeStandsStill) {
  Show(R"({"name": "Slot", "Widget": {}, "Image": {}})");
  Time::SetScale(0);
  Drag(CenterOf("Slot"), {100, 100});
  // The slot has no handler, so its events reach the probe on the root. The lift is reported
  // before the end of the drag.
  EXPECT_THAT(Heard(), ElementsAre("down", "begin", "up", "end"));
  EXPECT_FALSE(IsOverInterface({100, 100}));
}

TEST_F(UiTest, TheBackKeyStopsAtTheTopmostPanel) {
  // The second layer is on top. It has no handler for the key, yet it keeps the key from the lobby
  // until its panel is destroyed.
  Show(R"({"PanelLayer": {}, "children": [{"name": "Lobby", "UiProbe": {}}]},
          {"PanelLayer": {}, "children": [{"name": "Deaf"}]})");
  // Refers to the lobby's own record, since Heard would read the one on the root.
  const auto& heard = Named("Lobby")->Get<UiProbe>()->heard;
  Press(Key::Back);
  EXPECT_THAT(heard, IsEmpty());
  Named("Deaf")->Destroy();
  Press(Key::Back);
  EXPECT_THAT(heard, ElementsAre("back"));
}

TEST_F(UiTest, StacksCloseUpAndWrap) {
  Show(R"({"name": "Grid", "Widget": {"Anchor": "BottomLeft"},
           "StackLayout": {"Direction": "Row", "WrapAfter": 2, "Spacing": 10, "Align": "TopLeft", "FitContent": true},
           "children": [{"name": "Cell{i}", "repeat": 3, "Widget": {"Size": [100, 50]}}]})");
  // Two cells of 100 and a gap of 10 make 210; two rows of 50 and a gap make 110.
  EXPECT_EQ(Edges("Grid"), Vec4(0, 0, 210, 110));
  EXPECT_EQ(Edges("Cell1"), Vec4(110, 60, 210, 110));
  EXPECT_EQ(Edges("Cell2"), Vec4(0, 0, 100, 50));
  Named("Cell0")->SetActive(false);
  Frames();
  // With the first cell hidden, the third moves up to second place, and the grid shrinks to a
  // single row of 50.
  EXPECT_EQ(Edges("Cell2"), Vec4(110, 0, 210, 50));
}

TEST_F(UiTest, DraggingAListScrollsItWithoutPressingARow) {
  Show(R"({"template": "UiList", "set": {"Rows": {"children": [
            {"name": "Row{i}", "repeat": 8, "template": "UiRow", "Button": {"OnClick": "OnPress"}}]}}})");
  // This row starts outside the visible part of the list, so there is no point at which it could
  // be pressed.
  EXPECT_FALSE(PressPoint(*Named("Row4")));

  // Far more than the list can scroll. It must come to rest with its lower end at the lower edge
  // of the view, which brings the last row within reach, and the row under the finger must not be
  // pressed.
  Drag(CenterOf("Row2"), CenterOf("Row2") + Vec2(0, 2000));
  Pass(1);
  EXPECT_THAT(Heard(), IsEmpty());
  EXPECT_NEAR(Edges("Rows").y, Edges("View").y, 1);
  Tap("Row7");
  EXPECT_THAT(Heard(), ElementsAre("press"));

  InputFeed::MouseWheel(100);
  Frames();
  EXPECT_NEAR(Named("View")->Get<ScrollView>()->NormalizedPosition().y, 1, 1e-3);
}

TEST_F(UiTest, TogglesSlidersAndDropdownsTakeValues) {
  Show(R"({"ToggleGroup": {}, "children": [{"name": "T{i}", "repeat": 2, "step": [200, 0, 0], "template": "UiToggle"}]},
          {"name": "Level", "template": "UiSlider", "Widget": {"Anchor": "Bottom"}, "Slider": {"Max": 100}},
          {"name": "Pick", "template": "UiDropdown", "Widget": {"Anchor": "TopLeft"}, "Dropdown": {"Options": ["a", "b"]}})");
  // The second tap on T1 must leave it on, because its group does not let the chosen toggle be
  // switched off. Choosing it has already turned T0 off.
  for (const char* name : {"T0", "T1", "T1"}) Tap(name);
  EXPECT_FALSE(Named("T0")->Get<Toggle>()->IsOn());
  EXPECT_TRUE(Named("T1")->Get<Toggle>()->IsOn());

  Drag(CenterOf("Level"), CenterOf("Level") + Vec2(100, 0));
  // The drag starts in the middle, at 50, and 100 pixels to the right add 25. The fill shows the
  // same share, 0.75.
  EXPECT_NEAR(Named("Level")->Get<Slider>()->Value(), 75, 0.1);
  EXPECT_NEAR(Named("Fill")->Get<Image>()->fillAmount, 0.75, 1e-3);

  Tap("Pick");
  // The option is found by its own text, which works once the first tap has opened the list.
  // Choosing it closes the list again.
  Tap("b");
  EXPECT_EQ(Named("Pick")->Get<Dropdown>()->SelectedText(), "b");
  EXPECT_FALSE(Named("List")->IsActive());
}

TEST_F(UiTest, AFieldTakesWholeCharactersUntilEditingEnds) {
  Show(R"({"name": "Name", "template": "UiField", "TextField": {"MaxLength": 5, "OnEditEnded": "OnText"}})");
  // No field is being edited yet, so this text must not turn up later.
  InputFeed::Type("unheard");
  Frames();
  Tap("Name");
  // Seven characters against a limit of five leave "<s>çğ", and the backspace takes the whole
  // two-byte ğ. Were the limit counted in bytes, ğ would not have fitted. The tag remains as typed
  // and is not read as markup.
  InputFeed::Type("<s>çğüş");
  Press(Key::Backspace);
  Press(Key::Enter);
  EXPECT_THAT(Heard(), ElementsAre("<s>ç"));
  EXPECT_EQ(Named("Label")->Get<Text>()->PlainText(), "<s>ç");

  Tap("Name");
  // A tap on open ground ends the editing too, and reports the text again although it has not
  // changed.
  Drag({5, 5}, {5, 5});
  EXPECT_THAT(Heard(), ElementsAre("<s>ç"));
}

TEST_F(UiTest, AButtonInTheSceneIsPressedWhereTheCameraShowsIt) {
  const Ref<Camera> camera = Spawn(R"({"tag": "MainCamera", "Camera": {}, "position": [0, 0, -10]})")->Get<Camera>();
  root = Spawn(R"({"Canvas": {"Space": "Scene"}, "UiProbe": {}, "position": [3, 1, 0], "rotation": [0, 30, 0],
                   "scale": 0.01, "children": [{"template": "UiButton", "Button": {"OnClick": "OnPress"}}]})");
  Frames();
  // Taps first where the camera shows the canvas, then at the middle of the screen, where the
  // button is not. Just one of the two may press it.
  for (const Vec2 point : {Vec2(camera->WorldToScreen({3, 1, 0})), Vec2(960, 540)}) Drag(point, point);
  EXPECT_THAT(Heard(), ElementsAre("press"));
  EXPECT_FALSE(DrawInterface().inScene.indices.empty());
}

TEST_F(UiTest, ARoundFillCoversItsShare) {
  Show(R"({"name": "Dial", "Widget": {}, "Image": {"Fill": "CounterClockwise", "FillAmount": 0.25}})");
  const DrawList list = DrawInterface().onScreen;
  float area = 0;
  for (std::size_t i = 0; i < list.indices.size(); i += 3) {
    const auto corner = [&](std::size_t n) { return list.vertices[list.indices[i + n]].position; };
    // Half the length of the cross product is the area of one triangle. Overlapping triangles
    // would be counted twice and spoil the sum.
    area += Length(Cross(corner(1) - corner(0), corner(2) - corner(0))) / 2;
  }
  // The dial measures 100 by 100, and a quarter of that is 2500. Filling against the clock from
  // the top, that quarter lies to the left of and above the centre, which the bounds below check
  // with a tenth of a pixel to spare.
  EXPECT_NEAR(area, 50 * 50, 1);
  for (const auto& vertex : list.vertices) EXPECT_TRUE(vertex.position.x < 960.1 && vertex.position.y > 539.9);
}

TEST_F(UiTest, TheThemeFitsItsTextsAndDrawsInFewBatchesWithoutChangingTheWorld) {
  root = Template::Load("Gallery").Instantiate();
  Frames(2);
  const auto overflowing = [] { return std::ranges::count_if(VisibleWidgets(), &WidgetInfo::overflows); };
  EXPECT_EQ(overflowing(), 0);

  // Drawing must leave the simulated state alone, so the hash is taken on both sides of it.
  const std::uint64_t hash = WorldHash();
  EXPECT_LE(DrawInterface().onScreen.batches.size(), 12u);
  EXPECT_EQ(WorldHash(), hash);

  Named("Play")->GetInChildren<Text>()->text = std::string(200, 'W');
  // Shows that the count of zero above means something: a text that is too long for its button is
  // noticed.
  EXPECT_EQ(overflowing(), 1);
}

TEST_F(UiTest, ALetterFirstUsedInALaterFrameReachesTheScreen) {
  Screen::Resize({64, 64});
  Window window({.size = Screen::Size(), .offscreen = true});
  Renderer renderer(window);
  Show(R"({"Image": {"Color": "black"}}, {"name": "Letter", "Text": {"Size": 800, "Color": "#ff0000"}})");
  const auto redAtTheCenter = [&](std::string letter) {
    Named("Letter")->Get<Text>()->text = std::move(letter);
    renderer.Draw(DrawInterface());
    return renderer.ReadFrame().pixels.at((32 * 64 + 32) * 4);
  };
  EXPECT_EQ(redAtTheCenter("O"), 0);
  EXPECT_EQ(redAtTheCenter("I"), 255);
}

TEST_F(UiTest, WhatAClosedPanelAloneShowedIsLetGoAndWhatStaysDrawsAsBefore) {
  Window window({.size = Screen::Size(), .offscreen = true});
  Renderer renderer(window);
  Show(R"({"Image": {"Color": "black"}}, {"Text": {"Text": "Stays", "Size": 60, "Color": "#ff8000"}})");
  renderer.Draw(DrawInterface());
  const Texture before = renderer.ReadFrame();
  // The level that the atlas must return to after the panel has come and gone.
  const std::size_t held = PerRun<Atlas>().Bytes();

  // Large letters of its own, a picture and a portrait fill pages of their own.
  std::string letters = R"({"Image": {"Sprite": "compass"}}, {"Image": {"Sprite": "coins1"}})";
  for (const char letter : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")) {
    letters += fmt::format(R"(, {{"Text": {{"Text": "{}", "Size": 400}}}})", letter);
  }
  const Ref<Object> panel = Spawn(fmt::format(R"({{"Canvas": {{}}, "children": [{}]}})", letters));
  Frames();
  std::vector<std::weak_ptr<const Texture>> pictures;
  std::vector<std::weak_ptr<void>> copies;
  {
    // The drawing shares ownership of its textures, so it is confined to this block. Outside it
    // just weak pointers remain, which can tell whether anything else still holds them.
    const InterfaceDrawing drawing = DrawInterface();
    renderer.Draw(drawing);
    for (const DrawList::Batch& batch : drawing.onScreen.batches) {
      if (!batch.texture) continue;
      pictures.push_back(batch.texture);
      copies.push_back(batch.texture->uploaded);
    }
  }
  // Without this growth, the return to the earlier level below would prove nothing.
  EXPECT_GT(PerRun<Atlas>().Bytes(), held + std::size_t{4} * Atlas::kPageSize * Atlas::kPageSize);

  panel->Destroy();
  Frames();
  // Unused pages are let go by the count of interface drawings, so this loop draws without
  // advancing the world.
  for (int i = 0; i < 2 * Atlas::kUnusedFrames; ++i) DrawInterface();
  EXPECT_EQ(PerRun<Atlas>().Bytes(), held);
  // The portrait, dear to draw, keeps its pixels for the next time; the renderer's copies of all go.
  const auto living = [](const auto& all) {
    return std::ranges::count_if(all, [](auto& one) { return !one.expired(); });
  };
  EXPECT_EQ(living(pictures), 1);
  EXPECT_EQ(living(copies), 0);
  renderer.Draw(DrawInterface());
  EXPECT_EQ(renderer.ReadFrame().pixels, before.pixels);
}

TEST_F(UiTest, EverySpriteDecodes) {
  std::vector<std::string> names = Content::Names("sprites");
  // This entry is a table of further names and not a picture. It is taken out, and the names it
  // defines are added to the list, so they are rendered too.
  std::erase(names, "aliases");
  // Declared in the loop header so that the data outlives the whole walk over its members.
  for (const Data aliases = Content::ReadData("sprites", "aliases"); const auto& [alias, name] : aliases.Members()) {
    names.push_back(alias);
  }
  for (const std::string& name : names) EXPECT_TRUE(Sprite::Load(name).Render(32)) << name;
}

}  // namespace
}  // namespace engine
