/*
 * Expands a level's short description into a full scene. PlanOf lays the level over its
 * environment and the shared data, and SceneWriter builds a map from the result, then collects
 * objects in lists by the parent they go under. Structures come first, then what the map's symbols
 * put down, then the listed places. Placing things also notes which quests they come and go with,
 * so the quests are written only after that. The lists are finally hung into the base scene, and
 * the level's own changes are applied on top.
 */
#include "game/level/layout/level_plan.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <span>

#include "game/level/layout/level_map.h"
#include "game/level/layout/structures.h"

namespace game {

namespace {

// clang-format off
constexpr std::string_view kLevelFields[] = {
    "mission", "seed", "light", "time", "facing", "map", "legend", "defaults", "place", "quests", "set",
    "grounds", "scatter", "joins", "lights", "material", "surroundings"};
// clang-format on
constexpr std::string_view kQuestFields[] = {"targets", "dialogs", "reveal"};
constexpr std::string_view kLineFields[] = {"who", "at", "say", "seconds", "cut", "freeze"};
// The map must hold it exactly once, or CellOf fails.
constexpr char kLandingMark = '@';
constexpr float kDefaultLineSeconds = 3;
/// The map icons keep their size on the map: this share of its width.
constexpr float kMapIconShare = 0.01f;
constexpr int kYawChannel = 4000;

// Fails at the first key that is not known, so that a misspelt field is reported rather than
// silently ignored.
void RejectUnknown(const Data& record, std::span<const std::string_view> known) {
  for (const auto& [key, value] : record.Members()) {
    if (std::find(known.begin(), known.end(), key) != known.end()) continue;
    value.Fail(fmt::format("expected one of the fields {}", fmt::join(known, ", ")));
  }
}

/// Maps merge, but a character of the legend is redefined as a whole.
Data LayOver(const Data& below, const Data& above) {
  // Merging alone would mix two entries of one character: a "T" with a block below and only a
  // ground above would keep the block. So the legend is built apart, entry by entry, and replaces
  // the merged one.
  Data legend = below["legend"];
  for (const Data entries = above["legend"]; const auto& [character, entry] : entries.Members()) {
    legend = legend.With(character, entry);
  }
  return below.Merged(above).With("legend", legend);
}

/// One thing or a list of them.
Data::List Several(const Data& data) { return data.IsList() || data.IsNull() ? data.Items() : Data::List{data}; }

/// Whether the object or any below it has that component.
bool Holds(const Data& description, std::string_view component) {
  // The search goes down through all levels of children, so a component deep inside a template
  // counts as well.
  const Data children = description["children"];
  return !description[component].IsNull() ||
         std::ranges::any_of(children.Items(), [&](const Data& child) { return Holds(child, component); });
}

class SceneWriter {
 public:
  explicit SceneWriter(Data plan) : _plan(std::move(plan)), _map(_plan), _facing(_plan["facing"].Or(0.f)) {}

  Data Write() {
    _children["Structures"] = WriteStructures(_map, _plan);
    PutMarkedThings();
    for (const Data things = _plan["place"]; const Data& thing : things.Items()) Put(thing, CellOf(thing["at"]));
    auto& pickups = _children["CollectibleManager"];
    // This has to wait until everything is placed, since Put may add to either list until then.
    pickups.insert(pickups.begin(), _medals.begin(), _medals.end());

    // Fittings writes the quests, which read the names that Put has staged and may add marks to
    // `_children`. It must therefore run after the last Put and before the loop below.
    Data changes = Fittings();
    for (const auto& [parent, children] : _children) {
      // The children are added to what the fittings already set on the same parent, rather than
      // replacing it.
      changes = changes.With(parent, changes[parent].With("children", children));
    }
    // The level's own changes come last, so that they reach what it placed.
    const Data placed = Template("Level", Data::Map{{"template", "LevelBase"}, {"set", changes}}).Description();
    return placed.With("set", _plan["set"]);
  }

