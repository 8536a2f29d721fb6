/*
 * Lays out a mission on the campaign map by pinning markers and trail dots to fractions of its
 * rectangle. Show picks a region by the mission's number, places the markers on its route, and
 * lets LayTrail spread the dots along a curve through the same stops. Describe checks the sizes on
 * which the later indexing relies.
 */
#include "game/ui/lobby/level_select/campaign_map.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/spline.hpp>

#include "engine/ui/widget.h"
#include "game/core/localization/translate.h"
#include "game/model/missions/mission.h"

namespace game {

REGISTER_COMPONENT(MissionDiorama);
REGISTER_COMPONENT(CampaignMap);

namespace {

void Pin(const Object& widget, Vec2 place) { widget.Get<Widget>()->SetAnchors(place, place); }

/// A point on a smooth curve through the route: `t` of the way from stop `leg` to the next.
Vec2 Along(const std::vector<Vec2>& route, std::size_t leg, float t) {
  // The curve needs a neighbour on both sides, so the end stops stand in for missing ones. With
  // four stops, leg 2 uses stops 1, 2, 3 and 3.
  const Vec2 before = route[leg == 0 ? 0 : leg - 1];
  const Vec2 after = route[std::min(leg + 2, route.size() - 1)];
  return glm::catmullRom(before, route[leg], route[leg + 1], after, t);
}

}  // namespace

void MissionDiorama::Show(int index) {
  for (const Ref<Object>& land : object->Children()) {
    // With five landscapes, index 7 shows child 2.
    land->SetActive(land->SiblingIndex() == index % object->ChildCount());
  }
}

void CampaignMap::Region::Describe(Fields& fields) {
  fields.Require("Name", Name);
  fields.Require("Route", Route);
}

void CampaignMap::Describe(Fields& fields) {
  fields.Require("Regions", Regions);
  fields.Require("Markers", Markers);
  fields.Require("Dots", Dots);
  fields.Require("RegionName", RegionName);
  const auto placesAll = [this](const Region& region) { return region.Route.size() == Markers.size(); };
  // Two markers at least, because LayTrail divides by their number less one.
  if (Regions.empty() || Markers.size() < 2 || !std::all_of(Regions.begin(), Regions.end(), placesAll)) {
    fields.Source().Fail("expected two markers or more, and regions that each have a place for every one");
  }
}

void CampaignMap::Show(const MissionVo& mission) {
  // MetaIndex counts from 1.
  const int index = mission.MetaIndex - 1;
  const Region& region = Regions[index % Regions.size()];
  RegionName->SetKey(region.Name);
  for (std::size_t slot = 0; slot < Markers.size(); ++slot) Pin(*Markers[slot], region.Route[slot]);
  LayTrail(region.Route, std::min(mission.Levels.size(), Markers.size()));
  if (const auto diorama = FindComponent<MissionDiorama>()) diorama->Show(index);
}

void CampaignMap::ShowUncharted() {
  RegionName->SetKey("RegionUncharted");
  LayTrail({}, 0);
}

void CampaignMap::LayTrail(const std::vector<Vec2>& route, std::size_t stops) {
  // At least one, since the loop divides by it even when there are fewer dots than legs.
  const std::size_t perLeg = std::max<std::size_t>(Dots.size() / (Markers.size() - 1), 1);
  for (std::size_t dot = 0; dot < Dots.size(); ++dot) {
    const std::size_t leg = dot / perLeg;
    const bool leadsOn = leg + 1 < stops;
    Dots[dot]->SetActive(leadsOn);
    // With 12 dots and 4 markers each leg has 4 dots, at 1/5 to 4/5 of the way, so none lies on a
    // marker. With 3 stops, the last 4 stay hidden.
    if (leadsOn) Pin(*Dots[dot], Along(route, leg, static_cast<float>(dot % perLeg + 1) / (perLeg + 1)));
  }
}

}  // namespace game
