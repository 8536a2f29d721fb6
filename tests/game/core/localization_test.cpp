/*
 * Checks the text service, the labels that follow it and the texts that the game's content holds.
 * The first tests add a small table and look at how placeholders, Arabic digits and language
 * changes come out of GetText. Others start the game on a machine that speaks a given language.
 * The last ones walk through the content itself, so a text, a translation or a placeholder that is
 * missing from a table fails here and names its place.
 */
#include <regex>
#include <set>

#include "engine/ui/text.h"
#include "game/core/events/events.h"
#include "game/core/localization/translate.h"
#include "tests/game/game_test.h"

namespace game {
namespace {

class LocalizationTest : public GameTest {
 protected:
  LocalizationTest() {
    // The wordings put the arguments in different orders, and "{x}" and the lone "{" are there
    // because they are not placeholders. The sample must be complete in every language, as the
    // test over all texts reads it too.
    AddContent("texts/sample.json", R"({
      "SampleSum": {"en": "{1} of {0} {x} {2} {", "tr": "{0}/{1} {2}", "ar": "<s>{0}</s> من {1} {2}"},
      "SampleDays": {"en": "{0}", "tr": "{0}", "ar": "<size=30>فُز 12</size> {0} < 7"},
      "SampleWord": {"en": "word", "tr": "söz", "ar": "كلمة"}})");
    Launch();
  }

  static ILocalizationService& Texts() { return Get<ILocalizationService>(); }
};

TEST_F(LocalizationTest, FillsPlaceholdersOnceAndGivesNothingForAMissingKey) {
  // The second argument is itself "{0}" and must come out as it stands, so filled text is not
  // searched again. "{2}" has no argument and stays.
  EXPECT_EQ(Texts().GetText("SampleSum", 1500, "{0}"), "{0} of 1500 {x} {2} {");
  Texts().SetLanguageByCode("ar");
  // Numbers given as arguments keep their Western digits in Arabic, and 0.5f is written without
  // trailing zeros.
  EXPECT_EQ(Texts().GetText("SampleSum", 3, 4, 0.5f), "<s>3</s> من 4 0.5");
  EXPECT_EQ(Texts().GetText("NoSuchKey", 3), "");
}

TEST_F(LocalizationTest, ArabicLosesItsDiacriticsAndWesternDigitsOutsideTagsAndArguments) {
  Texts().SetLanguageByCode("ar");
  // The 30 inside the tag and the argument 45 stay, while 12 and 7 turn into Arabic digits. The
  // "<" before the 7 opens no tag, so what follows it is still treated as text.
  EXPECT_EQ(Texts().GetText("SampleDays", 45), "<size=30>فز ١٢</size> 45 < ٧");
}

TEST_F(LocalizationTest, LabelsFollowTheirKeyAndTheLanguage) {
  // The label is given no key of its own and takes its object's name as the key.
  const Ref<Object> label = Object::Create("SampleWord");
  const Ref<Text> text = label->Add<Text>();
  const Ref<Translate> translate = label->Add<Translate>();
  Frames();
  EXPECT_EQ(text->text, "word");

  const auto& changes = Watch(LocalizationEvent::LanguageChanged);
  // Codes are matched by case, so "TR" changes nothing and sends no event. The first step below
  // therefore goes from English to Turkish, and the third wraps round to English.
  Texts().SetLanguageByCode("TR");
  EXPECT_TRUE(changes.empty());
  for (const char* expected : {"söz", "كلمة", "word"}) {
    Texts().NextLanguage();
    EXPECT_EQ(text->text, expected);
  }
  translate->SetKey("NoSuchKey");
  // No frame passes in between: a new key is applied at once, and a key without a text empties the
  // label.
  EXPECT_EQ(text->text, "");
}

/// A language that only the data knows of.
class AddedLanguageTest : public GameTest {
 protected:
  AddedLanguageTest() {
    AddContent("texts/sample.json", R"({"SampleWord": {"en": "word", "tr": "söz", "ar": "كلمة", "de": "Wort"}})");
    Launch();
  }
};

TEST_F(AddedLanguageTest, TheLanguagesAreThoseTheTextsAreWrittenIn) {
  ILocalizationService& texts = Get<ILocalizationService>();
  // One key with a "de" wording is enough to add the language, and it goes behind the others.
  EXPECT_THAT(texts.GetLanguageCodeList(), testing::ElementsAre("en", "tr", "ar", "de"));
  texts.SetLanguageByCode("de");
  EXPECT_EQ(texts.GetText("SampleWord"), "Wort");
  texts.NextLanguage();
  EXPECT_EQ(texts.CurrentLanguageCode(), "en");
  // An unknown code leaves the language as it is.
  texts.SetLanguageByCode("fr");
  EXPECT_EQ(texts.CurrentLanguageCode(), "en");
}

/// The isolated machine, but speaking another language.
struct SpeakingMachine : platform::IApplication {
  // The parameter has been moved from by the time the facts are read, hence this->machine. Members
  // are set up in the order they are declared, so machine must stay declared before facts.
  SpeakingMachine(std::shared_ptr<platform::IApplication> machine, std::string language)
      : machine(std::move(machine)), facts(this->machine->Facts()) {
    facts.systemLanguage = std::move(language);
  }
  const platform::ApplicationFacts& Facts() const override { return facts; }
  void OpenUrl(std::string_view url, std::function<void()> failed) override {
    machine->OpenUrl(url, std::move(failed));
  }
  // Asked of the wrapped machine each time, so a network that is switched off later is noticed.
  bool HasNetwork() const override { return machine->HasNetwork(); }

