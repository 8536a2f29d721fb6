#pragma once

namespace platform {
class DesktopHost;
}

namespace app {

/// Gives the stand-ins for ads, the store and sign-in their screens for the rest of the run: panels on a canvas above
/// everything else, which work whatever the time scale. Call it when the first scene has loaded.
void AddStandInScreens(platform::DesktopHost& host);

}  // namespace app
