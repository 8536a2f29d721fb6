#pragma once

#include "game/model/save/save_service.h"
#include "platform/host.h"

namespace game {

/// Stands in for a save in the cloud. Its Clear deletes every preference.
class DummyCloudSaveService : public AbstractSaveService {
 public:
  std::string Filename() const override { return "Cloud"; }

  void Clear() override {
    Host().preferences->DeleteAll();
    Dispatch(SaveEvent::Cleared);
  }
};

}  // namespace game