 private:
  /// What the shared base needs to know of this level.
  Data Fittings() {
    const Vec2 extent = Vec2(_map.Size()) * LevelMap::kCellSize;
    // The longer side, so a map of 40 by 30 cells is 160 wide here, which gives the map camera a
    // size of 80 and the captain's mark a scale of 1.6.
    const float mapWidth = std::max(extent.x, extent.y);
    const Data light = _plan["lights"][_plan["light"].Text()];
    if (light.IsNull()) _plan["light"].Expected("one of the \"lights\"");
    // A missing or repeated landing mark is reported against the map's rows.
    const Data landing = PositionOf(CellOf(std::string(1, kLandingMark), _plan["map"]));
    const auto with = [](std::string key, Data value) { return Data(Data::Map{{std::move(key), std::move(value)}}); };
    return Data::Map{
        {"Sun", with("Lighting", light)},
        {"Terrain", with("Terrain", with("Plan", _plan))},
        {"Floor", with("scale", Vec3(extent.x, 1, extent.y))},
        {"Landing", Data::Map{{"position", landing}, {"rotation", Vec3(0, _facing, 0)}}},
        {"LevelCamera", with("LevelCamera", with("camRot", _facing))},
        {"LevelCamera/Eye", with("Camera", with("Background", light["Fog"]))},
        {"MapCamera", with("Camera", with("OrthographicSize", mapWidth / 2))},
        {"MapIcon/CaptainMark", with("scale", mapWidth * kMapIconShare)},
        {"QuestManager", with("QuestManager", Data::Map{{"Time", _plan["time"].Or(0.f)}, {"QuestObjects", Quests()}})},
    };
  }

  void PutMarkedThings() {
    for (int y = 0; y < _map.Size().y; ++y) {
      for (int x = 0; x < _map.Size().x; ++x) {
        for (const Data& thing : Several(_map.SymbolAt({x, y}).put)) Put(thing, Vec2(x, y));
      }
    }
  }

  // Turns one short description into an object and files it under its parent. The placing words
  // are worked out into a position and a rotation, and the shorthands moved into components,
  // before the object is expanded to see what it holds.
  void Put(Data thing, Vec2 cell) {
    if (thing.IsText()) thing = Data::Map{{"template", thing}};
    // The plan's defaults for a template lie below the thing's own fields, which win where both
    // are given.
    if (thing.Has("template")) thing = _plan["defaults"][thing["template"].Text()].Merged(thing);
    const Data base = thing["template"].As<Template>().Description();
    // The offset is in cells and counts for the yaw too, both when facing a place and when random.
    cell += thing["offset"].Or(Vec2(0));
    // A lift replaces the template's own height and is not added to it: a lift of 2 on a template
    // at 0.5 gives 2.
    Vec3 position = PositionOf(cell) + kUp * thing["lift"].Or(base["position"].Or(kZero).y);
    const Data escape = thing["escape"];
    // The object becomes a child of one that stands at the escape, so its position is made
    // relative to that. A thing at x 10 with its escape at x 30 gets -20, and the parent brings it
    // back to 10.
    if (!escape.IsNull()) position -= PositionOf(CellOf(escape));

    Data object = WithShorthands(thing, base).With("position", position);
    // Without a yaw no rotation is written, so one from the template or the thing itself is kept.
    if (const auto yaw = YawOf(thing, cell)) object = object.With("rotation", Vec3(0, *yaw, 0));
    object = Staged(object);
    for (const char* key : {"at", "offset", "lift", "yaw", "face", "escape"}) object = object.Without(key);

    // Expanded before the escape wraps it, so that the medal check and ParentOf see the components
    // that come from the template.
    const Data whole = Template("Thing", object).Description();
    if (!escape.IsNull()) {
      object =
          Data::Map{{"name", "Escape"}, {"position", PositionOf(CellOf(escape))}, {"children", Data::List{object}}};
    }
    const bool isMedal = whole["Collectible"]["Type"].Or<std::string>({}) == "Medal";
    (isMedal ? _medals : _children[ParentOf(whole)]).push_back(object);
  }

