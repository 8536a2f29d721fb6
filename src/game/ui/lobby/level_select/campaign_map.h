#pragma once

#include "game/core/prelude.h"

namespace game {

class Translate;
struct MissionVo;

/// The miniature landscapes on the mission table: a child for each mission, of which one shows.
class MissionDiorama : public Component {
 public:
  /// `index` counts from 0. Missions beyond the last landscape start again with the first.
  void Show(int index);
};

/// Lays a mission out on the level screen: its markers along a dotted trail, its name, and its landscape on the table.
class CampaignMap : public Component {
 public:
  struct Region {
    /// The key of its name.
    std::string Name;
    /// A place for each marker, in fractions of the map's rectangle.
    std::vector<Vec2> Route;

    void Describe(Fields& fields);
  };

  /// By mission, repeating like the landscapes.
  std::vector<Region> Regions;
  std::vector<Ref<Object>> Markers;
  /// Shared out evenly among the legs between the markers.
  std::vector<Ref<Object>> Dots;
  Ref<Translate> RegionName;

  void Describe(Fields& fields) override;

  void Show(const MissionVo& mission);
  /// For the page after the last mission.
  void ShowUncharted();

 private:
  void LayTrail(const std::vector<Vec2>& route, std::size_t stops);
};

}  // namespace game
