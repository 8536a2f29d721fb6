#pragma once

#include <filesystem>
#include <string>

#include "platform/application.h"

// What this machine is, and what its desktop can be asked to do.

namespace platform {

/// The device id is drawn at the first launch and kept in the data folder.
ApplicationFacts ReadFacts(const std::filesystem::path& dataFolder);
/// The same on every machine.
ApplicationFacts IsolatedFacts(const std::filesystem::path& dataFolder);

/// Whether any interface other than loopback is up and has an address.
bool HasNetworkInterface();

/// Returns at once. A failure is logged, and `failed` called, from a later PollDesktop.
void OpenWithDesktop(const std::string& url, std::function<void()> failed);
/// Takes the answers of the desktop's services. It never waits.
void PollDesktop();

}  // namespace platform