  /// Lists an object with the quests at whose start it comes and goes. They find it by name, so it gets one of its own.
  Data Staged(Data object) {
    // Both words are handled alike, and an object may have both: it then comes with one quest and
    // goes with another.
    for (const auto& [word, lists] : {std::pair("from", &_appearing), std::pair("until", &_vanishing)}) {
      if (!object.Has(word)) continue;
      // Quests are numbered from 1 in the file and from 0 in the lists, so "from": 2 goes to
      // `_appearing[1]`.
      const auto quest = object[word].As<std::size_t>();
      if (quest < 1 || quest > QuestCount()) object[word].Expected("the number of one of the mission's quests");
      // An object with both words gets its name in the first round and keeps it in the second, so
      // both lists hold the same one.
      if (!object.Has("name")) object = object.With("name", fmt::format("Staged{}", ++_stagedCount));
      Data::List& names = (*lists)[quest - 1];
      const auto isSame = [&](const Data& name) { return name.Text() == object["name"].Text(); };
      if (std::ranges::any_of(names, isSame)) object["name"].Expected("a name that nothing else has");
      names.push_back(object["name"]);
    }
    // What a quest brings in starts inactive. With "until" alone, the object's active state is
    // left as it was.
    return (object.Has("from") ? object.With("active", false) : object).Without("from").Without("until");
  }

  /// A shorthand such as "id" stands for a field of whichever of its components the template has.
  Data WithShorthands(Data thing, const Data& base) const {
    for (const Data shorthands = _plan["shorthands"]; const auto& [word, fields] : shorthands.Members()) {
      if (!thing.Has(word)) continue;
      const Data value = thing[word];
      const auto& choices = fields.Members();
      // The first listed component that the template has wins, so the order of the choices
      // matters. Only the template's own components count here, not those of its children.
      const auto field =
          std::find_if(choices.begin(), choices.end(), [&](const auto& choice) { return base.Has(choice.first); });
      if (field == choices.end()) value.Fail(fmt::format("expected a template that takes \"{}\"", word));
      // The value moves into the component beside whatever else the thing sets there. If "id"
      // stands for the field "Key" of a "Door", "id": 5 becomes "Door": {"Key": 5}.
      thing = thing.Without(word).With(field->first, thing[field->first].With(field->second.Text(), value));
    }
    return thing;
  }

  // "face" wins over "yaw". An angle of 0 looks along z and 90 along x, hence atan2 with x first:
  // a target 8 metres off along x alone gives atan2(8, 0), which is 90.
  std::optional<float> YawOf(const Data& thing, Vec2 cell) const {
    if (thing.Has("face")) {
      const Vec3 towards = PositionOf(CellOf(thing["face"])) - PositionOf(cell);
      return std::atan2(towards.x, towards.z) * kRadToDeg;
    }
    const Data yaw = thing["yaw"];
    // Quarters of a cell are hashed, so things at columns 3 and 3.25 turn differently, while the
    // same seed turns each the same way on every load.
    if (yaw.IsText() && yaw.Text() == "random") return 360 * _map.Hash(Cell(cell * 4.f), kYawChannel);
    return yaw.As<std::optional<float>>();
  }

  // The first parent with a matching component wins, so the order of "parents" decides for an
  // object that fits several.
  std::string ParentOf(const Data& description) const {
    for (const Data parents = _plan["parents"]; const auto& [parent, components] : parents.Members()) {
      const auto isHeld = [&](const Data& component) { return Holds(description, component.Text()); };
      if (std::ranges::any_of(components.Items(), isHeld)) return parent;
    }
    return "Props";
  }

  std::size_t QuestCount() const { return _plan["mission"]["QuestList"].Items().size(); }

  Data Quests() {
    Data::List quests = _plan["quests"].Items();
    if (quests.size() > QuestCount()) _plan["quests"].Fail("expected no more entries than the mission has quests");
    // Pads the list with empty entries, so that each of the mission's quests gets a record, and
    // with it the names staged for it, even if the level says nothing about it.
    quests.resize(QuestCount());
    for (std::size_t i = 0; i < quests.size(); ++i) {
      const Data quest = quests[i];
      RejectUnknown(quest, kQuestFields);
      Data::List targets, dialogs;
      for (const Data list = quest["targets"]; const Data& target : list.Items()) targets.push_back(Reference(target));
      for (const Data list = quest["dialogs"]; const Data& dialog : list.Items()) dialogs.push_back(Dialog(dialog));
      quests[i] = Data::Map{{"Targets", targets},
                            {"Dialogs", dialogs},
                            {"NpcChar", quest["reveal"]},
                            {"Appear", _appearing[i]},
                            {"Vanish", _vanishing[i]}};
    }
    return quests;
  }