  std::shared_ptr<platform::IApplication> machine;
  platform::ApplicationFacts facts;
};

class DeviceLanguageTest : public GameTest {};

// Before any profile is read, the game speaks the machine's language when it has the texts for it.
TEST_F(DeviceLanguageTest, TheStartSpeaksTheMachinesLanguageWhenTheTextsHaveIt) {
  // Each case holds the machine's language, the language expected and the start of the alert.
  // There are no German texts, so "de" ends in English.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"tr", "tr", "Bağlantı yok."}, {"ar", "ar", "لا يوجد اتصال."}, {"de", "en", "There is no connection."}};
  options.session.firstScene = "";
  for (const auto& [machine, language, alert] : cases) {
    SCOPED_TRACE(machine);
    Launch();
    // The machine is swapped after the launch but before the main scene loads, so that the game's
    // start already sees the new language.
    Host().application = std::make_shared<SpeakingMachine>(Host().application, machine);
    // Without a network the start stops at an alert, whose text shows the language in use.
    Desktop().SetNetwork(false);
    LoadScene("main");
    ASSERT_TRUE(PassUntil([] { return IsOpen("AlertPanel"); }));
    EXPECT_EQ(Get<ILocalizationService>().CurrentLanguageCode(), language);
    EXPECT_THAT(drive::Driver::Named("AlertPanel/Description").at(0)->Get<Text>()->text, testing::StartsWith(alert));
  }
}

// A set, so neither order nor repetition counts: "{1} of {0}, {0}" gives "{0}" and "{1}". Only
// digits in braces match, not "{x}".
std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex kPlaceholder(R"(\{\d+\})");
  return {std::sregex_token_iterator(text.begin(), text.end(), kPlaceholder), {}};
}

TEST_F(LocalizationTest, EveryTextExistsInEveryLanguageWithTheSamePlaceholders) {
  for (const std::string& file : Content::Names("texts")) {
    for (const auto& [key, wordings] : Content::ReadData("texts", file).Members()) {
      // An equal count together with a text for every language below also rules out a language
      // that the list does not know.
      EXPECT_EQ(wordings.Members().size(), Texts().GetLanguageCodeList().size()) << wordings.Where();
      for (const std::string& language : Texts().GetLanguageCodeList()) {
        // A missing wording reads as empty here, so it is reported with its place and the loop
        // goes on.
        const std::string text = wordings[language].Or(std::string());
        EXPECT_NE(text, "") << wordings.Where() << " in " << language;
        EXPECT_EQ(Placeholders(text), Placeholders(wordings["en"].Text())) << wordings.Where() << " in " << language;
      }
    }
  }
  // The name of each error code serves as a text key.
  for (const ErrorCode code : EnumValues<ErrorCode>()) EXPECT_NE(Texts().GetText(EnumName(code)), "") << EnumName(code);
}

/// The keys that a description names outright, at any depth.
void CollectKeys(const Data& data, std::vector<Data>& keys) {
  if (data.IsList()) {
    for (const Data& item : data.Items()) CollectKeys(item, keys);
  }
  if (!data.IsMap()) return;
  for (const auto& [name, member] : data.Members()) {
    if (name.starts_with("Translate") && member.Has("Key")) keys.push_back(member["Key"]);
    if (name == "InfoObjects") {
      for (const Data& spot : member.Items()) keys.push_back(spot["Description"]);
    }
    // Goes on into members already looked at, since a description may hold further ones inside.
    CollectKeys(member, keys);
  }
}

TEST_F(LocalizationTest, EveryKeyThatContentNamesHasAText) {
  std::vector<Data> keys;
  for (const char* kind : {"panels", "templates", "scenes"}) {
    for (const std::string& name : Content::Names(kind)) CollectKeys(Content::ReadData(kind, name), keys);
  }
  // Without this the loop below would pass with nothing to check.
  ASSERT_FALSE(keys.empty());
  for (const Data& key : keys) {
    // A key that is not text, or that holds a "{", is no finished key and cannot be looked up.
    const bool isPattern = !key.IsText() || key.Text().find('{') != std::string::npos;
    EXPECT_TRUE(isPattern || !Texts().GetText(key.Text()).empty()) << key.Where() << ": " << key.Dump();
  }
}

/// Also reaches the labels that take their object's name, or get their key from a repeat.
TEST_F(LocalizationTest, EveryLabelOfEveryPanelHasAText) {
  for (const std::string& name : Content::Names("panels")) {
    // The panel is made inactive, so the search has to include inactive objects to find its
    // labels.
    const Template dormant(name, Template::Load(name).Description().With("active", false));
    for (const auto& label : dormant.Instantiate()->GetAllInChildren<LocalizedLabel>(Inactive::Include)) {
      const std::string key = label->Key.empty() ? label->object->name : label->Key;
      EXPECT_NE(Texts().GetText(key), "") << label->object->Path() << " has the key \"" << key << '"';
    }
  }
}

}  // namespace
}  // namespace game
