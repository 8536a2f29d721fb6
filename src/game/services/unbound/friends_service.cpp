/*
 * Fills the friends list with ten made-up entries and announces it within the same call.
 */
#include "game/services/unbound/friends_service.h"

#include <array>

namespace game {
namespace {

constexpr int kDummyFriends = 10;
constexpr std::array kPlaceholderNames{"Ada", "Deniz", "Omar", "Sam"};

}  // namespace

std::string PlaceholderName() { return Random().Pick(kPlaceholderNames); }

void DummyFriendsService::Load() {
  // A second Load replaces the friends instead of adding ten more.
  List.clear();
  for (int i = 0; i < kDummyFriends; ++i) {
    // Ten friends share four names, so names repeat; ids are not checked for duplicates either.
    List.push_back(
        {.Username = PlaceholderName(), .Id = std::to_string(Random().Range(10'000, 100'000)), .IsFriend = true});
  }
  Dispatch(FriendsEvent::DataReady);
}

}  // namespace game
