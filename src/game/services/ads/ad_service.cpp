#include "game/services/ads/ad_service.h"

#include "engine/assets/fields.h"

namespace game {

void AdServiceVo::Describe(Fields& fields) {
  Data kind;
  fields.Require("AdServiceType", kind);
  // A number that no kind has is kept: the ad start refuses it, and the game goes on without ads.
  AdServiceType = kind.IsText() ? kind.As<game::AdServiceType>() : static_cast<game::AdServiceType>(kind.As<int>());
  fields("Duration", Duration);
  fields("RewardAmount", RewardAmount);
  fields("SkipButtonDuration", SkipButtonDuration);
  fields("ImpressionLink", ImpressionLink);
  fields("ClickLink", ClickLink);
  fields("VideoId", VideoId);
  fields("IosZoneId", IosZoneId);
  fields("AndroidZoneId", AndroidZoneId);
  fields("AndroidGameId", AndroidGameId);
  fields("IosGameId", IosGameId);
  fields("ZoneId", ZoneId);
  fields.Require("Zone", Zone);
}

void AdServiceData::Describe(Fields& fields) { fields.Require("AdServiceList", AdServiceList); }

}  // namespace game
