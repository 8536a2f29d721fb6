// The rules that the campaign keeps as a whole. Those of a single level are in drive/level_check.cpp.

#include <set>

#include "engine/assets/template.h"
#include "game/core/screen/panel.h"
#include "game/level/layout/level_plan.h"
#include "game/model/config/config_model.h"
#include "game/model/items/item_model.h"
#include "game/model/missions/mission_model.h"
#include "game/model/shop/purchase_model.h"
#include "game/model/shop/shop_model.h"
#include "game/model/team/trooper_model.h"
#include "game/ui/lobby/room/lobby_room.h"
#include "tests/game/campaign/campaign_test.h"

namespace game {
namespace {

using testing::Contains;
using testing::Not;
using Words = std::set<std::string>;

/// Adds "field=value" for every text and number at any depth, and the same for the templates that are named.
void Gather(const Data& data, Words& words) {
  // Members that hold a map or list leave their bare name, the others "field=value". For {"put":
  // {"template": "Tower"}} the words are "put", "template=Tower" and all that the Tower template
  // yields. A plain text directly inside a list has no field and adds nothing.
  if (data.IsList()) {
    for (const Data& item : data.Items()) Gather(item, words);
  } else if (data.IsMap()) {
    for (const auto& [field, value] : data.Members()) {
      if (value.IsMap() || value.IsList()) {
        words.insert(field);
        Gather(value, words);
      } else if (words.insert(field + "=" + (value.IsText() ? value.Text() : value.Dump())).second &&
                 field == "template") {
        // This is reached only when the word is new, so each template is read once and templates
        // that name each other cannot recurse for ever.
        Gather(Content::ReadData("templates", value.Text()), words);
      }
    }
  }
}

/// A level's thing, or a list of them, may be just a template's name.
void GatherThings(const Data& things, Words& words) {
  // A single thing is wrapped in a list, and a bare name in a map: "Mine" becomes {"template":
  // "Mine"}, so that Gather records it and opens the template like any other.
  for (const Data& thing : things.IsList() ? things.Items() : Data::List{things}) {
    Gather(thing.IsText() ? Data::Map{{"template", thing}} : thing, words);
  }
}

Words WordsOf(const Data& data) {
  Words words;
  Gather(data, words);
  return words;
}

std::size_t Rows(std::string_view table, std::string_view list = "List") {
  return Content::ReadData("tables", table)[list].Items().size();
}

class CampaignRules : public CampaignTest {
 protected:
  // The tests read their tables through the models and look for objects of the lobby, so the game
  // has to be up before each of them.
  void SetUp() override { Boot(); }

  static SharedList<LevelVo> Levels() {
    SharedList<LevelVo> levels;
    // The order is that of the missions, then of the levels in each. The check of the last level's
    // quest relies on it through back().
    for (const auto& mission : Get<IMissionModel>().List()) std::ranges::copy(mission->Levels, back_inserter(levels));
    return levels;
  }

  // This really gives the booted player the experience, one level after the other, so a second
  // call in the same test would start from the level already reached.
  static int PlayerLevelAfterTheCampaign() {
    for (const auto& level : Levels()) {
      Get<IConfigModel>().UpdateXp(static_cast<float>(Get<IMissionModel>().calculateXp(0, false, 1, level->Id)));
    }
    return Player().Level;
  }

