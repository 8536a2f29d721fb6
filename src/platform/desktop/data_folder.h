#pragma once

#include <filesystem>

#include "platform/desktop/files.h"

namespace platform {

/// The folder that holds a player's data, kept for this game alone while the object lives. The system lifts the lock
/// when the process ends, however it ends.
class DataFolder {
 public:
  /// Makes the folder if need be; for an empty path, a temporary one that goes with this object. Throws
  /// std::runtime_error when it cannot be opened or another game has it.
  explicit DataFolder(const std::filesystem::path& path);
  ~DataFolder();

  /// Absolute.
  const std::filesystem::path& Path() const { return _path; }

 private:
  bool _temporary;
  std::filesystem::path _path;
  FileDescriptor _lock;
};

/// $XDG_DATA_HOME/pointman
std::filesystem::path DefaultDataFolder();
/// $XDG_CONFIG_HOME/pointman/config.json
std::filesystem::path DefaultSettingsFile();

}  // namespace platform
