/*
 * Loads the content that ships with the game, so that a broken reference shows here and not in
 * play. Every template and panel is instantiated once, and the models, materials, sounds and
 * thumbnails named in three asset tables are resolved. Both tests rest on ForEachText, which walks
 * the data: one uses it to learn which templates others build on, the other to find the asset
 * fields.
 */
#include <set>

#include "engine/assets/template.h"
#include "engine/render/mesh.h"
#include "engine/ui/ui.h"
#include "tests/game/game_test.h"

namespace engine {
namespace {

/// Calls `visit` for each member, at any depth, whose value is a text.
void ForEachText(const Data& data, const std::function<void(const std::string& field, const Data& value)>& visit) {
  // A text that stands directly in a list has no field name and is not visited.
  if (data.IsList()) {
    for (const Data& item : data.Items()) ForEachText(item, visit);
  } else if (data.IsMap()) {
    for (const auto& [field, value] : data.Members()) {
      if (value.IsText()) visit(field, value);
      ForEachText(value, visit);
    }
  }
}

std::set<std::string> TemplatesThatOthersStartFrom() {
  std::set<std::string> names = {"LevelBase"};  // A level is expanded from it.
  for (const char* kind : {"templates", "panels", "scenes"}) {
    for (const std::string& file : Content::Names(kind)) {
      ForEachText(Content::ReadData(kind, file), [&](const std::string& field, const Data& value) {
        if (field == "template") names.insert(value.Text());
      });
    }
  }
  return names;
}

/// A name that matches no file logs an error, which fails these tests.
class ShippedContent : public GameTest {
 protected:
  ShippedContent() { Launch(); }
};

TEST_F(ShippedContent, EveryTemplateAndPanelCanBeMade) {
  const std::set<std::string> completedElsewhere = TemplatesThatOthersStartFrom();
  for (const char* kind : {"templates", "panels"}) {
    for (const std::string& name : Content::Names(kind)) {
      try {
        // A template that others start from may lack what they add, so its ContentError is
        // excused. One that nothing names has to be complete by itself.
        Template(name, Template::Load(name).Description().With("active", false)).Instantiate();
      } catch (const ContentError& error) {
        EXPECT_TRUE(completedElsewhere.contains(name)) << name << ": " << error.what();
      }
    }
  }
}

TEST_F(ShippedContent, EveryAssetThatATableNamesLoads) {
  for (const char* table : {"TrooperAssetData", "ItemAssetData", "PurchaseAssetData"}) {
    int pictures = 0;
    ForEachText(Content::ReadData("tables", table), [&](const std::string& field, const Data& value) {
      if (field.ends_with("Model")) value.As<Mesh>().GetGeometry();
      if (field.ends_with("Material")) value.As<Material>();
      if (field == "AudioClip") EXPECT_TRUE(Content::Has("sounds", value.Text())) << value.Where();
      if (field == "Thumbnail" && value.As<Sprite>()) ++pictures;
    });
    // A thumbnail counts only if it gives a sprite, so a table with 8 rows and 7 pictures fails.
    EXPECT_EQ(pictures, std::ssize(Content::ReadData("tables", table)["List"].Items())) << table;
  }
}

}  // namespace
}  // namespace engine
