/*
 * Finds or makes the folder for a player's data and holds a lock on it for the object's lifetime.
 * The members are initialised in order: the path is made first, then opened for the lock. Failures
 * become exceptions that name the folder.
 */
#include "platform/desktop/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <glib.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void FailToUse(const fs::path& folder, std::string_view reason) {
  throw std::runtime_error(fmt::format("The data folder {} cannot be used: {}", folder.string(), reason));
}

fs::path MakeTemporaryFolder() {
  std::string name = fs::temp_directory_path() / "pointman-XXXXXX";
  // mkdtemp writes the chosen name over the X's in this string, so the string returned is the real
  // path.
  if (!mkdtemp(name.data())) FailToUse(name, std::strerror(errno));
  return name;
}

fs::path MakeFolder(const fs::path& path) {
  std::error_code error;
  fs::create_directories(path, error);
  if (error) FailToUse(path, error.message());
  return fs::canonical(path);
}

}  // namespace

// The folder itself is locked, not a file in it, so that a read-only folder can be locked too.
DataFolder::DataFolder(const fs::path& path)
    : _temporary(path.empty()),
      _path(_temporary ? MakeTemporaryFolder() : MakeFolder(path)),
      _lock(open(_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (!_lock) FailToUse(_path, std::strerror(errno));
  // Does not wait for a holder. Only a lock held elsewhere is refused; a failure for another
  // reason lets the game go on.
  if (flock(_lock.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw std::runtime_error(
        fmt::format("Pointman is already running on the data folder {}. Close that game, or give this one another "
                    "folder with --data-dir.",
                    _path.string()));
  }
  // Runs only once the folder is held, so a second game is turned away before it touches anything.
  RemoveDrafts(_path);
}

DataFolder::~DataFolder() {
  std::error_code ignored;
  if (_temporary) fs::remove_all(_path, ignored);
}

fs::path DefaultDataFolder() { return fs::path(g_get_user_data_dir()) / "pointman"; }

fs::path DefaultSettingsFile() { return fs::path(g_get_user_config_dir()) / "pointman" / "config.json"; }

}  // namespace platform