  Data Dialog(const Data& dialog) {
    Data::List lines;
    for (const Data& line : dialog.Items()) {
      RejectUnknown(line, kLineFields);
      // A line needs a speaker or something to look at; the rest have defaults.
      if (!line.Has("who") && !line.Has("at")) line.Fail(R"(expected "who" or "at")");
      lines.push_back(Data::Map{{"Char", line["who"].Or(Data("None"))},
                                {"FocusTarget", line.Has("at") ? Reference(line["at"]) : Data()},
                                {"DialogKey", line["say"].Or(Data(""))},
                                {"FocusDuration", line["seconds"].Or(kDefaultLineSeconds)},
                                {"CutTransition", line["cut"].Or(false)},
                                {"FreezeCam", line["freeze"].Or(false)}});
    }
    return Data::Map{{"Dialog", lines}};
  }

  /// An object's name stands as it is. A place gets an empty object, turned so that a dialog's camera looks at it from
  /// the side that the squad came from.
  Data Reference(const Data& target) {
    // A single character is always read as a mark on the map, so an object referred to by name
    // needs a name of two characters or more.
    if (target.IsText() && target.Text().size() > 1) return target;
    Data::List& marks = _children["Marks"];
    // The count of marks so far makes the name unique among them: Mark0, Mark1 and so on.
    const std::string name = fmt::format("Mark{}", marks.size());
    marks.push_back(
        Data::Map{{"name", name}, {"position", PositionOf(CellOf(target))}, {"rotation", Vec3(0, _facing + 180, 0)}});
    return name;
  }

  /// A place is a column and a row, or a character that the map holds once.
  Vec2 CellOf(const Data& place) const {
    // A column and row may be fractions, which places something between cells.
    if (place.IsList()) return place.As<Vec2>();
    if (!place.IsText() || place.Text().size() != 1)
      place.Expected("a place: [column, row], or a character of the map");
    return CellOf(place.Text(), place);
  }

  // `blame` is the data that the error points at, since the mark may be a constant rather than
  // something the level wrote.
  Vec2 CellOf(const std::string& mark, const Data& blame) const {
    const std::vector<Cell> cells = _map.Find(mark[0]);
    if (cells.size() != 1) blame.Fail(fmt::format("expected one '{}' on the map, found {}", mark, cells.size()));
    return cells[0];
  }

  Vec3 PositionOf(Vec2 cell) const {
    const Vec2 point = _map.ToLevel(cell);
    return {point.x, 0, point.y};
  }

  // Must stay declared above `_map` and `_facing`, which are initialised from it.
  const Data _plan;
  const LevelMap _map;
  /// The yaw along which the camera first looks.
  const float _facing;
  /// What goes below each of the base's objects.
  std::map<std::string, Data::List> _children;
  /// They come first among the pickups: a medal is saved by its index there.
  Data::List _medals;
  /// The names of what comes and goes with each quest, by its index.
  std::map<std::size_t, Data::List> _appearing, _vanishing;
  int _stagedCount = 0;
};

}  // namespace

Data PlanOf(const Data& level) {
  // Checked before anything is merged, because the layers below may hold fields that a level may
  // not, such as "shorthands" and "parents".
  RejectUnknown(level, kLevelFields);
  const Data environment = level["mission"]["EnvironmentType"];
  if (!environment.IsText() || !Content::Has("environments", environment.Text())) {
    level.Fail("expected a \"mission\" whose \"EnvironmentType\" has a file in environments/");
  }
  const Data shared = Content::ReadData("environments", "Shared");
  return LayOver(LayOver(shared, Content::ReadData("environments", environment.Text())), level);
}

Data ExpandLevel(const Data& level) { return SceneWriter(PlanOf(level)).Write(); }

REGISTER_EXPANDER(Level, ExpandLevel);

}  // namespace game
