/*
 * Checks that saves in the binary .NET serialization format are read, written back in the same
 * layout, and refused when damaged. Fixtures hold each stream as Base64 beside the JSON it should
 * amount to, and the Json overloads turn a player into that form without using the code under
 * test. The refusal tests either edit the bytes of a fixture or read it into a graph, change the
 * nodes and write it out again. The Base64 functions that the fixtures depend on are tested at the
 * end.
 */
#include "game/model/save/nrbf_records.h"
#include "tests/game/model/model_test.h"

namespace game {

namespace {

// A record that no save contains, for testing lists whose classes are not those of a player.
struct Banner {
  int Id = 0;
  std::string Link;
};

}  // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after it.
template <>
struct nrbf::Stored<Banner> {
  static constexpr auto kName = "Test.Banner";
  // Both parameters are deduced, so one list of members can serve reading as well as writing.
  static void Members(auto& member, auto& banner) {
    member("Id", banner.Id);
    member("Link", banner.Link);
  }
};

namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A fixture that is not valid Base64 makes value() throw, so the test fails here and not later
// with a misleading message.
std::string Bytes(std::string name) { return DecodeBase64(SaveFixture(name + ".b64")).value(); }

// A player in the form of the fixtures' JSON, spelled out apart from the code under test.

Data Json(const std::string& text) { return text; }
Data Json(std::integral auto number) { return number; }
// Goes through the shortest text of the float: 0.1f becomes 0.1, where a direct conversion to
// double would give 0.10000000149.
Data Json(float number) { return std::stod(fmt::format("{}", number)); }
template <class E>
  requires std::is_enum_v<E>
Data Json(E member) {
  return static_cast<int>(member);
}
// The three templates for held values and lists are declared ahead because the record overloads
// call them for their fields, while their bodies in turn call the record overloads.
template <class T>
Data Json(const std::shared_ptr<T>& held);
template <class T>
Data Json(const std::optional<T>& held);
template <class T>
Data Json(const std::vector<T>& list);

template <class K, class V>
Data Json(const OrderedMap<K, V>& map) {
  Data::Map members;
  for (const auto& [key, value] : map) {
    // Text keys are used as they are. Other keys, such as enum members, are spelled as their
    // number, since a JSON key must be text.
    members.emplace_back(Json(key).IsText() ? Json(key).Text() : Json(key).Dump(), Json(value));
  }
  return members;
}

// Pairs a field's own name with its value, so a name in the JSON cannot drift from the member. It
// relies on the parameter being called r.
#define F(field) \
  { #field, Json(r.field) }
// clang-format off
Data Json(const SettingsVo& r) {
  return Data::Map{F(Music), F(Effects), F(Quality), F(Language), F(RemoveAds), F(UserId), F(ConnectedFb),
                   F(DailyRewardTime), F(FirstDailyRewardTime), F(DailyRewardLevel), F(KeyboardOn)};
}
Data Json(const ExtraSettingsVo& r) { return Data::Map{F(TutorialCompleted)}; }
Data Json(const StatsVo& r) { return Data::Map{F(Map)}; }
Data Json(const UserVo& r) { return Data::Map{F(Id), F(LastSavedTime), F(PurchasedProductIds)}; }
Data Json(const PlayerTrooperLevelVo& r) { return Data::Map{F(Type), F(Value)}; }
Data Json(const PlayerTrooperVo& r) { return Data::Map{F(WeaponInventoryId), F(TrooperKey), F(Levels)}; }
Data Json(const InventoryVo& r) { return Data::Map{F(Id), F(ItemKey), F(IsUsed)}; }
Data Json(const ResultVo& r) {
  return Data::Map{F(Id), F(Score), F(Star), F(IsLevelCompleted), F(LevelId), F(Plays), F(LastPlayedAt),
                   F(TotalPlaySeconds), F(BestTimeSeconds), F(MedalIndexList), F(MedalCount)};
}
Data Json(const CurrencyVo& r) { return Data::Map{F(CurrencyType), F(Amount), F(PurchasedAmount)}; }
Data Json(const WalletVo& r) { return Data::Map{F(GroupList), F(SpendMap)}; }
Data Json(const PlayerVo& r) {
  return Data::Map{F(UserTroopers), F(Inventory), F(Results), F(Wallet), F(Name), F(Level), F(Xp), F(PhotoUrl),
                   F(TutorialCompleted), F(Share), F(Achievements)};
}
Data Json(const SavedPlayer& r) {
  return Data::Map{F(Settings), F(ExtraSettings), F(Stats), F(User), F(Player), F(IsNewUser)};
}
// clang-format on
#undef F

template <class T>
Data Json(const std::shared_ptr<T>& held) {
  // A null pointer gives an empty Data, which keeps it apart from a record whose fields all have
  // their defaults.
  return held ? Json(*held) : Data();
}

template <class T>
Data Json(const std::optional<T>& held) {
  return held ? Json(*held) : Data();
}

template <class T>
Data Json(const std::vector<T>& list) {
  Data::List items;
  for (const T& item : list) items.push_back(Json(item));
  return items;
}

/// Every class with its members' names and declared types, and every kind of array, that a stream holds.
std::set<std::string> RecordLayout(std::string_view bytes) {
  const auto spell = [](const nrbf::Type& type) {
    return fmt::format("{} {} {}", EnumName(type.kind), EnumName(type.primitive), type.name);
  };
  std::set<std::string> layouts;
  // Links are left out and the lines go into a set, so two streams compare equal when they use the
  // same shapes, whatever their ids, order or number of records.
  for (const auto& [link, node] : nrbf::ReadGraph(bytes, SavedClasses()).nodes) {
    if (const auto* array = std::get_if<nrbf::Array>(&node)) layouts.insert("array of " + spell(array->elementType));
    if (const auto* object = std::get_if<nrbf::Instance>(&node)) {
      std::string line = spell(object->layout->type) + (object->isValueType ? " in place" : "");
      for (const auto& member : object->layout->members) line += "; " + member.name + ": " + spell(member.type);
      layouts.insert(line);
    }
  }
  return layouts;
}

std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
  // If the text is not found, replace throws std::out_of_range. A changed fixture thus fails the
  // test instead of passing through unedited. Only the first match is replaced.
  return bytes.replace(bytes.find(from), from.size(), to);
}

TEST(SaveFormatTest, ForeignSavesReadBackAndAreWrittenInTheirOwnLayout) {
  for (const auto& name : {"template"s, "fresh"s, "veteran"s}) {
    SCOPED_TRACE(name);
    // Parsing and dumping the fixture brings it to the same spacing as the text it is compared
    // with.
    const std::string expected = Data::Parse(SaveFixture(name + ".json"), name).Dump();
    const SavedPlayer player = ReadSave(Bytes(name));
    EXPECT_EQ(Json(player).Dump(), expected);

    const std::string written = WriteSave(player);
    EXPECT_EQ(Json(ReadSave(written)).Dump(), expected);
    EXPECT_EQ(RecordLayout(written), RecordLayout(Bytes(name)));
  }
  // Only the default player is compared byte for byte; the others are compared by content and
  // layout.
  EXPECT_EQ(WriteSave({}), Bytes("template"));
}

TEST(SaveFormatTest, EveryTruncationIsRefused) {
  const std::string bytes = Bytes("fresh");
  // Steps of 7 sample the lengths. The check after the loop adds the smallest cut, a single byte,
  // which the steps may pass over.
  for (std::size_t size = 0; size < bytes.size(); size += 7) {
    ASSERT_THROW(ReadSave(std::string_view(bytes).substr(0, size)), nrbf::FormatError) << size;
  }
  EXPECT_THROW(ReadSave(bytes.substr(0, bytes.size() - 1)), nrbf::FormatError);
}

TEST(SaveFormatTest, HostileStreamsAreRefusedForTheRightReason) {
  const std::string veteran = Bytes("veteran");
  // The header record is 17 bytes long: one byte for the record type and four 32-bit numbers.
  const std::string header = veteran.substr(0, 17);
  // The largest 32-bit signed number, lowest byte first.
  const std::string huge = "\xff\xff\xff\x7f";
  std::string nested = header;
  // Each round opens an array of length 1 whose only element is the next array, 99 deep. The ids
  // stay below 128, so one char holds them.
  for (char id = 1; id < 100; ++id) nested += "\x11"s + id + "\0\0\0\1\0\0\0"s;

  // The s suffix keeps the zero bytes, at which a plain literal would end. Most replaced names are
  // as long as the originals, "Process_" for "WalletVo" for instance, so the length before them
  // still fits and only the intended check can refuse the stream.
  const std::pair<std::string, std::string> cases[] = {
      {Replaced(veteran, "Vo.WalletVo\2\0\0\0\x09Group"s, "Vo.Process_\2\0\0\0\x09Group"s), "may not be built"},
      {Replaced(veteran, "Pointman, V", "Stranger, V"), "another library"},
      {Replaced(veteran, "\x09\3\0\0\0"s, "\x09\x63\x63\0\0"s), "leads nowhere"},
      {Replaced(veteran, "\x09\3\0\0\0"s, "\x09\1\0\0\0"s), "is not a Assets.Scripts.Project.Model.Vo.SettingsVo"},
      {Replaced(veteran, "\x09\x16\0\0\0\4\0\0\0"s, "\x09\x16\0\0\0\5\0\0\0"s), "size does not fit"},
      {Replaced(veteran, "<Music>", "<Mosaic"), "no member <Music>"},
      {Replaced(veteran, "DeadEnemy\x0f"s, "DeadEnemy\x0f\0"s), "at byte"},
      {veteran + '\0', "after the end"},
      {header + "\x06\1\0\0\0\xff\xff\xff\xff\x07"s, "ends too early"},
      {header + "\x11\1\0\0\0"s + huge + "\x0e" + huge + "\x0b", "nulls does not fit"},
      {header + "\x11\1\0\0\0\xff\xff\xff\xff"s, "negative"},
      {header + "\x06\1\0\0\0\0\x06\1\0\0\0\0\x0b"s, "one id"},
      {header + "\x01\1\0\0\0\1\0\0\0\x0b"s, "not declared"},
      {header + "\x06\1\0\0\0\0\x0b"s, "root is not"},
      {nested, "too deeply"},
  };
  for (const auto& hostile : cases) {
    // The message is compared too, because a stream refused by some other check would also throw a
    // FormatError.
    EXPECT_THAT([&] { ReadSave(hostile.first); }, ThrowsMessage<nrbf::FormatError>(HasSubstr(hostile.second)));
  }
}

TEST(SaveFormatTest, ValuesThatNoGameWritesAreRefused) {
  SavedPlayer player = ReadSave(Bytes("fresh"));
  player.Player->Xp = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(ReadSave(WriteSave(player)), nrbf::FormatError);

  // The number is put right first; otherwise it would cause the second refusal as well and hide
  // whether the currency is checked.
  player.Player->Xp = 0;
  player.Player->Wallet.GroupList[0]->CurrencyType = static_cast<CurrencyType>(5);
  EXPECT_THROW(ReadSave(WriteSave(player)), nrbf::FormatError);
}

TEST(SaveFormatTest, ASmallStreamCannotBuildAHugeListBySharingOneRecord) {
  nrbf::Graph graph;
  graph.root = std::get<nrbf::Link>(nrbf::Codec<std::vector<Banner>>::Put(graph, std::vector<Banner>(2000)));
  // One record of 10,000 characters is referred to 2000 times. The stream stays near the size of
  // one record, while the list read from it would hold 20 million characters.
  const nrbf::Value big = nrbf::Codec<Banner>::Put(graph, {1, std::string(10'000, 'x')});
  for (auto& [link, node] : graph.nodes) {
    if (auto* array = std::get_if<nrbf::Array>(&node)) array->values.assign(2000, big);
  }
  EXPECT_THAT([&] { nrbf::Deserialize<std::vector<Banner>>(nrbf::WriteGraph(graph)); },
              ThrowsMessage<nrbf::FormatError>(HasSubstr("too often")));
}

TEST(SaveFormatTest, AListLongerThanTheGameCouldFillIsRefusedAtOnce) {
  // Each element refers to the first result, so the stream stays small.
  const auto repeated = [](std::size_t count) {
    nrbf::Graph graph = nrbf::ReadGraph(Bytes("fresh"), SavedClasses());
    for (auto& [link, node] : graph.nodes) {
      auto* array = std::get_if<nrbf::Array>(&node);
      if (!array || array->elementType.name != "Assets.Scripts.Project.Model.Vo.ResultVo") continue;
      array->values.assign(count, array->values.at(0));
      for (auto& [owner, other] : graph.nodes) {
        auto* list = std::get_if<nrbf::Instance>(&other);
        const nrbf::Value* items = list ? nrbf::Source::Find(*list, "_items") : nullptr;
        // In a .NET list the count follows directly after _items, hence the + 1. It has to change
        // along with the array, or the stream would be refused because the size does not fit.
        if (items && *items == nrbf::Value(link)) list->values[items - list->values.data() + 1] = std::int32_t(count);
      }
    }
    return nrbf::WriteGraph(graph);
  };
  // A thousand shared elements are read without complaint, which shows that the edited graph is
  // valid and that only the length makes the next one fail.
  EXPECT_EQ(ReadSave(repeated(1000)).Player->Results.size(), 1000u);
  const std::string hostile = repeated(200'000);
  EXPECT_THAT([&] { ReadSave(hostile); }, ThrowsMessage<nrbf::FormatError>(HasSubstr("more than the game has room")));
}

TEST(SaveFormatTest, AListOfOtherRecordsHasAClosedSetOfItsOwn) {
  // The format writes a string's length in groups of 7 bits. A length of 300 takes two bytes,
  // which the short link does not cover.
  const std::string bytes = nrbf::Serialize(std::vector<Banner>{{7, "first"}, {8, std::string(300, 'x')}});
  const auto banners = nrbf::Deserialize<std::vector<Banner>>(bytes);
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_EQ(banners[0].Id, 7);
  EXPECT_EQ(banners[1].Link, std::string(300, 'x'));
  // The refusal works both ways: a save does not accept banners, and a list of banners does not
  // accept a save.
  EXPECT_THROW(ReadSave(bytes), nrbf::FormatError);
  EXPECT_THROW(nrbf::Deserialize<std::vector<Banner>>(Bytes("template")), nrbf::FormatError);
}

TEST(Base64Test, FollowsTheStandardAndRefusesTheRest) {
  // The lengths 0, 1, 2 and 5 cover no padding, two signs and one. The bytes fb and ff bring in
  // the plus and the slash of the standard alphabet.
  for (const auto& [bytes, text] : {std::pair("", ""), {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xfb\xff", "Zm9v+/8="}}) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
  }
  // Refused are absent, short or surplus padding, text going on after the padding, and a character
  // outside the alphabet.
  for (const auto* text : {"Z", "Zg", "Zg=", "Z===", "Zm8==", "Zg==Zg==", "Zm9!", "="}) {
    EXPECT_EQ(DecodeBase64(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace game
