#pragma once

#include "engine/scene/routine.h"
#include "platform/http.h"

namespace engine {

/// Sends a request through the host. It answers in the Loads phase of a later frame, whatever the time scale.
Pending<platform::HttpResponse> Fetch(platform::HttpRequest request);

}  // namespace engine
