/*
 * Runs the queued answers in order.
 */
#include "platform/desktop/stand_ins/outside.h"

#include <exception>
#include <utility>

#include "platform/log.h"

namespace platform {

void Outside::Deliver() {
  // Empties the queue first, so an answer that calls Later adds to the next Deliver, not to this
  // loop.
  for (const auto& answer : std::exchange(_answers, {})) {
    try {
      answer();
    } catch (const std::exception& error) {
      Log::Error("A callback of a platform service failed: {}", error.what());
    }
  }
}

}  // namespace platform