  /// How many children the panel has prepared under the names <item>1, <item>2, ...
  static std::size_t Prepared(std::string_view panel, std::string_view item) {
    // The copy is made inactive, which is why the walk below has to include inactive parts.
    const Ref<Object> copy = Template("Copy", Template::Load(panel).Description().With("active", false)).Instantiate();
    std::size_t count = 0;
    // Only the next expected name counts, so the numbering must have no gap and the walk must meet
    // it in order: Slot1, Slot2, Slot4 gives 2, and Slot2 before Slot1 gives 1.
    copy->Walk(Inactive::Include, [&](Object& part) { count += part.name == fmt::format("{}{}", item, count + 1); });
    return count;
  }
};

TEST_F(CampaignRules, FourMissionsLeadThroughFourEnvironments) {
  using enum EnvironmentType;
  const std::vector<std::pair<EnvironmentType, std::size_t>> expected{
      {RuralAreas, 8}, {MilitaryBase, 8}, {SnowAreas, 8}, {DesertAreas, 9}};
  // The loop below looks up `expected` by the mission's index, so a wrong number of missions must
  // end the test here.
  ASSERT_EQ(Get<IMissionModel>().List().size(), expected.size());
  int id = 0;
  for (const auto& mission : Get<IMissionModel>().List()) {
    const auto [environment, size] = expected[mission->MetaIndex - 1];
    EXPECT_EQ(mission->Levels.size(), size);
    // At this point `id` is still the number of levels in the earlier missions. For the second
    // mission it is 8, so at most 16 stars may be asked; for the first it is 0, so that one must
    // be open from the start.
    EXPECT_LE(mission->UnlockStarCount, 2 * id) << "two stars a level open every mission in time";
    for (const auto& level : mission->Levels) {
      // The ids run on across missions without a gap, 1 to 33.
      EXPECT_EQ(level->Id, ++id);
      EXPECT_EQ(level->EnvironmentType, environment) << "level " << id;
    }
  }
  EXPECT_EQ(Levels().back()->QuestList.front()->QuestType, QuestType::KillAll);
  EXPECT_TRUE(std::ranges::any_of(Levels(), &LevelVo::DisableAirStrike));
}

TEST_F(CampaignRules, TheLevelsUseEveryQuestUnitAndPropBetweenThem) {
  Words used;
  for (const auto& level : Levels()) {
    const Data plan = PlanOf(Content::ReadData("scenes", fmt::format("level{}", level->Id)).Without("expand"));
    Gather(plan["mission"], used);
    GatherThings(plan["place"], used);
    for (const auto& [mark, meaning] : plan["legend"].Members()) {
      // A legend may explain marks that its map never shows. Only a mark found in some row counts
      // as used.
      const auto shows = [mark = mark](const Data& row) { return row.Text().find(mark) != std::string::npos; };
      if (std::ranges::any_of(plan["map"].Items(), shows)) GatherThings(meaning["put"], used);
    }
  }
  // The words must be spelled as Gather spells them, such as "template=Boss". They are pooled over
  // all levels, so one level that has the thing is enough.
  const auto expectUsed = [&](std::string_view field, std::initializer_list<std::string_view> values) {
    for (const std::string_view value : values) {
      EXPECT_TRUE(used.contains(fmt::format("{}={}", field, value))) << "no level has the " << field << " " << value;
    }
  };
  // These lists are kept by hand: a new quest, unit or prop is not asked for until it is added
  // here.
  expectUsed("QuestType",
             {"Collect", "Destroy", "KillAll", "GoTo", "Rescue", "Defend", "Clear", "CheckCaptive", "Repair"});
  expectUsed("MetaKey", {"CollectGrenade", "GotoExtractionPoint", "GotoExtractionPointTimed", "GoToInfo",
                         "PreventPrisonerRescue"});
  expectUsed("id", {"Battery", "HelicopterAttachments", "BarrelIntro", "TutorialBarrel", "Rescue", "IntroRescue"});
  expectUsed("id", {"DialogCollect", "destroyFence", "DialogTrap", "IntroEnter", "DialogDestroy", "DialogRescue",
                    "DialogWithWarlord", "DialogClear"});
  expectUsed("template", {"Soldier", "Bomber", "RpgGuy", "Sniper", "MachineGunner", "Boss", "CorneredBoss"});
  expectUsed("template", {"NormalBase", "AreaBase", "CaveBase", "Mast", "FuelTank", "Truck", "Tower"});
  expectUsed("template", {"Barrel", "QuestBarrel", "Barricade", "TargetPanel", "Tire", "EscortHelicopter", "Radar"});
  expectUsed("template", {"Hostage", "Civil", "House", "OpenHouse", "Mine", "JoiningTrooper"});
}

TEST_F(CampaignRules, OneWinOfEachLevelUnlocksEveryTrooperAndWeapon) {
  // The experience of one win per level sets the bar that every unlock level below has to stay
  // under or meet.
  const int reached = PlayerLevelAfterTheCampaign();
  std::set<int> joinsAt;
  for (const auto& trooper : Get<ITrooperModel>().List()) {
    EXPECT_LE(trooper->UnlockLevel, reached) << trooper->MetaKey;
    EXPECT_TRUE(Get<IItemModel>().GetByKey(trooper->DefaultWeaponKey)) << trooper->MetaKey;
    joinsAt.insert(trooper->UnlockLevel);
  }
  // A set drops duplicates, so with eight troopers two that share a player level would leave only
  // 7.
  EXPECT_EQ(joinsAt.size(), 8) << "only one trooper can join at a player level";
  for (const auto& weapon : Get<IItemModel>().List()) EXPECT_LE(weapon->UnlockLevel, reached) << weapon->MetaKey;
  for (const char* key : {"glog", "m16", "ak47"}) EXPECT_TRUE(Get<IItemModel>().GetByKey(key)) << key;
}

// Every win pays its coins again, so only medals can run out.
TEST_F(CampaignRules, TheLevelsPayForEveryWeaponAndAllTraining) {
  // A level yields its multiplier nine times over, so a multiplier of 2 adds 18 medals to the
  // balance.
  constexpr int kStarsTimesMedals = 3 * 3;
  int medals = 0;
  for (const auto& level : Levels()) {
    medals += kStarsTimesMedals * level->MedalMultiplier;
    EXPECT_THAT(level->RewardList, Contains(testing::Field(&RewardVo::CurrencyType, CurrencyType::Coin))) << level->Id;
  }
  for (const auto& trooper : Get<ITrooperModel>().List()) {
    for (const auto skill : {SkillValueType::Health, SkillValueType::Speed, SkillValueType::Attack}) {
      // The price of a step stands at the level that it leaves. With a maximum of 5, the steps at
      // 1, 2, 3 and 4 are paid and the maximum itself costs nothing.
      for (int level = 1; level < trooper->GetSkillMaxLevel(skill); ++level) {
        medals -= trooper->GetSkillUpgradeLevel(skill, level).UpgradeItemCount;
      }
    }
  }
  // Income less the cost of all training: exactly zero still suffices.
  EXPECT_GE(medals, 0);
}

TEST_F(CampaignRules, NoSkillOrWeaponRunsOverItsBar) {
  const std::pair<SkillValueType, float> fullBars[] = {
      {SkillValueType::Health, 1681.793f}, {SkillValueType::Speed, 10.77369f}, {SkillValueType::Attack, 1.838554f}};
  for (const auto& trooper : Get<ITrooperModel>().List()) {
    for (const auto& [skill, full] : fullBars) {
      // Only the highest level of each skill is compared, which covers the lower ones as long as
      // training never reduces a value.
      EXPECT_LE(trooper->GetSkillUpgradeLevel(skill, trooper->GetSkillMaxLevel(skill)).Value, full) << trooper->MetaKey;
    }
  }
  for (const auto& weapon : Get<IItemModel>().List()) {
    EXPECT_LE(weapon->Damage, 700) << weapon->MetaKey;
    EXPECT_LE(weapon->Range, 1.2f) << weapon->MetaKey;
  }
}

TEST_F(CampaignRules, EveryCoinPackHasItsRows) {
  const Words fallback = WordsOf(Content::ReadData("tables", "FallbackStoreData"));
  // The exact count also keeps the loop below from passing on an empty catalogue.
  EXPECT_EQ(Rows("StoreCatalog", "Products"), 5);
  for (const Data& product : Content::ReadData("tables", "StoreCatalog")["Products"].Items()) {
    EXPECT_TRUE(Get<IPurchaseModel>().GetById(product["Id"].Text())) << product.Where();
    // The fallback table is searched as a set of words, so the id may stand at any depth in it.
    EXPECT_TRUE(fallback.contains("Id=" + product["Id"].Text())) << product.Where();
  }
}

TEST_F(CampaignRules, EveryListHasAChildForEachRowThatItMayShow) {
  // Finds the level with the largest size and measures it again: with levels that take 2, 3 and 4
  // troopers the answer is 4. The cast gives all callers one unsigned type to compare. There must
  // be at least one level, as max has no answer for an empty list.
  const auto most = [](auto size) { return static_cast<std::size_t>(size(std::ranges::max(Levels(), {}, size))); };
  const auto offers = [](CurrencyType goods) { return Get<IShopModel>().GetListByType(goods).size(); };
  const std::size_t squad = most([](const auto& level) { return level->MaxTrooper; });
  EXPECT_GE(Prepared("HudScreen", "Portrait"), squad);
  EXPECT_GE(Prepared("TeamSlots", "Slot"), squad);
  EXPECT_GE(Prepared("MapScreen", "Line"), most([](const auto& level) { return level->QuestList.size(); }));
  // Slot indices start at 0 but the markers' names at 1, so index 8 needs nine markers.
  EXPECT_GE(Prepared("LevelScreen", "Marker"), most([](const auto& level) { return level->SlotIndex + 1; }));
  // Both kinds of goods share one list, hence the sum.
  EXPECT_GE(Prepared("AmmunitionShopScreen", "Offer"), offers(CurrencyType::Grenade) + offers(CurrencyType::Missile));
  EXPECT_GE(Prepared("CoinShopScreen", "Pack"), Rows("StoreCatalog", "Products"));
  EXPECT_GE(Prepared("TrooperScreen", "Card"), Rows("ItemData"));
  EXPECT_GE(Prepared("GunShopPanel", "Weapon"), Rows("ItemData"));
  // Equal, not merely enough: a spare child would be as wrong as a missing one, and the next line
  // ties the rows to the enum in the same way.
  EXPECT_EQ(Prepared("AchievementScreen", "Achievement"), Rows("AchievementData"));
  EXPECT_EQ(Rows("AchievementData"), EnumValues<Achievement>().size());
  EXPECT_EQ(Prepared("BoxingScreen", "Prize"),
            Content::ReadData("tables", "DailyRewardData")["DailyRewardList"]["GroupList"].Items().size());
  for (const auto& weapon : Get<IItemModel>().List()) {
    // Asks how many items unlock together with this weapon, so the level with the most of them
    // decides.
    EXPECT_GE(Prepared("LevelUpScreen", "Item"), Get<IItemModel>().GetUnlockedItem(weapon->UnlockLevel).size());
  }
  // The room is no panel with numbered children, so its places and troopers are counted by
  // component.
  const Ref<Object> room = FindComponent<Lobby>()->object;
  EXPECT_GE(room->GetAllInChildren<LobbySlot>(Inactive::Include).size(), Rows("TrooperData", "GroupList"));
  EXPECT_GE(room->GetAllInChildren<LobbyTrooperView>(Inactive::Include).size(), Rows("TrooperData", "GroupList"));
}

TEST_F(CampaignRules, PanelsKeepTheirRules) {
  const std::vector<std::string> panels = Content::Names("panels");
  for (const std::string& panel : panels) {
    for (const std::string& other : panels) {
      // Every ordered pair is tried, so no panel's name may be part of another's. A panel named
      // "Shop" would be found inside "GunShopPanel".
      EXPECT_TRUE(other == panel || other.find(panel) == other.npos) << "closing " << panel << " closes " << other;
    }
    for (const std::string& word : WordsOf(Content::ReadData("panels", panel))) {
      EXPECT_THAT(word, Not(testing::EndsWith("OnDebugClick"))) << panel << " leads to the debug screen";
      // Game time may stand still under any of them. Not under the HUD's requests: a pause that is asked for while
      // it stands still waits for it.
      EXPECT_TRUE(!word.starts_with("DispatchDelay=") || word == "DispatchDelay=0" || panel == "HudScreen")
          << panel << ": " << word;
    }
  }
  // The bare word is there only if the field holds a map or a list.
  EXPECT_TRUE(WordsOf(Content::ReadData("panels", "HudScreen")).contains("SwipeManager"));
  EXPECT_FALSE(FindObject("TopBar")->GetInParent<PanelLayer>());
  EXPECT_EQ(FindObject("MissionTable")->Position().x, 0) << "the lobby's camera expects the room's centre there";
  for (const std::string& graph : Content::Names("animations")) {
    // The raw bytes are searched, so the name is found wherever it stands in the graph.
    EXPECT_THAT(Content::ReadBytes("animations", graph), Not(testing::HasSubstr("OnGrenadeThrow")))
        << graph << " would count each grenade twice";
  }
}

}  // namespace
}  // namespace game
